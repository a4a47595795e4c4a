#include "XFormWriter.h"

#include "PhoneFormPlan.h"
#include "PhoneMapping.h"

#include <QXmlStreamWriter>

namespace tessaly::phone {

namespace {

const QString xformsNamespace = QStringLiteral("http://www.w3.org/2002/xforms");
const QString xhtmlNamespace = QStringLiteral("http://www.w3.org/1999/xhtml");
const QString javarosaNamespace = QStringLiteral("http://openrosa.org/javarosa");
const QString odkNamespace = QStringLiteral("http://www.opendatakit.org/xforms");

class XForm {
public:
    XForm(QString* text, const PhoneFormPlan& plan) : m_xml(text), m_plan(plan)
    {
        m_xml.setAutoFormatting(true);
        m_xml.setAutoFormattingIndent(1);
    }

    void write()
    {
        // Written as text and encoded once: a writer over a byte array encodes every piece on its own.
        m_xml.writeStartDocument();
        m_xml.writeNamespace(xhtmlNamespace, QStringLiteral("h"));
        m_xml.writeNamespace(javarosaNamespace, QStringLiteral("jr"));
        m_xml.writeNamespace(odkNamespace, QStringLiteral("odk"));
        // The XForms elements are written unqualified, in this default namespace: no lookup per element.
        m_xml.writeDefaultNamespace(xformsNamespace);
        m_xml.writeStartElement(xhtmlNamespace, QStringLiteral("html"));
        m_xml.writeStartElement(xhtmlNamespace, QStringLiteral("head"));
        m_xml.writeTextElement(xhtmlNamespace, QStringLiteral("title"), m_plan.title);
        writeModel();
        m_xml.writeEndElement(); // head
        writeBody();
        m_xml.writeEndElement(); // html
        m_xml.writeEndDocument();
    }

private:
    QString path(const QString& screen, const QString& name) const
    {
        QString result = QLatin1Char('/') + QLatin1String(rootName);
        if (!screen.isEmpty())
            result += QLatin1Char('/') + screen;
        return result + QLatin1Char('/') + name;
    }

    void writeModel()
    {
        m_xml.writeStartElement(QStringLiteral("model"));
        m_xml.writeAttribute(odkNamespace, QStringLiteral("xforms-version"), QStringLiteral("1.0.0"));
        m_xml.writeStartElement(QStringLiteral("instance"));
        m_xml.writeStartElement(QLatin1String(rootName));
        m_xml.writeAttribute(QStringLiteral("id"), m_plan.formId);
        m_xml.writeAttribute(QStringLiteral("version"), m_plan.version);
        if (!m_plan.noteName.isEmpty())
            m_xml.writeEmptyElement(m_plan.noteName);
        for (const PlannedQuestion& question : m_plan.questions) {
            m_xml.writeStartElement(question.screenName);
            m_xml.writeEmptyElement(question.name);
            m_xml.writeEndElement();
        }
        m_xml.writeStartElement(QLatin1String(metaName));
        m_xml.writeEmptyElement(QLatin1String(instanceIdName));
        m_xml.writeEndElement(); // meta
        m_xml.writeEndElement(); // root
        m_xml.writeEndElement(); // instance

        if (!m_plan.noteName.isEmpty())
            writeBind(path(QString(), m_plan.noteName), QStringLiteral("string"), {{QStringLiteral("readonly"), QStringLiteral("true()")}});
        for (const PlannedQuestion& question : m_plan.questions) {
            const PhoneMapping& mapping = phoneMapping(question.type);
            QList<std::pair<QString, QString>> extra;
            if (*mapping.constraint)
                extra.append({QStringLiteral("constraint"), QLatin1String(mapping.constraint)});
            writeBind(path(question.screenName, question.name), QLatin1String(mapping.bindType), extra);
        }
        m_xml.writeEmptyElement(QStringLiteral("bind"));
        m_xml.writeAttribute(QStringLiteral("nodeset"), path(QLatin1String(metaName), QLatin1String(instanceIdName)));
        m_xml.writeAttribute(QStringLiteral("type"), QStringLiteral("string"));
        m_xml.writeAttribute(QStringLiteral("readonly"), QStringLiteral("true()"));
        m_xml.writeAttribute(javarosaNamespace, QStringLiteral("preload"), QStringLiteral("uid"));
        m_xml.writeEndElement(); // model
    }

    void writeBind(const QString& nodeset, const QString& type, const QList<std::pair<QString, QString>>& extra)
    {
        m_xml.writeEmptyElement(QStringLiteral("bind"));
        m_xml.writeAttribute(QStringLiteral("nodeset"), nodeset);
        m_xml.writeAttribute(QStringLiteral("type"), type);
        for (const auto& [name, value] : extra)
            m_xml.writeAttribute(name, value);
    }

    void writeLabel(const char* element, const QString& text)
    {
        m_xml.writeTextElement(QLatin1String(element), text);
    }

    void writeChoices(const QList<PhoneChoice>& choices)
    {
        for (const PhoneChoice& choice : choices) {
            m_xml.writeStartElement(QStringLiteral("item"));
            writeLabel("label", choice.label);
            writeLabel("value", choice.value);
            m_xml.writeEndElement();
        }
    }

    void writeBody()
    {
        m_xml.writeStartElement(xhtmlNamespace, QStringLiteral("body"));
        if (!m_plan.noteName.isEmpty()) {
            m_xml.writeStartElement(QStringLiteral("input"));
            m_xml.writeAttribute(QStringLiteral("ref"), path(QString(), m_plan.noteName));
            writeLabel("label", m_plan.noteText);
            m_xml.writeEndElement();
        }
        for (const PlannedQuestion& question : m_plan.questions) {
            const PhoneMapping& mapping = phoneMapping(question.type);
            m_xml.writeStartElement(QStringLiteral("group"));
            m_xml.writeAttribute(QStringLiteral("ref"), path(QString(), question.screenName));
            m_xml.writeAttribute(QStringLiteral("appearance"), QStringLiteral("field-list"));
            writeLabel("label", question.screenLabel);
            m_xml.writeStartElement(QLatin1String(mapping.control));
            m_xml.writeAttribute(QStringLiteral("ref"), path(question.screenName, question.name));
            if (*mapping.appearance)
                m_xml.writeAttribute(QStringLiteral("appearance"), QLatin1String(mapping.appearance));
            if (*mapping.mediatype)
                m_xml.writeAttribute(QStringLiteral("mediatype"), QLatin1String(mapping.mediatype));
            writeLabel("label", question.label);
            if (*mapping.hint)
                writeLabel("hint", QString::fromUtf8(mapping.hint));
            writeChoices(mapping.choices == ChoiceSource::YesNo ? m_plan.yesNoChoices : question.choices);
            m_xml.writeEndElement(); // control
            m_xml.writeEndElement(); // group
        }
        m_xml.writeEndElement(); // body
    }

    QXmlStreamWriter m_xml;
    const PhoneFormPlan& m_plan;
};

} // namespace

QByteArray xformBytes(const PhoneFormPlan& plan)
{
    QString text;
    XForm(&text, plan).write();
    // A writer over a string leaves the encoding out of the declaration; the file is UTF-8.
    text.replace(0, text.indexOf(QLatin1String("?>")) + 2, QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>"));
    return text.toUtf8();
}

} // namespace tessaly::phone
