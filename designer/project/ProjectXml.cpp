#include "ProjectXml.h"

#include "clsDataSource.h"

#include <QXmlStreamReader>
#include <limits>
#include <span>

namespace tessaly {

namespace {

struct XmlName {
    QStringView name;
    int index;
    bool number = false;
};

constexpr XmlName projectValueNames[] = {
    {u"Company", ProjectXml::Company},
    {u"FormName", ProjectXml::FormName},
    {u"FormVersion", ProjectXml::FormVersion},
    {u"Description", ProjectXml::Description},
    {u"FormPath", ProjectXml::FormPath},
    {u"MaxId", ProjectXml::MaxId},
};
constexpr XmlName questionFieldNames[] = {
    {u"Order", clsDataSource::Order, true},
    {u"Type", clsDataSource::Type},
    {u"Title", clsDataSource::Title},
    {u"ColumnName", clsDataSource::ColumnName},
    {u"Question", clsDataSource::Question},
    {u"Id", clsDataSource::Id, true},
};
constexpr XmlName itemFieldNames[] = {
    {u"Id", clsDataSource::ItemOwnerId, true},
    {u"Item", clsDataSource::ItemText},
};

const XmlName* nameIn(std::span<const XmlName> names, QStringView name)
{
    for (const XmlName& known : names) {
        if (known.name == name)
            return &known;
    }
    return nullptr;
}

// The one pass: follows where it is in the document and keeps the text of the elements the reader
// will ask for. Only one element's text is taken at a time: none of them lies inside another.
class ProjectXmlPass {
public:
    explicit ProjectXmlPass(ProjectXml& xml) : m_xml(xml) {}

    // False when the document is to be refused.
    bool startElement(QStringView name)
    {
        if (m_depth >= ProjectXml::maxDepth)
            return false;
        ++m_depth;
        if (m_taking != Taking::Nothing)
            return true; // inside an element whose whole text is taken
        if (m_depth == 1)
            m_sawDocument = true;
        else if (m_depth == 2)
            startPart(name);
        else if (m_depth == 3 && m_table)
            m_record = &appendRecord();
        else if (m_depth == 3 && m_inTitles)
            take(Taking::Title, 0);
        else if (m_depth == 4 && m_record)
            startField(name);
        return true;
    }

    void endElement()
    {
        if (m_taking != Taking::Nothing && m_depth == m_takingDepth)
            keepTaken();
        if (m_depth == 3) {
            m_record = nullptr;
        } else if (m_depth == 2) {
            m_table = nullptr;
            m_inTitles = false;
        }
        --m_depth;
    }

    // Text that is not whitespace typed between elements.
    void text(QStringView text)
    {
        if (m_taking == Taking::Nothing) {
            childNode(text);
        } else if (m_taking == Taking::NumberField) {
            m_digits += text;
        } else if (m_taken.isEmpty()) {
            m_taken = text.toString();
        } else {
            m_taken += text;
        }
    }

    // A comment or a processing instruction: no part of any element's text, but a child all the same.
    void otherNode(QStringView text)
    {
        if (m_taking == Taking::Nothing)
            childNode(text);
    }

    bool sawDocument() const { return m_sawDocument; }

private:
    enum class Taking { Nothing, Value, Title, Field, NumberField };

    void startPart(QStringView name)
    {
        if (const XmlName* value = nameIn(projectValueNames, name)) {
            if (!m_xml.values[value->index])
                take(Taking::Value, value->index);
        } else if (name == u"rcMain") {
            startTable(m_xml.questions, questionFieldNames, clsDataSource::Id + 1);
        } else if (name == u"rcChilds") {
            startTable(m_xml.items, itemFieldNames, clsDataSource::ItemText + 1);
        } else if (name == u"TitleList" && !m_xml.titles) {
            m_xml.titles.emplace();
            m_inTitles = true;
        }
    }

    void startTable(ProjectXml::Table& table, std::span<const XmlName> fieldNames, int fieldCount)
    {
        if (table.present)
            return;
        table.present = true;
        m_table = &table;
        m_fieldNames = fieldNames;
        m_fieldCount = fieldCount;
    }

    ProjectXml::Record& appendRecord()
    {
        m_table->records.append(ProjectXml::Record{QList<QVariant>(m_fieldCount)});
        return m_table->records.last();
    }

    void startField(QStringView name)
    {
        const XmlName* field = nameIn(m_fieldNames, name);
        if (!field || m_record->has(field->index))
            return;
        m_record->found |= 1u << field->index;
        take(field->number ? Taking::NumberField : Taking::Field, field->index);
    }

    // A node right inside the document element's open child.
    void childNode(QStringView text)
    {
        if (m_depth != 2)
            return;
        if (m_table)
            appendRecord();
        else if (m_inTitles)
            m_xml.titles->append(text.toString());
    }

    void take(Taking what, int index)
    {
        m_taking = what;
        m_takingIndex = index;
        m_takingDepth = m_depth;
        m_taken = QString();
        m_digits.resize(0); // keeps its room: a file holds tens of thousands of numbers
    }

    void keepTaken()
    {
        switch (m_taking) {
        case Taking::Value: m_xml.values[m_takingIndex] = std::move(m_taken); break;
        case Taking::Title: m_xml.titles->append(std::move(m_taken)); break;
        case Taking::Field: m_record->values[m_takingIndex] = std::move(m_taken); break;
        case Taking::NumberField:
            if (const std::optional<qint32> number = ProjectXml::number(m_digits)) {
                m_record->values[m_takingIndex] = *number;
                m_record->numbers |= 1u << m_takingIndex;
            }
            break;
        case Taking::Nothing: break;
        }
        m_taken = QString();
        m_taking = Taking::Nothing;
    }

    ProjectXml& m_xml;
    qsizetype m_depth = 0; // elements open: the document element is at 1, its children at 2
    bool m_sawDocument = false;
    // The first rcMain or rcChilds while it is open, and its record while that is open.
    ProjectXml::Table* m_table = nullptr;
    std::span<const XmlName> m_fieldNames;
    int m_fieldCount = 0;
    ProjectXml::Record* m_record = nullptr;
    bool m_inTitles = false; // the first TitleList is open
    Taking m_taking = Taking::Nothing;
    int m_takingIndex = 0;
    qsizetype m_takingDepth = 0;
    QString m_taken;
    QString m_digits; // the text of a number field, which only the number outlives
};

} // namespace

std::optional<qint32> ProjectXml::number(QStringView text)
{
    qsizetype first = 0;
    qsizetype last = text.size();
    while (first < last && text[first] == u' ')
        ++first;
    while (last > first && text[last - 1] == u' ')
        --last;
    const QStringView digits = text.sliced(first, last - first);
    // A minus only before a number other than 0, no leading zeros, at most the ten digits of 2^31.
    const bool negative = digits.startsWith(u'-');
    const QStringView magnitude = negative ? digits.sliced(1) : digits;
    if (magnitude.isEmpty() || magnitude.size() > 10 || (magnitude.size() > 1 && magnitude.front() == u'0')
        || (negative && magnitude == u"0"))
        return std::nullopt;
    qint64 value = 0;
    for (const QChar c : magnitude) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        value = value * 10 + (c.unicode() - u'0');
    }
    if (negative)
        value = -value;
    if (value < std::numeric_limits<qint32>::min() || value > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return static_cast<qint32>(value);
}

std::optional<ProjectXml> ProjectXml::read(const QByteArray& bytes)
{
    ProjectXml xml;
    ProjectXmlPass pass(xml);
    QXmlStreamReader reader(bytes);
    reader.setNamespaceProcessing(false);
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (!pass.startElement(reader.qualifiedName()))
                return std::nullopt;
            break;
        case QXmlStreamReader::EndElement: pass.endElement(); break;
        case QXmlStreamReader::Characters:
            // isWhitespace() is false for whitespace that came from a character reference.
            if (reader.isCDATA() || !reader.isWhitespace())
                pass.text(reader.text());
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction: pass.otherNode(reader.text()); break;
        case QXmlStreamReader::DTD:
        case QXmlStreamReader::EntityReference:
        case QXmlStreamReader::Invalid: return std::nullopt;
        default: break;
        }
    }
    if (reader.hasError() || !pass.sawDocument())
        return std::nullopt;
    return xml;
}

} // namespace tessaly
