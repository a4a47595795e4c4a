/*
 * Loads the shipped example survey and checks three things: it uses every question type, with
 * items exactly where the type takes them; review lets Create run and raises no warnings; and
 * saving it again reproduces the file byte for byte. readProject fills the header, record store
 * and state, and the review and save calls read them from there.
 */
#include "ProjectFile.h"
#include "Review.h"
#include "ReviewWarnings.h"
#include "ScriptedPlatform.h"
#include "TestProject.h"
#include "basShared.h"

#include <QSet>
#include <QStandardPaths>
#include <QTest>

using namespace tessaly;

// The example project the main job builds: a valid survey that uses every answer type.
class TestExample : public QObject {
    Q_OBJECT
private slots:
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    void surveyUsesEveryTypeAndPassesReview();
};

void TestExample::surveyUsesEveryTypeAndPassesReview()
{
    const QString path = QStringLiteral(EXAMPLES_DIR "/Survey.tsp");
    TestProject project;
    project.state.projectPath = path;
    ScriptedPlatform platform;
    QVERIFY(readProject(project.header, *project.store, project.state, platform));
    // A platform message counts as failure even when readProject returned true.
    QVERIFY(platform.messages.isEmpty());

    QSet<QString> types;
    RecordTable& questions = project.store->Recordset();
    RecordTable& items = project.store->ChildRecordset();
    for (questions.moveFirst(); !questions.isEOF(); questions.moveNext()) {
        const QString type = questions.value(clsDataSource::Type).toString();
        types.insert(type);
        // The filter limits the child items to this question's Id. It is cleared before the next
        // question so that later reads, and the save, see every item.
        items.setFilter(QStringLiteral("Id"), questions.value(clsDataSource::Id).toInt());
        QCOMPARE(items.recordCount() > 0, typeHasItems(type));
        items.clearFilter();
    }
    QCOMPARE(types, QSet<QString>(questionTypeNames().cbegin(), questionTypeNames().cend()));

    const ReviewOutcome review = reviewProject(project.header, project.store->RecordCount());
    QVERIFY2(review.createAllowed, qPrintable(review.errorEntries.join('\n')));

    // Our own example shows every question whole on the handheld.
    QStringList warnings;
    for (const ReviewWarning& w : reviewWithWarnings(project.header, *project.store).warnings)
        warnings << w.message;
    QVERIFY2(warnings.isEmpty(), qPrintable(warnings.join('\n')));

    // Written as the designer writes it: saving it again gives the same bytes.
    project.store->MoveFirst();
    QCOMPARE(projectFileBytes(project.header, *project.store, project.state), readBytes(path));
}

QTEST_GUILESS_MAIN(TestExample)
#include "test_example.moc"
