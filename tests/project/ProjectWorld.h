/*
 * Gives each project test a fresh designer state, a record store built on that state, a project
 * header and a scripted platform. It also offers helpers that add question rows and their item
 * rows, read and write whole files, and build fixture paths. The store is constructed from state,
 * so state must stay declared before it.
 */
#pragma once

#include "DesignerState.h"
#include "ProjectHeader.h"
#include "ScriptedPlatform.h"
#include "clsDataSource.h"

#include <QByteArray>
#include <QFile>
#include <QString>

// Everything the project file reads and writes, fresh for each test, with the store bound as the
// main window binds it.
struct ProjectWorld {
    tessaly::DesignerState state;
    tessaly::clsDataSource store{state};
    tessaly::ProjectHeader header;
    tessaly::ScriptedPlatform platform;

    ProjectWorld() { store.GetDataMember(QString()); }

    void addQuestion(
        int order, const QString& type, const QString& title, const QString& column, const QString& question, int id)
    {
        // The setValue calls below fill the row that AddNew has just appended.
        store.AddNew();
        tessaly::RecordTable& q = store.Recordset();
        q.setValue(tessaly::clsDataSource::Order, order);
        q.setValue(tessaly::clsDataSource::Title, title);
        q.setValue(tessaly::clsDataSource::Question, question);
        q.setValue(tessaly::clsDataSource::Type, type);
        q.setValue(tessaly::clsDataSource::ColumnName, column);
        // This Id is what item rows name as their owner.
        q.setValue(tessaly::clsDataSource::Id, id);
    }

    void addItem(int id, const QString& item)
    {
        store.AddNewChild();
        // The owner must equal a question's Id for the item to belong to it, e.g. addItem(4, ...)
        // joins the question added with id 4.
        store.ChildRecordset().setValue(tessaly::clsDataSource::ItemOwnerId, id);
        store.ChildRecordset().setValue(tessaly::clsDataSource::ItemText, item);
    }
};

inline QByteArray fileBytes(const QString& path)
{
    QFile file(path);
    // A file that cannot be opened reads as empty, the same as an empty file.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    // True only when the file opened and every byte was written.
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

inline QString fixturePath(const QString& name)
{
    // When the variable is unset, the path starts at the root, "/" + name.
    return qEnvironmentVariable("TESSALY_TEST_FIXTURES") + QLatin1Char('/') + name;
}
