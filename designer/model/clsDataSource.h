#pragma once

#include "RecordTable.h"

#include <QStringList>
#include <memory>

namespace tessaly {

struct DesignerState;

// The question store: the question table (`Recordset`) and the item table (`ChildRecordset`) of one
// project. The tables come into being when a view binds to the store (`GetDataMember`); before that
// every member that reaches them raises error 1001.
class clsDataSource {
public:
    // Question table fields, by index.
    enum QuestionField { Order = 0, Title = 1, Question = 2, Type = 3, ColumnName = 4, Id = 5 };
    // Item table fields, by index.
    enum ItemField { ItemOwnerId = 0, ItemText = 1 };

    // The project's Id counter, which emptying the item table starts again, and its title history:
    // both belong to a snapshot of the store.
    clsDataSource(qint32& maxId, QStringList& titleList);
    explicit clsDataSource(DesignerState& state);
    ~clsDataSource();
    clsDataSource(const clsDataSource&) = delete;
    clsDataSource& operator=(const clsDataSource&) = delete;

    // The counter and the titles the store was made with: whoever adds a question takes its Id here.
    qint32& maxId() const { return m_maxId; }
    QStringList& titleList() const { return m_titleList; }

    RecordTable& Recordset() const;
    RecordTable& ChildRecordset() const;

    // `EOF` and `BOF` are C macros, hence the spelling.
    bool Eof() const;
    bool Bof() const;
    int RecordCount() const;
    RecordBookmark Bookmark() const;
    void setBookmark(RecordBookmark bookmark);
    void MoveFirst();
    void MoveNext();
    void MoveLast();
    void AddNew();
    void AddNewChild();
    void Delete();
    void Clear();
    void ClearChild();
    bool ColumnNameExist(const QString& name);
    bool ColumnNameExist2(const QString& name);

    // Creates the tables that do not exist yet and answers the question table, whatever the member name.
    RecordTable& GetDataMember(const QString& dataMember);

    // The store's whole content with the two values that belong to it: the Id counter and the
    // wizard's title history. A plain value, cheap to take and to keep (see RecordTable::Snapshot).
    struct Snapshot {
        RecordTable::Snapshot questions;
        RecordTable::Snapshot items;
        qint32 MaxId = 1;
        QStringList TitleList;
        bool operator==(const Snapshot& other) const = default;
    };
    // Both need the tables (error 1001 before the store is bound).
    Snapshot snapshot() const;
    // Puts back exactly what the snapshot holds, question table cursor on `questionRow`. A table
    // that holds the same records already is left alone, cursor and all. Answers whether a table changed.
    bool restore(const Snapshot& snapshot, int questionRow);

private:
    static void clearTable(RecordTable& table);

    qint32& m_maxId;
    QStringList& m_titleList;
    std::unique_ptr<RecordTable> m_questions;
    std::unique_ptr<RecordTable> m_items;
};

} // namespace tessaly
