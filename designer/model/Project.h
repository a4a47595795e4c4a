#pragma once

#include "ProjectHeader.h"
#include "Question.h"
#include "clsDataSource.h"

#include <QObject>
#include <QString>
#include <QStringList>

class QUndoStack;

namespace tessaly {

// One project as a document: its header, its question store with the Id counter and the wizard's
// title history, the file it belongs to, and the history of its changes, whose clean point is that
// file. Views and dialogs take it by reference and follow its signals instead of being refreshed.
class Project : public QObject {
    Q_OBJECT
public:
    // What part of the project a change touched.
    enum class Place { Header, Questions, Items, Titles };
    Q_ENUM(Place)

    explicit Project(QObject* parent = nullptr);
    ~Project() override;

    // The store's tables exist from the start: a project always has them.
    clsDataSource& store() { return m_store; }
    const clsDataSource& store() const { return m_store; }

    const ProjectHeader& header() const { return m_header; }
    void setHeader(const ProjectHeader& header);

    // The Id the next new question gets, and the wizard's titles (one empty entry: none yet).
    qint32 MaxId = 1;
    QStringList TitleList{QString()};
    // After changing the titles outside the store, so that the views hear of it.
    void titlesChanged() { emit changed(Place::Titles); }

    // The file the project belongs to; empty for a project never saved.
    const QString& path() const { return m_path; }
    void setPath(const QString& path);

    // Every change worth undoing goes through this stack; its clean point is the file on disk.
    QUndoStack& undoStack() { return *m_undo; }
    // Unsaved changes: the history is away from its clean point.
    bool projectDirty() const;
    // The file on disk now holds what the project holds.
    void markClean();

    // Read without moving the store's cursors.
    Question questionAt(int row) const { return tessaly::questionAt(m_store, row); }
    QList<Question> questions() const { return projectQuestions(m_store); }
    // The question table's cursor row (-1 before the first, RecordCount() after the last).
    int currentRow() const { return m_store.Recordset().cursorRow(); }

signals:
    void changed(tessaly::Project::Place place);
    void currentQuestionChanged(int row);
    void pathChanged(const QString& path);
    void cleanChanged(bool clean);

private:
    ProjectHeader m_header;
    clsDataSource m_store;
    QString m_path;
    QUndoStack* m_undo;
};

} // namespace tessaly
