#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

// The form as the paper version reads it: a plain, read-only value, so that drawing it needs neither
// the question store nor the windows.
struct PaperQuestion {
    int number = 0; // 1, 2, ... in form order
    QString type;   // one of the ten answer type names
    QString title;
    QString text;
    QString columnName;
    QStringList items; // the choices of a list or check-box question, in order
};

struct PaperForm {
    QString name;
    QString version;
    QString description;
    QList<PaperQuestion> questions;
};

} // namespace tessaly
