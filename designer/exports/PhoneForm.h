#pragma once

#include "AnswerType.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly::phone {

using tessaly::AnswerType;
using tessaly::answerTypeCount;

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
