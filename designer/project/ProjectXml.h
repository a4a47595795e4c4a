#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <optional>

namespace tessaly {

// A read-only document tree for the designer's small XML files. Whitespace typed between elements is
// dropped, as an XML DOM does by default, but whitespace written as a character reference is kept, so
// a value survives a round trip whatever it holds. A document with a DTD is refused: no entity
// declarations and no outside files are ever read.
class XmlTree {
public:
    enum class Kind { Element, Text, Other };

    // Elements nested deeper than this are refused: the designer's files need four levels, and an
    // unbounded depth would let a small file take a great deal of memory.
    static constexpr qsizetype maxDepth = 32;

    // Parses a whole document; nothing when it is not well-formed, has a DTD or nests too deeply.
    static std::optional<XmlTree> parse(const QByteArray& bytes);

    int documentElement() const { return m_documentElement; }
    Kind kind(int node) const { return m_nodes[node].kind; }
    const QString& name(int node) const { return m_nodes[node].value; } // elements only

    // Child nodes in document order: firstChild, then nextSibling until -1.
    int firstChild(int node) const { return m_nodes[node].firstChild; }
    int nextSibling(int node) const { return m_nodes[node].nextSibling; }

    // The first child element of that name, or -1.
    int childElement(int node, QStringView name) const;

    // An element's text is all the text inside it; a text or comment node's text is its own.
    QString text(int node) const;

private:
    struct Node {
        Kind kind;
        QString value;     // element name, or the node's own text
        int firstChild = -1;
        int lastChild = -1;
        int nextSibling = -1;
        int end = 0;       // one past the last node of its subtree (nodes are kept in document order)
    };

    int append(int parent, Kind kind, QString value);

    QList<Node> m_nodes;
    int m_documentElement = -1;
};

} // namespace tessaly
