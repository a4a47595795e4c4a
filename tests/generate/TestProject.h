#pragma once

#include "DesignerState.h"
#include "ProjectHeader.h"
#include "clsDataSource.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>

#include <memory>

// A project built in memory for the generation tests: a store with its tables, a header and state.
struct TestQuestion {
    QString title;
    QString question;
    QString type;
    QString column;
    QStringList items;
};

struct TestProject {
    TestProject();
    void add(const TestQuestion& question);

    tessaly::DesignerState state;
    std::unique_ptr<tessaly::clsDataSource> store;
    tessaly::ProjectHeader header;
};

// The fixture folder the build gives the tests.
QString palmFixtures(); // the golden Palm cases: project, script, tool outputs

QByteArray readBytes(const QString& path);
void writeBytes(const QString& path, const QByteArray& bytes);

// The script with its guid data line replaced by a marker, for scripts made with a fresh GUID.
QByteArray maskGuidLine(const QByteArray& script);

// A folder in which creating a file is refused: a read-only folder made inside `work`, or, for an
// administrator who may write anywhere, a system folder that refuses everyone. Empty when none is found.
QString refusingFolder(const QString& work);

// The fixed identifier the golden scripts were made with.
inline const char* const fixtureGuid = "{01234567-89AB-CDEF-0123-456789ABCDEF}";
