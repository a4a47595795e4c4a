#include "TypeTemplates.h"

#include "ScriptText.h"

namespace tessaly {

namespace {

QString itemList(const QStringList& items)
{
    QString list;
    for (const QString& item : items)
        list += QLatin1String(" \"") + escapeScriptText(item) + QLatin1Char('"');
    return list;
}

QString textControls()
{
    return QLatin1String("FIELD id 2 at (PREVLEFT PREVBOTTOM+10 135 60) UNDERLINED MAXCHARS 255") + crlf
        + QLatin1String("MULTIPLELINES GRAFFITISTATEINDICATOR AT (142 126)") + crlf;
}

} // namespace

QString buildTypeControls(const QString& type, const QStringList& items)
{
    if (type == QLatin1String("Text"))
        return textControls();
    if (type == QLatin1String("Numeric"))
        return QLatin1String("FIELD id 2 at (PREVLEFT PREVBOTTOM+10 50 12) UNDERLINED NUMERIC MAXCHARS 9") + crlf;
    if (type == QLatin1String("Currency")) {
        return QLatin1String("LABEL \"$\" id 3 AT (24 64)") + crlf
            + QLatin1String("FIELD id 2 at (PREVRIGHT PREVTOP 80 12) UNDERLINED NUMERIC MAXCHARS 10") + crlf;
    }
    if (type == QLatin1String("Notes"))
        return QLatin1String("GADGET ID 2 AT(4 50 152 88)") + crlf;
    if (type == QLatin1String("Yes/No")) {
        return QLatin1String("CHECKBOX \"Yes\" ID 2 AT (PREVLEFT PREVBOTTOM+10 AUTO AUTO) GROUP 1") + crlf
            + QLatin1String("CHECKBOX \"No\" ID 3 AT (PREVRIGHT+10 PREVTOP AUTO AUTO) GROUP 1") + crlf;
    }
    if (type == QLatin1String("Date/Time")) {
        return QLatin1String("LABEL \"Date:\" id 4 AT (24 64)") + crlf
            + QLatin1String("SELECTORTRIGGER \"Select Date\" ID 2 AT (PREVLEFT+28 PREVTOP AUTO AUTO)") + crlf
            + QLatin1String("LABEL \"Time:\" id 5 AT (24 84)") + crlf
            + QLatin1String("SELECTORTRIGGER \"Select Time\" ID 3 AT (PREVLEFT+28 PREVTOP AUTO AUTO)") + crlf;
    }
    if (type == QLatin1String("Signature"))
        return QLatin1String("GADGET ID 2     AT (4 75 152 61)") + crlf;
    if (type == QLatin1String("Scanned Barcode"))
        return textControls() + QLatin1String("BUTTON \"Scan\" id 3 at (66 119 AUTO AUTO)") + crlf;
    if (type == QLatin1String("Checkboxes")) {
        return QLatin1String("TABLE ID 2 AT (13 54 133 82) ROWS 7 COLUMNS 2 COLUMNWIDTHS 12 120") + crlf
            + QLatin1String("SCROLLBAR ID 3  AT (PREVRIGHT+2 PREVTOP-1 7 PREVHEIGHT+2) USABLE "
                            "VALUE 50 MIN 0 MAX 100 PAGESIZE 10") + crlf
            + QLatin1String("LIST") + itemList(items)
            + QLatin1String(" ID 4 AT (13 PREVTOP AUTO AUTO) VISIBLEITEMS 1 NONUSABLE") + crlf;
    }
    if (type == QLatin1String("Pulldown List")) {
        return QLatin1String("POPUPTRIGGER \"\" ID 2 AT (10 70 64 12) USABLE LEFTANCHOR") + crlf
            + QLatin1String("LIST") + itemList(items)
            + QLatin1String(" ID 3 AT (PREVLEFT+3 PREVTOP-40 AUTO AUTO) VISIBLEITEMS 8 NONUSABLE") + crlf
            + QLatin1String("POPUPLIST ID 2 3") + crlf;
    }
    return QLatin1String("Wrong Type") + crlf;
}

QString buildNavigation(const QString& type)
{
    QString navigation = QLatin1String("INITIALSTATE 0x00000001") + crlf + QLatin1String("INITIALOBJECTID 2") + crlf
        + QLatin1String("Begin") + crlf;
    // Only these three have a second control as object 3; Currency's object 3 is a label.
    const bool twoControls = type == QLatin1String("Scanned Barcode") || type == QLatin1String("Yes/No")
        || type == QLatin1String("Date/Time");
    if (twoControls) {
        navigation += QLatin1String("ID 2 BELOW 3") + crlf + QLatin1String("ID 3 BELOW 99 ABOVE 2") + crlf
            + QLatin1String("ID 99 BELOW 101 ABOVE 3") + crlf;
    } else {
        navigation += QLatin1String("ID 2 BELOW 100") + crlf + QLatin1String("ID 99 BELOW 101 ABOVE 2") + crlf;
    }
    navigation += QLatin1String("ID 101 BELOW 100 ABOVE 99") + crlf + QLatin1String("ID 100 BELOW 2 ABOVE 101") + crlf
        + QLatin1String("END") + crlf;
    return navigation;
}

} // namespace tessaly
