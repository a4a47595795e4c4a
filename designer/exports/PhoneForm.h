#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly::phone {

// The ten answer types in the wizard's order; the phone mapping table is indexed by it.
enum class AnswerType {
    Text,
    Numeric,
    PulldownList,
    YesNo,
    Signature,
    Notes,
    DateTime,
    Currency,
    ScannedBarcode,
    Checkboxes,
};
inline constexpr int answerTypeCount = 10;

// One question as the phone writers read it: what the designer holds, nothing derived.
struct PhoneQuestion {
    AnswerType type = AnswerType::Text;
    QString typeName; // as the project names it, for the report
    QString title;
    QString text;
    QString columnName;
    QStringList items; // empty unless the type owns items
};

// The form the phone writers read: a plain, read-only value, so they depend on no store or window.
struct PhoneForm {
    QString name;
    QString version;
    QString description;
    QList<PhoneQuestion> questions;
};

} // namespace tessaly::phone
