/*
 * Serialises a PhoneFormPlan as an XForm XML document in UTF-8. XForm::write emits the head with
 * the title, then the model (the instance tree, then the binds), then a body with one field-list
 * group per question. All of it goes through XmlBytes, which appends bytes at a fixed indentation
 * and escapes text. Each answer lives at /data/screenName/name, and the binds and body refer to it
 * by those same paths, so all three must come from one plan. The output ends with a newline.
 */
#include "XFormWriter.h"

#include "PhoneFormPlan.h"
#include "PhoneMapping.h"

#include <cstring>

namespace tessaly::phone {

namespace {

// The document is written straight into UTF-8 bytes, one space of indentation a level, the way
// an XML stream writer with auto-formatting lays it out: its per-element bookkeeping and the
// encoding of every piece cost more than the rest of the export together. The layout is fixed, so
// each line is written at its known depth.
class XmlBytes {
public:
    explicit XmlBytes(qsizetype expected) { m_out.reserve(expected); }

    // Moves the buffer out and leaves it empty, so each XmlBytes yields one document.
    QByteArray take() { return std::move(m_out); }

    // Appends without escaping, for fixed markup and for names.
    void raw(const char* text) { m_out.append(text, qsizetype(std::strlen(text))); }

    // A new line at `depth`, then `text`.
    void line(int depth, const char* text)
    {
        // The line break comes before the text, so the declaration written first opens the
        // document with no blank line.
        m_out += '\n';
        m_out.append(depth, ' ');
        raw(text);
    }

    // `<name` on a new line at `depth`; the caller writes the attributes and closes the tag.
    void open(int depth, const char* name)
    {
        line(depth, "<");
        raw(name);
    }
    void open(int depth, const QString& name)
    {
        line(depth, "<");
        utf8(name);
    }

    void attribute(const char* name, const QString& value)
    {
        m_out += ' ';
        raw(name);
        raw("=\"");
        // Tab, LF and CR become character references in attributes, because XML's attribute-value
        // normalisation would turn them into spaces.
        escaped(value, true);
        m_out += '"';
    }
    void attribute(const char* name, const char* value)
    {
        m_out += ' ';
        raw(name);
        raw("=\"");
        escaped(value, true);
        m_out += '"';
    }
    // An attribute whose value is a path: "/data", then each step.
    void pathAttribute(const char* name, const QString& first, const QString& second = QString())
    {
        m_out += ' ';
        raw(name);
        // For example, "ref" with "age_screen" and "age" writes ref="/data/age_screen/age"; an
        // empty second step is skipped.
        raw("=\"/");
        raw(rootName);
        for (const QString* step : {&first, &second}) {
            if (step->isEmpty())
                continue;
            m_out += '/';
            escaped(*step, true);
        }
        m_out += '"';
    }

    // `<name>text</name>` on a new line at `depth`.
    template <typename Text>
    void textElement(int depth, const char* name, const Text& text)
    {
        open(depth, name);
        m_out += '>';
        // Text content keeps tabs and line breaks as literal characters.
        escaped(text, false);
        raw("</");
        raw(name);
        m_out += '>';
    }

    void emptyElement(int depth, const QString& name)
    {
        open(depth, name);
        raw("/>");
    }

    void close(int depth, const char* name)
    {
        line(depth, "</");
        raw(name);
        m_out += '>';
    }
    void close(int depth, const QString& name)
    {
        line(depth, "</");
        utf8(name);
        m_out += '>';
    }

private:
    // Returns null for a character that is written as it is; the quote is replaced in text content
    // as well as in attributes.
    static const char* replacement(char16_t u, bool attribute)
    {
        switch (u) {
        case u'<': return "&lt;";
        case u'>': return "&gt;";
        case u'&': return "&amp;";
        case u'"': return "&quot;";
        case u'\t': return attribute ? "&#9;" : nullptr;
        case u'\n': return attribute ? "&#10;" : nullptr;
        case u'\r': return attribute ? "&#13;" : nullptr;
        default: return nullptr;
        }
    }

    // Used for names and for the runs between escapes; it does no escaping itself.
    void utf8(QStringView text)
    {
        // Plain ASCII, the usual case, is copied a character a byte without a conversion's buffer.
        const qsizetype start = m_out.size();
        // Same approach as ContentHash::add: write ASCII directly, and on the first non-ASCII
        // character discard that partial write and append the whole text as UTF-8.
        m_out.resize(start + text.size());
        char* out = m_out.data() + start;
        for (qsizetype i = 0; i < text.size(); ++i) {
            const char16_t u = text[i].unicode();
            if (u >= 0x80) {
                m_out.truncate(start);
                m_out += text.toUtf8();
                return;
            }
            out[i] = char(u);
        }
    }

    void escaped(QStringView text, bool attribute)
    {
        // Each run between replaced characters goes out in one utf8 call, so "a<b" is written as
        // "a", then "&lt;", then "b".
        qsizetype start = 0;
        for (qsizetype i = 0; i < text.size(); ++i) {
            if (const char* with = replacement(text[i].unicode(), attribute)) {
                utf8(text.sliced(start, i - start));
                raw(with);
                start = i + 1;
            }
        }
        // The tail after the last replacement, or the whole text when nothing was replaced.
        utf8(text.sliced(start));
    }

    // Fixed text of the mapping table, UTF-8 already; only ASCII characters are replaced, so the
    // bytes of other characters pass unchanged.
    void escaped(const char* text, bool attribute)
    {
        // A byte of 0x80 or above widens to a code at or above 0x80, which replacement never
        // matches, so multibyte sequences are copied whole.
        for (; *text; ++text) {
            if (const char* with = replacement(char16_t(uchar(*text)), attribute))
                raw(with);
            else
                m_out += *text;
        }
    }

    QByteArray m_out;
};

// Only sizes the reservation; a low estimate means reallocations, not truncation.
qsizetype expectedSize(const PhoneFormPlan& plan)
{
    qsizetype size = 4096 + plan.noteText.size();
    for (const PlannedQuestion& question : plan.questions) {
        size += 512 + 4 * (question.name.size() + question.screenName.size()) + question.label.size()
            + question.screenLabel.size();
        for (const PhoneChoice& choice : question.choices)
            size += 64 + choice.value.size() + choice.label.size();
    }
    return size;
}

class XForm {
public:
    // m_plan is a reference, so the plan must outlive this writer; xformBytes uses it for a single
    // call.
    explicit XForm(const PhoneFormPlan& plan) : m_xml(expectedSize(plan)), m_plan(plan) {}

    QByteArray write()
    {
        m_xml.raw("<?xml version=\"1.0\" encoding=\"UTF-8\"?>");
        m_xml.line(0,
            "<h:html xmlns:h=\"http://www.w3.org/1999/xhtml\" xmlns:jr=\"http://openrosa.org/javarosa\""
            " xmlns:odk=\"http://www.opendatakit.org/xforms\" xmlns=\"http://www.w3.org/2002/xforms\">");
        m_xml.line(1, "<h:head>");
        m_xml.textElement(2, "h:title", m_plan.title);
        writeModel();
        m_xml.close(1, "h:head");
        writeBody();
        m_xml.close(0, "h:html");
        m_xml.raw("\n");
        return m_xml.take();
    }

private:
    void writeModel()
    {
        m_xml.line(2, "<model odk:xforms-version=\"1.0.0\">");
        m_xml.line(3, "<instance>");
        // The root element carries the form id and the content version that withContentVersion
        // made.
        m_xml.open(4, rootName);
        m_xml.attribute("id", m_plan.formId);
        m_xml.attribute("version", m_plan.version);
        m_xml.raw(">");
        // The note's element comes first in the instance, ahead of the questions.
        if (!m_plan.noteName.isEmpty())
            m_xml.emptyElement(5, m_plan.noteName);
        // Each answer element is nested inside its screen's group element.
        for (const PlannedQuestion& question : m_plan.questions) {
            m_xml.open(5, question.screenName);
            m_xml.raw(">");
            m_xml.emptyElement(6, question.name);
            m_xml.close(5, question.screenName);
        }
        // meta/instanceID goes last, after every question.
        m_xml.open(5, metaName);
        m_xml.raw(">");
        m_xml.emptyElement(6, QLatin1String(instanceIdName));
        m_xml.close(5, metaName);
        m_xml.close(4, rootName);
        m_xml.close(3, "instance");

        // The note's value is read-only; it only shows the description.
        if (!m_plan.noteName.isEmpty()) {
            m_xml.open(3, "bind");
            m_xml.pathAttribute("nodeset", m_plan.noteName);
            m_xml.attribute("type", "string");
            m_xml.attribute("readonly", "true()");
            m_xml.raw("/>");
        }
        for (const PlannedQuestion& question : m_plan.questions) {
            const PhoneMapping& mapping = phoneMapping(question.type);
            m_xml.open(3, "bind");
            m_xml.pathAttribute("nodeset", question.screenName, question.name);
            m_xml.attribute("type", mapping.bindType);
            // An empty mapping string means the attribute is left out.
            if (*mapping.constraint)
                m_xml.attribute("constraint", mapping.constraint);
            m_xml.raw("/>");
        }
        m_xml.open(3, "bind");
        // The instance ID is read-only and preloaded with a uid, so each submission carries one.
        m_xml.pathAttribute("nodeset", QLatin1String(metaName), QLatin1String(instanceIdName));
        m_xml.attribute("type", "string");
        m_xml.attribute("readonly", "true()");
        m_xml.attribute("jr:preload", "uid");
        m_xml.raw("/>");
        m_xml.close(2, "model");
    }

    // Each item writes its label before its value.
    void writeChoices(int depth, const QList<PhoneChoice>& choices)
    {
        for (const PhoneChoice& choice : choices) {
            m_xml.line(depth, "<item>");
            m_xml.textElement(depth + 1, "label", choice.label);
            m_xml.textElement(depth + 1, "value", choice.value);
            m_xml.close(depth, "item");
        }
    }

    void writeBody()
    {
        m_xml.line(1, "<h:body>");
        // The description is shown as the label of an input bound to the read-only note element.
        if (!m_plan.noteName.isEmpty()) {
            m_xml.open(2, "input");
            m_xml.pathAttribute("ref", m_plan.noteName);
            m_xml.raw(">");
            m_xml.textElement(3, "label", m_plan.noteText);
            m_xml.close(2, "input");
        }
        for (const PlannedQuestion& question : m_plan.questions) {
            const PhoneMapping& mapping = phoneMapping(question.type);
            m_xml.open(2, "group");
            m_xml.pathAttribute("ref", question.screenName);
            m_xml.attribute("appearance", "field-list");
            m_xml.raw(">");
            m_xml.textElement(3, "label", question.screenLabel);
            // The control element is named by the mapping and refers to the answer inside its
            // screen group.
            m_xml.open(3, mapping.control);
            m_xml.pathAttribute("ref", question.screenName, question.name);
            if (*mapping.appearance)
                m_xml.attribute("appearance", mapping.appearance);
            if (*mapping.mediatype)
                m_xml.attribute("mediatype", mapping.mediatype);
            m_xml.raw(">");
            m_xml.textElement(4, "label", question.label);
            if (*mapping.hint)
                m_xml.textElement(4, "hint", mapping.hint);
            // Yes/No questions use the plan's shared list and other questions their own; an empty
            // list writes no items.
            writeChoices(4, mapping.choices == ChoiceSource::YesNo ? m_plan.yesNoChoices : question.choices);
            m_xml.close(3, mapping.control);
            m_xml.close(2, "group");
        }
        m_xml.close(1, "h:body");
    }

    XmlBytes m_xml;
    const PhoneFormPlan& m_plan;
};

} // namespace

QByteArray xformBytes(const PhoneFormPlan& plan)
{
    return XForm(plan).write();
}

} // namespace tessaly::phone
