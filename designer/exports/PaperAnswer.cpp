#include "PaperAnswer.h"

#include <array>

namespace tessaly {

namespace {

struct PaperAnswerRow {
    const char* type;
    PaperAnswer answer;
};

// The handheld's fields, as the question form's templates size them: Text a 135 x 60 field (five lines
// of the 11-pixel font), Notes a 152 x 88 gadget (eight), Numeric nine characters, Currency ten
// (seven digits, the point, two cents).
const std::array<PaperAnswerRow, 10>& paperAnswerTable()
{
    static const std::array<PaperAnswerRow, 10> table{{
        {"Text", {PaperAnswerKind::RuledLines, 5, 0, 0, {}}},
        {"Numeric", {PaperAnswerKind::DigitBoxes, 0, 9, 0, {}}},
        {"Pulldown List", {PaperAnswerKind::ChooseOne, 0, 0, 0, QStringLiteral("choose one")}},
        {"Yes/No", {PaperAnswerKind::YesNo, 0, 0, 0, {}}},
        {"Signature", {PaperAnswerKind::SignatureBox, 0, 0, 0, {}}},
        {"Notes", {PaperAnswerKind::RuledLines, 8, 0, 0, {}}},
        {"Date/Time", {PaperAnswerKind::DateTime, 0, 0, 0, {}}},
        {"Currency", {PaperAnswerKind::CurrencyBoxes, 0, 7, 2, {}}},
        {"Scanned Barcode", {PaperAnswerKind::CopyLine, 0, 0, 0, {}}},
        {"Checkboxes", {PaperAnswerKind::ChooseAll, 0, 0, 0, QStringLiteral("choose all that apply")}},
    }};
    return table;
}

} // namespace

PaperAnswer paperAnswer(const QString& type)
{
    for (const PaperAnswerRow& row : paperAnswerTable()) {
        if (type == QLatin1String(row.type))
            return row.answer;
    }
    return PaperAnswer{};
}

} // namespace tessaly
