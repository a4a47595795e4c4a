#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

class clsDataSource;

// One question with its items, as the question list's exports and the import dialog show it.
struct QuestionEntry {
    qint32 order = 0;
    QString title;
    QString question;
    QString type;
    QString columnName;
    qint32 id = 0;
    QStringList items; // empty unless the type owns items
};

// The store's questions in table order, each with its items in table order. Reads without moving
// either cursor, so a bound grid sees nothing of it.
QList<QuestionEntry> questionEntries(const clsDataSource& store);

} // namespace tessaly
