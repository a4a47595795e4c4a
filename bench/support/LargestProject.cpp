/*
 * Builds the largest project as data: fixed-length texts with a numbered prefix, and a store with
 * 128 questions, the first 127 holding 255 items each. Every text depends only on its length, fill
 * and number. LargestProject opens its store's table before it calls fillLargestProject, which
 * needs that table open.
 */
#include "LargestProject.h"

namespace tessaly::bench {

QString largestText(int length, QChar fill, int number)
{
    const QString label = QString::number(number) + QLatin1Char(' ');
    // For example, largestText(5, 't', 12) gives "12 ttttt" cut to "12 tt"; a number longer than
    // length is itself cut.
    return (label + QString(length, fill)).left(length);
}

QString largestWords(int length, QChar fill, int number)
{
    QString text = QString::number(number);
    // For example, largestWords(12, 'q', 3) grows "3 qqqq qqqq qqqq" and cuts it to "3 qqqq qqqq
    // ", which may end on a blank.
    while (text.size() < length)
        text += QLatin1Char(' ') + QString(4, fill);
    return text.left(length);
}

void fillLargestProject(
    ProjectHeader& header, clsDataSource& store, qint32& maxId, QStringList& titleList, const ListTypeOf& listType)
{
    // A name and version the review accepts: one word each.
    header = {QString(24, u'N'), QString(32, u'V'), largestWords(200, u'D', 0),
        (QStringLiteral("C:\\Data\\") + QString(200, u'P')).left(200)};
    RecordTable& questions = store.Recordset();
    RecordTable& items = store.ChildRecordset();
    for (int q = 1; q <= largestQuestions; ++q) {
        const bool list = q <= largestLists;
        store.AddNew();
        questions.setValue(clsDataSource::Order, q);
        questions.setValue(clsDataSource::Title, largestText(20, u't', q));
        questions.setValue(clsDataSource::Question, largestWords(255, u'q', q));
        // listType is asked only for list questions; when it is empty, every list is a Pulldown
        // List.
        questions.setValue(clsDataSource::Type,
            !list          ? QStringLiteral("Text")
                : listType ? listType(q)
                           : QStringLiteral("Pulldown List"));
        questions.setValue(clsDataSource::ColumnName, largestText(255, u'c', q));
        questions.setValue(clsDataSource::Id, q);
        // The list test in the loop condition gives the Text question no items.
        for (int i = 0; list && i < largestItems; ++i) {
            store.AddNewChild();
            items.setValue(clsDataSource::ItemOwnerId, q);
            items.setValue(clsDataSource::ItemText, largestText(32, u'i', i));
        }
    }
    // maxId is one past the highest Id given, 128.
    maxId = largestQuestions + 1;
    titleList.clear();
    for (int t = 0; t < 10; ++t)
        titleList << largestText(20, u'T', t);
}

LargestProject::LargestProject(const ListTypeOf& listType)
{
    // Opens the store's table, which fillLargestProject needs before it can add records.
    store.GetDataMember(QString());
    fillLargestProject(header, store, state.MaxId, state.TitleList, listType);
}

} // namespace tessaly::bench
