/*
 * Maps answer-type names to their question and field code strings through a single table.
 * questionTypeNames lists the same names in its own order, which differs from the table's order.
 * Names are matched exactly, and a name not in the table gets "0x10" as both codes.
 */
#include "basShared.h"

#include <array>
#include <utility>

namespace tessaly {

namespace {

struct TypeCodes {
    const char* name;
    const char* questionCode;
    const char* fieldCode;
};

// In the order the codes are looked up.
constexpr std::array<TypeCodes, 10> typeCodes{{
    {"Text", "0x00", "0x00"},
    {"Numeric", "0x01", "0x01"},
    {"Yes/No", "0x02", "0x00"},
    {"Date/Time", "0x03", "0x03"},
    {"Pulldown List", "0x04", "0x00"},
    {"Signature", "0x05", "0x02"},
    {"Notes", "0x06", "0x02"},
    {"Scanned Barcode", "0x07", "0x00"},
    {"Currency", "0x08", "0x05"},
    {"Checkboxes", "0x09", "0x04"},
}};

// Linear, case-sensitive match, so "text" finds nothing.
const TypeCodes* codesOf(const QString& typeName)
{
    for (const TypeCodes& codes : typeCodes) {
        if (typeName == QLatin1String(codes.name))
            return &codes;
    }
    return nullptr;
}

} // namespace

const QStringList& questionTypeNames()
{
    static const QStringList names{
        QStringLiteral("Text"),      QStringLiteral("Numeric"),   QStringLiteral("Pulldown List"),
        QStringLiteral("Yes/No"),    QStringLiteral("Signature"), QStringLiteral("Notes"),
        QStringLiteral("Date/Time"), QStringLiteral("Currency"),  QStringLiteral("Scanned Barcode"),
        QStringLiteral("Checkboxes")};
    return names;
}

QString questionTypeCode(const QString& typeName)
{
    const TypeCodes* codes = codesOf(typeName);
    return QLatin1String(codes ? codes->questionCode : "0x10");
}

QString fieldTypeCode(const QString& typeName)
{
    const TypeCodes* codes = codesOf(typeName);
    return QLatin1String(codes ? codes->fieldCode : "0x10");
}

bool typeHasItems(const QString& typeName)
{
    // Only these two names carry item records; this check does not use the code table.
    return typeName == QLatin1String("Pulldown List") || typeName == QLatin1String("Checkboxes");
}

} // namespace tessaly
