/*
 * Holds the catalogue of the ten answer types as one static table and answers every lookup from
 * it. A lookup by AnswerType indexes the table by the enum's value, so the rows must stay in the
 * enum's order. A lookup by name scans the rows for an exact match. Names that match no row give
 * null, nothing, "0x10" or false, so a stored type the program does not know passes through
 * without a fault.
 */
#include "AnswerType.h"

#include "Limits.h"

namespace tessaly {

namespace {

using phone::ChoiceSource;

// The editors' refusal texts; only the two item-owning rows point to them, every other row has an
// empty string.
constexpr const char* listLimitText = "Please keep the list to 255 items or less.";
constexpr const char* checkBoxLimitText = "Please keep the Check Box to 32 items or less.";

// The handheld's fields, as the question form's templates size them, decide the paper's room: Text
// a 135 x 60 field (five lines of the 11-pixel font), Notes a 152 x 88 gadget (eight), Numeric nine
// characters, Currency ten (seven digits, the point, two cents).
const std::array<AnswerTypeInfo, answerTypeCount>& table()
{
    // Built once, on the first call, and kept for the program's life, so the pointers and
    // references handed out below never dangle.
    static const std::array<AnswerTypeInfo, answerTypeCount> rows{{
        {AnswerType::Text, "Text", "0x00", "0x00", 112, ItemChoice::None, 0, "", false, false, ViewerArea::None,
            AnswerRecord::FieldText, false, false, false,
            {"text", "multiline", "string-length(.) <= 255", "", "input", "string", "", ChoiceSource::None, ""},
            {PaperAnswerKind::RuledLines, 5, 0, 0, {}}},
        {AnswerType::Numeric, "Numeric", "0x01", "0x01", 109, ItemChoice::None, 0, "", false, false, ViewerArea::None,
            AnswerRecord::FieldText, false, false, false,
            {"integer", "", ". >= 0 and . <= 999999999", "", "input", "int", "", ChoiceSource::None, ""},
            {PaperAnswerKind::DigitBoxes, 0, 9, 0, {}}},
        {AnswerType::PulldownList, "Pulldown List", "0x04", "0x00", 103, ItemChoice::One, maxListItems, listLimitText,
            true, false, ViewerArea::None, AnswerRecord::ChosenItem, false, false, false,
            {"select_one", "minimal", "", "", "select1", "string", "", ChoiceSource::Items, ""},
            {PaperAnswerKind::ChooseOne, 0, 0, 0, QStringLiteral("choose one")}},
        {AnswerType::YesNo, "Yes/No", "0x02", "0x00", 105, ItemChoice::None, 0, "", false, false, ViewerArea::None,
            AnswerRecord::CheckedBox, true, false, false,
            {"select_one", "", "", "", "select1", "string", "", ChoiceSource::YesNo, "\"yes\" or \"no\""},
            {PaperAnswerKind::YesNo, 0, 0, 0, {}}},
        {AnswerType::Signature, "Signature", "0x05", "0x02", 110, ItemChoice::None, 0, "", false, false,
            ViewerArea::SignatureArea, AnswerRecord::SignedMark, false, false, false,
            {"image", "signature", "", "", "upload", "binary", "image/*", ChoiceSource::None,
                "the file name of a picture of the signature, sent beside the submission"},
            {PaperAnswerKind::SignatureBox, 0, 0, 0, {}}},
        {AnswerType::Notes, "Notes", "0x06", "0x02", 108, ItemChoice::None, 0, "", false, false, ViewerArea::NotesArea,
            AnswerRecord::FieldText, false, false, false,
            {"text", "multiline", "", "", "input", "string", "", ChoiceSource::None, ""},
            {PaperAnswerKind::RuledLines, 8, 0, 0, {}}},
        {AnswerType::DateTime, "Date/Time", "0x03", "0x03", 107, ItemChoice::None, 0, "", false, false,
            ViewerArea::None, AnswerRecord::DateAndTime, true, false, false,
            {"dateTime", "", "", "", "input", "dateTime", "", ChoiceSource::None,
                "ISO 8601 with the offset from UTC, such as 2024-03-05T14:30:00.000+01:00"},
            {PaperAnswerKind::DateTime, 0, 0, 0, {}}},
        {AnswerType::Currency, "Currency", "0x08", "0x05", 106, ItemChoice::None, 0, "", false, false, ViewerArea::None,
            AnswerRecord::FieldText, false, false, true,
            {"decimal", "", ". >= 0", "$", "input", "decimal", "", ChoiceSource::None, ""},
            {PaperAnswerKind::CurrencyBoxes, 0, 7, 2, {}}},
        {AnswerType::ScannedBarcode, "Scanned Barcode", "0x07", "0x00", 111, ItemChoice::None, 0, "", false, false,
            ViewerArea::None, AnswerRecord::FieldText, true, true, false,
            {"barcode", "", "", "", "input", "barcode", "", ChoiceSource::None, ""},
            {PaperAnswerKind::CopyLine, 0, 0, 0, {}}},
        {AnswerType::Checkboxes, "Checkboxes", "0x09", "0x04", 104, ItemChoice::Many, maxCheckBoxes, checkBoxLimitText,
            false, true, ViewerArea::CheckboxTable, AnswerRecord::MarkedItems, false, false, false,
            {"select_multiple", "", "", "", "select", "string", "", ChoiceSource::Items,
                "the chosen choices' values separated by spaces"},
            {PaperAnswerKind::ChooseAll, 0, 0, 0, QStringLiteral("choose all that apply")}},
    }};
    return rows;
}

} // namespace

const std::array<AnswerTypeInfo, answerTypeCount>& answerTypes()
{
    return table();
}

const AnswerTypeInfo& answerTypeInfo(AnswerType type)
{
    // The enum value is the row's index: AnswerType::Currency is 7, and row 7 is "Currency". at()
    // throws if a value past the ten rows is ever passed.
    return table().at(std::size_t(type));
}

const AnswerTypeInfo* answerTypeInfo(const QString& typeName)
{
    // Case-sensitive comparison over all ten rows: "pulldown list" matches none, and neither does
    // a name with a trailing space.
    for (const AnswerTypeInfo& row : table()) {
        if (typeName == QLatin1String(row.name))
            return &row;
    }
    return nullptr;
}

std::optional<AnswerType> answerTypeNamed(const QString& typeName)
{
    const AnswerTypeInfo* row = answerTypeInfo(typeName);
    // Turns the row pointer into the type, empty when the name is unknown.
    return row ? std::optional<AnswerType>(row->type) : std::nullopt;
}

QString answerTypeName(AnswerType type)
{
    return QLatin1String(answerTypeInfo(type).name);
}

const QStringList& questionTypeNames()
{
    // Filled once, in table order, so it lists the editors' order.
    static const QStringList names = [] {
        QStringList list;
        for (const AnswerTypeInfo& row : table())
            list.append(QLatin1String(row.name));
        return list;
    }();
    return names;
}

QString questionTypeCode(const QString& typeName)
{
    const AnswerTypeInfo* row = answerTypeInfo(typeName);
    // For example "Pulldown List" gives question code "0x04", and its field code at 301 is "0x00";
    // an unknown name gives "0x10" for both.
    return QLatin1String(row ? row->questionCode : "0x10");
}

QString fieldTypeCode(const QString& typeName)
{
    const AnswerTypeInfo* row = answerTypeInfo(typeName);
    return QLatin1String(row ? row->fieldCode : "0x10");
}

bool typeHasItems(const QString& typeName)
{
    const AnswerTypeInfo* row = answerTypeInfo(typeName);
    // Only the Pulldown List (One) and Checkboxes (Many) rows have items; an unknown name has
    // none.
    return row && row->items != ItemChoice::None;
}

} // namespace tessaly
