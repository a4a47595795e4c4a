// save_in_place_helper PROJECT BACKUP_FOLDER QUESTIONS
// Reads PROJECT, appends QUESTIONS Text questions with long texts, and saves it over itself as the
// designer does, keeping the guarding copy in BACKUP_FOLDER. Exit 0 saved, 1 the save failed (the
// reason on standard error), 2 wrong usage or a project that cannot be read. Run by
// save_on_full_disk.sh as an ordinary user on a small file system.
#include "ConsoleMessageService.h"
#include "DesignerState.h"
#include "ProjectFile.h"
#include "clsDataSource.h"

#include <QCoreApplication>
#include <QTextStream>

using namespace tessaly;

int main(int argc, char* argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    bool countOk = false;
    const int extra = arguments.value(3).toInt(&countOk);
    if (arguments.size() != 4 || !countOk)
        return 2;

    DesignerState state;
    state.projectPath = arguments.at(1);
    clsDataSource store(state);
    store.GetDataMember(QString());
    ProjectHeader header;
    ConsoleMessageService console;
    if (!readProject(header, store, state, console))
        return 2;
    for (int n = 0; n < extra; ++n) {
        store.AddNew();
        RecordTable& question = store.Recordset();
        question.setValue(clsDataSource::Order, store.RecordCount());
        question.setValue(clsDataSource::Type, QStringLiteral("Text"));
        question.setValue(clsDataSource::Title, QStringLiteral("Added %1").arg(n));
        question.setValue(clsDataSource::ColumnName, QStringLiteral("Added%1").arg(n));
        question.setValue(clsDataSource::Question, QString(250, QLatin1Char('q')));
        question.setValue(clsDataSource::Id, state.MaxId++);
    }
    QString error;
    if (!saveProject(arguments.at(1), header, store, state, &error, arguments.at(2))) {
        QTextStream(stderr) << error << '\n';
        return 1;
    }
    return 0;
}
