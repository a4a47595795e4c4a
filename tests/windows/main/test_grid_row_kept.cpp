// Starting Try the Form or the export of the handheld screens reads every question; the grid's
// current row stays where the user left it, without passing over the other rows on the way.

#include "handheld/TryFormWindow.h"
#include "test_app_info_form_world.h"

#include <QAction>
#include <QDir>
#include <QItemSelectionModel>
#include <QPushButton>
#include <QSignalSpy>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Three questions are added, then the store moves to the first and then the next, so the cursor is
// on row 1, the Colour question. Tab 1 shows the grid, which is looked up by name and may be null,
// so each test checks it.
struct RowWorld {
    FormWorld world;
    QTableView* grid = nullptr;

    RowWorld()
    {
        world.addQuestion(QStringLiteral("Name"), QStringLiteral("Text"), QStringLiteral("FullName"));
        world.addQuestion(QStringLiteral("Colour"), QStringLiteral("Pulldown List"), QStringLiteral("Colour"),
            {QStringLiteral("Red"), QStringLiteral("Green")});
        world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
        world.store().MoveFirst();
        world.store().MoveNext();
        world.form->show();
        world.form->findChild<QTabWidget*>(QStringLiteral("SSTab1"))->setCurrentIndex(1);
        grid = world.control<QTableView>("DataGrid1");
    }
};

} // namespace

class TestGridRowKept : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }

    void startingTryTheFormKeepsTheRow()
    {
        RowWorld w;
        QVERIFY(w.grid);
        QCOMPARE(w.grid->currentIndex().row(), 1);
        // These spies count every change of the grid's current row and every cursor move of the
        // record table; both must stay at zero, so the questions are read without moving the
        // cursor and moving it back.
        QSignalSpy rows(w.grid->selectionModel(), &QItemSelectionModel::currentRowChanged);
        QSignalSpy cursor(&w.world.store().Recordset(), &RecordTable::cursorMoved);

        auto* button = w.world.control<QPushButton>("cmdTryForm2");
        QVERIFY(button);
        // Polls until the button is visible, as it would be for a user to press it.
        QTRY_VERIFY(button->isVisible());
        button->click();
        QVERIFY(w.world.form->findChild<TryFormWindow*>());

        QCOMPARE(rows.count(), 0);
        QCOMPARE(cursor.count(), 0);
        QCOMPARE(w.grid->currentIndex().row(), 1);
        // The record table's own cursor must also still be on row 1, not just the grid.
        QCOMPARE(w.world.store().Recordset().cursorRow(), 1);
    }

    void exportingTheScreensKeepsTheRow()
    {
        RowWorld w;
        QVERIFY(w.grid);
        QSignalSpy rows(w.grid->selectionModel(), &QItemSelectionModel::currentRowChanged);
        QSignalSpy cursor(&w.world.store().Recordset(), &RecordTable::cursorMoved);

        // The folder is not made here; three files in it after the export, one for each question,
        // show that every question was read.
        const QDir folder(QDir(w.world.userDocuments.path()).filePath(QStringLiteral("screens")));
        w.world.desktop.answerNextFileDialog({false, folder.path()});
        auto* exportScreens = w.world.form->findChild<QAction*>(QStringLiteral("mnuFileScreens"));
        QVERIFY(exportScreens);
        exportScreens->trigger();
        QCOMPARE(folder.entryList(QDir::Files).size(), 3); // the export did read every question

        QCOMPARE(rows.count(), 0);
        QCOMPARE(cursor.count(), 0);
        QCOMPARE(w.grid->currentIndex().row(), 1);
        QCOMPARE(w.world.store().Recordset().cursorRow(), 1);
    }
};

QTEST_MAIN(TestGridRowKept)
#include "test_grid_row_kept.moc"
