#pragma once

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <array>
#include <optional>

namespace tessaly {

// What the project reader looks at in a project file, gathered in one pass over its XML without
// building a document tree: the text of the document element's first child of each header name, the
// records of its first rcMain and rcChilds, and the entries of its first TitleList. Later elements of
// a name already seen are passed over, as a look-up of the first child of that name would.
//
// An element's text is all the text inside it, however deep. Whitespace typed between elements is
// dropped, as an XML DOM does by default, but whitespace written as a character reference is kept,
// so a value survives a round trip whatever it holds. A document with a DTD is refused: no entity
// declarations and no outside files are ever read.
struct ProjectXml {
    // Elements nested deeper than this are refused: the designer's files need four levels, and an
    // unbounded depth would let a small file take a great deal of memory.
    static constexpr qsizetype maxDepth = 32;

    // The document element's children that hold one value each.
    enum Value { Company, FormName, FormVersion, Description, FormPath, MaxId };
    static constexpr int valueCount = MaxId + 1;

    // One child of rcMain or rcChilds. A field's value is the text of the record's first child element
    // of that field's name, where there is one; for a number field (Order, Id) the number that text
    // holds, where it holds one. A child that is no element (loose text, a comment) has no fields.
    struct Record {
        QList<QVariant> values; // one per field of the table, by the table's field index
        quint32 found = 0;      // bit (1 << field) for each field whose element is there
        quint32 numbers = 0;    // bit (1 << field) for each number field that holds a number
        bool has(int field) const { return (found & (1u << field)) != 0; }
        bool hasNumber(int field) const { return (numbers & (1u << field)) != 0; }
    };
    struct Table {
        bool present = false;
        QList<Record> records;
    };

    // Only the decimal form the writer produces (QString::number's), with blanks around it; nothing
    // for any other text.
    static std::optional<qint32> number(QStringView text);

    // Nothing when the bytes are not a well-formed document, have a DTD or nest too deeply; then
    // nothing of the document is kept, however far the pass got.
    static std::optional<ProjectXml> read(const QByteArray& bytes);

    std::array<std::optional<QString>, valueCount> values;
    Table questions; // rcMain, fields by clsDataSource::QuestionField
    Table items;     // rcChilds, fields by clsDataSource::ItemField
    // Each child of TitleList: an element's text, or the child's own text (loose text, a comment).
    std::optional<QStringList> titles;
};

} // namespace tessaly
