#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace tessaly {

class clsDataSource;

// One question of a project with the items it owns: what the editors store, the exports and the
// import list show, and the handheld view draws. `type` is the stored text, which may be one the
// program does not know.
struct Question {
    qint32 order = 0;
    qint32 id = 0;
    QString type;
    QString title;
    QString question;
    QString columnName;
    QStringList items;
    // Its place among the project's questions, which the viewer program shows as "n of N" above
    // it; 0 when it is not known.
    int number = 0;
    int count = 0;

    friend bool operator==(const Question&, const Question&) = default;
};

// The question on `row` of the question table, with every item it owns in table order. Neither
// table's cursor moves, so a view bound to the store sees nothing of the reading.
Question questionAt(const clsDataSource& store, int row);

// Every question in table order, read the same way.
QList<Question> projectQuestions(const clsDataSource& store);

} // namespace tessaly
