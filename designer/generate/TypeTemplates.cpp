/*
 * Builds, as script text, the answer controls and the navigation table of one question's form.
 * buildTypeControls looks the type up with answerTypeInfo and switches on its AnswerType, placing
 * each type's controls at fixed positions under the shared IDs of QuestionFormLayout.h.
 * buildNavigation uses the same lookup to decide whether the keys visit one answer control or two.
 */
#include "TypeTemplates.h"

#include "AnswerType.h"
#include "QuestionFormLayout.h"
#include "ScriptText.h"

namespace tessaly {

namespace {

// Each item adds a space and a quoted, escaped string; an empty list adds nothing, so the LIST
// line then carries no entries.
QString itemList(const QStringList& items)
{
    QString list;
    for (const QString& item : items)
        list += QLatin1String(" \"") + escapeScriptText(item) + QLatin1Char('"');
    return list;
}

QString objectId(int id)
{
    return QString::number(id);
}

const QString answerIdText = objectId(questionForm::answerId);
const QString secondIdText = objectId(questionForm::secondAnswerId);

// Used by Text and ScannedBarcode: a multi-line field 135 by 60, ten pixels below the question
// label, with the Graffiti shift indicator at (142 126).
QString textControls()
{
    return QLatin1String("FIELD id ") + answerIdText
        + QLatin1String(" at (PREVLEFT PREVBOTTOM+10 135 60) UNDERLINED MAXCHARS 255") + crlf
        + QLatin1String("MULTIPLELINES GRAFFITISTATEINDICATOR AT (142 126)") + crlf;
}

// One line of the navigation table: the object below `id` and, when there is one, above it.
QString navigationLine(int id, int below, int above = 0)
{
    QString line = QLatin1String("ID ") + objectId(id) + QLatin1String(" BELOW ") + objectId(below);
    // A value of 0 means there is no object above, so the ABOVE clause is left out; the layout's
    // IDs start at 1.
    if (above != 0)
        line += QLatin1String(" ABOVE ") + objectId(above);
    return line + crlf;
}

} // namespace

QString buildTypeControls(const QString& type, const QStringList& items)
{
    const AnswerTypeInfo* row = answerTypeInfo(type);
    if (!row)
        return QLatin1String("Wrong Type") + crlf;
    switch (row->type) {
    case AnswerType::Text: return textControls();
    case AnswerType::Numeric:
        return QLatin1String("FIELD id ") + answerIdText
            + QLatin1String(" at (PREVLEFT PREVBOTTOM+10 50 12) UNDERLINED NUMERIC MAXCHARS 9") + crlf;
    case AnswerType::Currency:
        // The "$" label comes first so that the field can follow it with PREVRIGHT PREVTOP.
        return QLatin1String("LABEL \"$\" id ") + secondIdText + QLatin1String(" AT (24 64)") + crlf
            + QLatin1String("FIELD id ") + answerIdText
            + QLatin1String(" at (PREVRIGHT PREVTOP 80 12) UNDERLINED NUMERIC MAXCHARS 10") + crlf;
    case AnswerType::Notes:
        return QLatin1String("GADGET ID ") + answerIdText + QLatin1String(" AT(4 50 152 88)") + crlf;
    case AnswerType::YesNo:
        // Both check boxes are in GROUP 1, so choosing one of Yes and No clears the other.
        return QLatin1String("CHECKBOX \"Yes\" ID ") + answerIdText
            + QLatin1String(" AT (PREVLEFT PREVBOTTOM+10 AUTO AUTO) GROUP 1") + crlf
            + QLatin1String("CHECKBOX \"No\" ID ") + secondIdText
            + QLatin1String(" AT (PREVRIGHT+10 PREVTOP AUTO AUTO) GROUP 1") + crlf;
    case AnswerType::DateTime:
        // The two labels take IDs 4 and 5 directly; each trigger sits 28 pixels right of its label
        // at the same top.
        return QLatin1String("LABEL \"Date:\" id 4 AT (24 64)") + crlf
            + QLatin1String("SELECTORTRIGGER \"Select Date\" ID ") + answerIdText
            + QLatin1String(" AT (PREVLEFT+28 PREVTOP AUTO AUTO)") + crlf
            + QLatin1String("LABEL \"Time:\" id 5 AT (24 84)") + crlf
            + QLatin1String("SELECTORTRIGGER \"Select Time\" ID ") + secondIdText
            + QLatin1String(" AT (PREVLEFT+28 PREVTOP AUTO AUTO)") + crlf;
    case AnswerType::Signature:
        return QLatin1String("GADGET ID ") + answerIdText + QLatin1String("     AT (4 75 152 61)") + crlf;
    case AnswerType::ScannedBarcode:
        return textControls() + QLatin1String("BUTTON \"Scan\" id ") + secondIdText
            + QLatin1String(" at (66 119 AUTO AUTO)") + crlf;
    case AnswerType::Checkboxes:
        // Seven rows with a 12-pixel check box column and a 120-pixel item column; the LIST with
        // the items stays hidden and only feeds the table.
        return QLatin1String("TABLE ID ") + answerIdText
            + QLatin1String(" AT (13 54 133 82) ROWS 7 COLUMNS 2 COLUMNWIDTHS 12 120") + crlf
            + QLatin1String("SCROLLBAR ID ") + secondIdText
            + QLatin1String("  AT (PREVRIGHT+2 PREVTOP-1 7 PREVHEIGHT+2) USABLE "
                            "VALUE 50 MIN 0 MAX 100 PAGESIZE 10")
            + crlf + QLatin1String("LIST") + itemList(items) + QLatin1String(" ID ")
            + objectId(questionForm::tableItemsListId)
            + QLatin1String(" AT (13 PREVTOP AUTO AUTO) VISIBLEITEMS 1 NONUSABLE") + crlf;
    case AnswerType::PulldownList:
        // The trigger starts with an empty label and is anchored left, so it grows rightward once
        // a choice is set. Its list opens 40 pixels above it and 3 to the right, and the POPUPLIST
        // line ties trigger 2 to list 3.
        return QLatin1String("POPUPTRIGGER \"\" ID ") + answerIdText
            + QLatin1String(" AT (10 70 64 12) USABLE LEFTANCHOR") + crlf + QLatin1String("LIST") + itemList(items)
            + QLatin1String(" ID ") + secondIdText
            + QLatin1String(" AT (PREVLEFT+3 PREVTOP-40 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE") + crlf
            + QLatin1String("POPUPLIST ID ") + answerIdText + QLatin1Char(' ') + secondIdText + crlf;
    }
    return QLatin1String("Wrong Type") + crlf;
}

QString buildNavigation(const QString& type)
{
    using namespace questionForm;
    QString navigation = QLatin1String("INITIALSTATE 0x00000001") + crlf + QLatin1String("INITIALOBJECTID ")
        + answerIdText + crlf + QLatin1String("Begin") + crlf;
    // Currency's object 3 is a label, not a control the keys reach.
    const AnswerTypeInfo* row = answerTypeInfo(type);
    // A type that answerTypeInfo does not know counts as having a single control.
    const bool twoControls = row && row->secondControl;
    if (twoControls) {
        // Example with two controls: the answer (2) goes down to 3, 3 goes down to Prev with 2
        // above it, and Prev goes down to Clear with 3 above it. After that Clear leads to Next,
        // and Next wraps back to the answer.
        navigation += navigationLine(answerId, secondAnswerId) + navigationLine(secondAnswerId, prevButtonId, answerId)
            + navigationLine(prevButtonId, clearButtonId, secondAnswerId);
    } else {
        navigation += navigationLine(answerId, nextButtonId) + navigationLine(prevButtonId, clearButtonId, answerId);
    }
    navigation += navigationLine(clearButtonId, nextButtonId, prevButtonId)
        + navigationLine(nextButtonId, answerId, clearButtonId) + QLatin1String("END") + crlf;
    return navigation;
}

} // namespace tessaly
