#include "Project.h"

#include <QUndoStack>

namespace tessaly {

Project::Project(QObject* parent) : QObject(parent), m_store(MaxId, TitleList), m_undo(new QUndoStack(this))
{
    m_store.GetDataMember(QString());
    const auto follow = [this](RecordTable& table, Place place) {
        const auto report = [this, place] { emit changed(place); };
        connect(&table, &RecordTable::appended, this, report);
        connect(&table, &RecordTable::removed, this, report);
        connect(&table, &RecordTable::reset, this, report);
        connect(&table, &RecordTable::valueChanged, this, report);
    };
    follow(m_store.Recordset(), Place::Questions);
    follow(m_store.ChildRecordset(), Place::Items);
    connect(&m_store.Recordset(), &RecordTable::cursorMoved, this, &Project::currentQuestionChanged);
    connect(m_undo, &QUndoStack::cleanChanged, this, &Project::cleanChanged);
}

Project::~Project()
{
    // The stack clears its commands as it goes and says so; whoever listens may outlive the
    // project by a moment and must not hear of a project half torn down.
    m_undo->blockSignals(true);
}

void Project::setHeader(const ProjectHeader& header)
{
    if (header == m_header)
        return;
    m_header = header;
    emit changed(Place::Header);
}

void Project::setPath(const QString& path)
{
    if (path == m_path)
        return;
    m_path = path;
    emit pathChanged(m_path);
}

bool Project::projectDirty() const
{
    return !m_undo->isClean();
}

void Project::markClean()
{
    m_undo->setClean();
}

} // namespace tessaly
