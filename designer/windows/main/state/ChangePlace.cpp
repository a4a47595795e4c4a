#include "main/state/ChangePlace.h"

#include "main/state/HeaderFields.h"

#include <QHash>
#include <QStringList>
#include <array>
#include <optional>

namespace tessaly {

namespace {

using Q = clsDataSource::QuestionField;

// One question of a snapshot: its row, and what it holds apart from `Order`, which belongs to the row.
struct QuestionAt {
    int row = -1;
    QList<QVariant> fields;
};

QHash<qint32, QuestionAt> questionsById(const RecordTable::Snapshot& questions)
{
    QHash<qint32, QuestionAt> byId;
    const QList<QList<QVariant>> records = questions.records();
    for (int row = 0; row < records.size(); ++row) {
        QList<QVariant> fields = records.at(row);
        fields.removeAt(Q::Order);
        byId.insert(records.at(row).at(Q::Id).toInt(), {row, fields});
    }
    return byId;
}

QHash<qint32, QStringList> itemsByOwner(const RecordTable::Snapshot& items)
{
    QHash<qint32, QStringList> byOwner;
    for (const QList<QVariant>& item : items.records())
        byOwner[item.at(clsDataSource::ItemOwnerId).toInt()].append(item.at(clsDataSource::ItemText).toString());
    return byOwner;
}

int firstDifferingBox(const ProjectHeader& before, const ProjectHeader& after)
{
    const std::array<bool, 4> differs{before.formName != after.formName, before.formVersion != after.formVersion,
        before.description != after.description, before.formPath != after.formPath};
    for (int box = HeaderFields::NameBox; box <= HeaderFields::DataFolderBox; ++box) {
        if (differs.at(static_cast<std::size_t>(box)))
            return box;
    }
    return -1;
}

// Of the questions that changed in one way, the one the grid stood on after the change, else the
// first in the list.
class Candidates {
public:
    explicit Candidates(int cursorRow) : m_cursorRow(cursorRow) {}

    void add(qint32 id, int row)
    {
        if (!m_best || row == m_cursorRow || (m_bestRow != m_cursorRow && row < m_bestRow)) {
            m_best = id;
            m_bestRow = row;
        }
    }
    std::optional<qint32> best() const { return m_best; }

private:
    int m_cursorRow;
    std::optional<qint32> m_best;
    int m_bestRow = -1;
};

// The question a change of the store was about: one it added, else one it deleted, else one whose
// text or items it changed, else one it moved.
std::optional<qint32> changedQuestion(const ProjectState& before, const ProjectState& after)
{
    const QHash<qint32, QuestionAt> was = questionsById(before.store.questions);
    const QHash<qint32, QuestionAt> is = questionsById(after.store.questions);
    // The item table is read only when it changed: it may hold tens of thousands of items.
    QHash<qint32, QStringList> itemsWere;
    QHash<qint32, QStringList> itemsAre;
    if (!(before.store.items == after.store.items)) {
        itemsWere = itemsByOwner(before.store.items);
        itemsAre = itemsByOwner(after.store.items);
    }

    Candidates added(after.currentRow), deleted(-1), edited(after.currentRow), moved(after.currentRow);
    for (auto question = is.cbegin(); question != is.cend(); ++question) {
        const auto earlier = was.constFind(question.key());
        if (earlier == was.cend())
            added.add(question.key(), question->row);
        else if (earlier->fields != question->fields
            || itemsWere.value(question.key()) != itemsAre.value(question.key()))
            edited.add(question.key(), question->row);
        else if (earlier->row != question->row)
            moved.add(question.key(), question->row);
    }
    for (auto question = was.cbegin(); question != was.cend(); ++question) {
        if (!is.contains(question.key()))
            deleted.add(question.key(), question->row);
    }
    for (const Candidates* kind : {&added, &deleted, &edited, &moved}) {
        if (kind->best())
            return kind->best();
    }
    return std::nullopt;
}

int rowOf(const RecordTable::Snapshot& questions, qint32 id)
{
    const QList<QList<QVariant>> records = questions.records();
    for (int row = 0; row < records.size(); ++row) {
        if (records.at(row).at(Q::Id).toInt() == id)
            return row;
    }
    return -1;
}

} // namespace

ChangePlace ChangePlace::between(const ProjectState& before, const ProjectState& after)
{
    ChangePlace place;
    place.box = firstDifferingBox(before.header, after.header);
    if (place.box >= 0) {
        place.step = place.box == HeaderFields::DataFolderBox ? DataFolderStep : HeaderStep;
        return place;
    }
    if (before.store == after.store)
        return place;
    place.step = QuestionsStep;
    if (const std::optional<qint32> question = changedQuestion(before, after)) {
        place.question = *question;
        place.rowBefore = rowOf(before.store.questions, *question);
        place.rowAfter = rowOf(after.store.questions, *question);
    }
    return place;
}

ChangeSight ChangePlace::sight(int row, int otherRow) const
{
    return {step, box, row >= 0 ? row : otherRow};
}

} // namespace tessaly
