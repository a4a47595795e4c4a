#include "XmlTree.h"

#include <QXmlStreamReader>

namespace tessaly {

int XmlTree::append(int parent, Kind kind, QString value)
{
    const int index = static_cast<int>(m_nodes.size());
    m_nodes.append(Node{kind, std::move(value)});
    m_nodes[index].end = index + 1;
    if (parent >= 0) {
        Node& owner = m_nodes[parent];
        if (owner.lastChild < 0)
            owner.firstChild = index;
        else
            m_nodes[owner.lastChild].nextSibling = index;
        owner.lastChild = index;
    }
    return index;
}

std::optional<XmlTree> XmlTree::parse(const QByteArray& bytes)
{
    XmlTree tree;
    tree.m_nodes.reserve(bytes.size() / 16); // enough for a project file, which has about one node per line
    QList<int> open; // the elements not closed yet, innermost last
    // A file repeats a few element names thousands of times: each is kept once and shared.
    QList<QString> names;
    const auto sharedName = [&names](QStringView name) {
        for (const QString& known : names) {
            if (known == name)
                return known;
        }
        names.append(name.toString());
        return names.last();
    };
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        const int parent = open.isEmpty() ? -1 : open.last();
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open.size() >= maxDepth)
                return std::nullopt;
            open.append(tree.append(parent, Kind::Element, sharedName(reader.qualifiedName())));
            if (parent < 0)
                tree.m_documentElement = open.last();
            break;
        case QXmlStreamReader::EndElement:
            tree.m_nodes[open.last()].end = static_cast<int>(tree.m_nodes.size());
            open.removeLast();
            break;
        case QXmlStreamReader::Characters:
            // isWhitespace() is false for whitespace that came from a character reference.
            if (parent >= 0 && (reader.isCDATA() || !reader.isWhitespace()))
                tree.append(parent, Kind::Text, reader.text().toString());
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
            if (parent >= 0)
                tree.append(parent, Kind::Other, reader.text().toString());
            break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid:
            return std::nullopt;
        default:
            break;
        }
    }
    if (reader.hasError() || tree.m_documentElement < 0)
        return std::nullopt;
    return tree;
}

int XmlTree::childElement(int node, QStringView name) const
{
    for (int child = m_nodes[node].firstChild; child >= 0; child = m_nodes[child].nextSibling) {
        if (m_nodes[child].kind == Kind::Element && m_nodes[child].value == name)
            return child;
    }
    return -1;
}

QString XmlTree::text(int node) const
{
    const Node& self = m_nodes[node];
    if (self.kind != Kind::Element)
        return self.value;
    // Most elements hold one piece of text, which is handed out as it is, without a copy.
    QString result;
    for (int inner = node + 1; inner < self.end; ++inner) {
        if (m_nodes[inner].kind != Kind::Text)
            continue;
        if (result.isEmpty())
            result = m_nodes[inner].value;
        else
            result += m_nodes[inner].value;
    }
    return result;
}

} // namespace tessaly
