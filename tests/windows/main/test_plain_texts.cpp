// Text from a project, a file or a file name is shown as it is, wherever the windows show it: in
// labels, list tool tips, menu tool tips and the caption. Markup in such a text is never obeyed,
// so an "<img src=…>" naming a pipe cannot hang the window (FifoTrap.h) and "<b>x</b>" is not bold.

#include "FifoTrap.h"
#include "widgets/PlainText.h"
#include "main/questions/PreviewPanel.h"
#include "QuestionEntries.h"
#include "main/state/RecentProjectsMenu.h"
#include "RecoveryStore.h"
#include "exchange/frmImportQuestions.h"
#include "startup/frmRecovery.h"
#include "main_window_controls.h"
#include "test_app_info_form_world.h"

#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QTest>
#include <QTextDocumentFragment>
#include <QToolTip>
#include <QTreeWidget>
#include <QWindow>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// What a reader sees of a tool tip or a label's text: markup as the text it stands for.
QString seen(const QString& text, Qt::TextFormat format = Qt::AutoText)
{
    const bool rich = format == Qt::RichText || (format == Qt::AutoText && Qt::mightBeRichText(text));
    return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

// The tool tip a hover at `position` of `widget` shows; empty when none.
QString hoverToolTip(QWidget* widget, QPoint position)
{
    QToolTip::hideText();
    QHelpEvent event(QEvent::ToolTip, position, widget->mapToGlobal(position));
    QApplication::sendEvent(widget, &event);
    return QToolTip::isVisible() ? QToolTip::text() : QString();
}

QString treeCellToolTip(QTreeWidget* tree, int row, int column)
{
    const QRect cell = tree->visualRect(tree->model()->index(row, column));
    return hoverToolTip(tree->viewport(), cell.center());
}

void showAndPaint(QWidget& widget)
{
    widget.show();
    QVERIFY(QTest::qWaitForWindowExposed(&widget));
    widget.grab(); // lays out and paints every child, labels included
}

enum class Place {
    PreviewTitle,
    PreviewQuestion,
    ImportQuestionText,
    ImportColumnName,
    RecoveryRow,
    RecentProject,
    WarningInErrorList,
};

// Shows `text` (markup that names the pipe "trap" in the current folder) in `place`, and answers what
// a reader sees there.
QString showIn(Place place, const QString& text)
{
    ScriptedPlatform desktop;
    switch (place) {
    case Place::PreviewTitle:
    case Place::PreviewQuestion: {
        DesignerState state;
        clsDataSource store(state);
        store.GetDataMember(QString());
        storeQuestion(store, QStringLiteral("Age"), QStringLiteral("Text"), QStringLiteral("Age"));
        store.Recordset().setValue(place == Place::PreviewTitle ? clsDataSource::Title : clsDataSource::Question, text);
        PreviewPanel preview(desktop);
        preview.refresh(store);
        showAndPaint(preview);
        auto* label
            = preview.findChild<QLabel*>(QLatin1String(place == Place::PreviewTitle ? "lblTitle" : "lblQuestion"));
        return label ? seen(label->text(), label->textFormat()) : QString();
    }
    case Place::ImportQuestionText:
    case Place::ImportColumnName: {
        Question question;
        question.order = 1;
        question.title = QStringLiteral("Age");
        question.type = QStringLiteral("Text");
        question.question = place == Place::ImportQuestionText ? text : QStringLiteral("How old?");
        question.columnName = place == Place::ImportColumnName ? text : QStringLiteral("Age");
        frmImportQuestions dialog(QStringLiteral("Other.tsp"), {question}, 128, desktop, {});
        showAndPaint(dialog);
        return seen(treeCellToolTip(dialog.lstQuestions, 0, place == Place::ImportQuestionText ? 1 : 3));
    }
    case Place::RecoveryRow: {
        // The origin comes from a file in the recovery folder that anyone could have written.
        const RecoveryCopy copy{
            QStringLiteral("/nowhere/copy.tsp"), QStringLiteral("/home/me/") + text, QDateTime::currentDateTime()};
        frmRecovery dialog(
            {copy}, [](const RecoveryCopy&) {}, desktop);
        showAndPaint(dialog);
        return seen(treeCellToolTip(dialog.findChild<QTreeWidget*>(QStringLiteral("lstRecovery")), 0, 1))
            .section(QLatin1Char('\n'), 0, 0);
    }
    case Place::RecentProject: {
        QTemporaryDir settings;
        QMenu menu;
        QAction* exit = menu.addAction(QStringLiteral("Exit"));
        RecentProjectsMenu recent(menu, exit, desktop, &menu);
        recent.useSettingsFile(QDir(settings.path()).filePath(QStringLiteral("recent.ini")));
        recent.add(QStringLiteral("/home/me/") + text);
        menu.popup(QPoint(10, 10));
        if (!QTest::qWaitForWindowExposed(&menu))
            return QString();
        auto* entry = menu.findChild<QAction*>(QStringLiteral("mnuFileRecent_0"));
        return entry ? seen(hoverToolTip(&menu, menu.actionGeometry(entry).center())) : QString();
    }
    case Place::WarningInErrorList: {
        FormWorld world;
        appInfoForm& form = *world.form;
        ui(form).txtAppName->setText(QStringLiteral("Visits"));
        // A title far too wide for the handheld's title bar: the warning quotes what is cut off.
        world.addQuestion(text + text + text + text + text, QStringLiteral("Text"), QStringLiteral("Age"));
        ui(form).SSTab1->setCurrentIndex(3);
        showAndPaint(form);
        ui(form).cmdReviewForm->click();
        for (int row = 0; row < ui(form).lstError->count(); ++row) {
            QListWidgetItem* item = ui(form).lstError->item(row);
            if (item->text().startsWith(QLatin1String("Warning")) && item->text().contains(text)) {
                ui(form).lstError->scrollToItem(item);
                return seen(
                    hoverToolTip(ui(form).lstError->viewport(), ui(form).lstError->visualItemRect(item).center()));
            }
        }
        return QString();
    }
    }
    return QString();
}

} // namespace

class TestPlainTexts : public QObject {
    Q_OBJECT

private slots:
    void markupNamingAPipeIsNeverFollowed_data();
    void markupNamingAPipeIsNeverFollowed();
    void markupInThePreviewTitleIsNotObeyed();
    void captionShowsTheProjectNameAsItIs();
    void recentEntryHasNoAccessKeyOrShortcutFromItsName();
};

void TestPlainTexts::markupNamingAPipeIsNeverFollowed_data()
{
    QTest::addColumn<Place>("place");
    QTest::newRow("preview: question title") << Place::PreviewTitle;
    QTest::newRow("preview: question text") << Place::PreviewQuestion;
    QTest::newRow("Import Questions: question text tool tip") << Place::ImportQuestionText;
    QTest::newRow("Import Questions: column name tool tip") << Place::ImportColumnName;
    QTest::newRow("recovery row tool tip: origin path") << Place::RecoveryRow;
    QTest::newRow("recent project tool tip: path") << Place::RecentProject;
    QTest::newRow("error list: warning tool tip") << Place::WarningInErrorList;
}

void TestPlainTexts::markupNamingAPipeIsNeverFollowed()
{
    QFETCH(Place, place);
    FifoTrap trap;
    QVERIFY(trap.isSet());
    const QString before = QDir::currentPath();
    QVERIFY(QDir::setCurrent(trap.folder()));
    const QString markup = QStringLiteral("<img src=trap>");
    const QString shown = showIn(place, markup);
    QDir::setCurrent(before);
    QVERIFY2(!trap.wasRead(), "the window opened the file its markup names");
    QVERIFY2(shown.contains(markup), qPrintable(QStringLiteral("shown: \"%1\"").arg(shown)));
}

// The title of a question reads "<b>x</b>" on the preview, not a bold x.
void TestPlainTexts::markupInThePreviewTitleIsNotObeyed()
{
    const QString title = QStringLiteral("<b>x</b>");
    QCOMPARE(showIn(Place::PreviewTitle, title), title);
    ScriptedPlatform desktop;
    DesignerState state;
    clsDataSource store(state);
    store.GetDataMember(QString());
    storeQuestion(store, title, QStringLiteral("Text"), QStringLiteral("Age"));
    PreviewPanel preview(desktop);
    preview.refresh(store);
    auto* label = preview.findChild<QLabel*>(QStringLiteral("lblTitle"));
    QVERIFY(label);
    QCOMPARE(label->textFormat(), Qt::PlainText);
    // As wide as all eight characters, not as one bold letter.
    QVERIFY(label->sizeHint().width() >= label->fontMetrics().horizontalAdvance(title));
}

// "[*]" is the platform's mark for unsaved changes; in a file name it is three characters.
void TestPlainTexts::captionShowsTheProjectNameAsItIs()
{
    QTemporaryDir folder;
    FormWorld template_;
    const QString path
        = template_.copyFixture(QStringLiteral("Survey.tsp"), folder.path(), QStringLiteral("a[*]b.tsp"));
    FormWorld world(path);
    world.form->winId();
    QCOMPARE(world.form->windowHandle()->title(), QStringLiteral("a[*]b.tsp \u2014 Tessaly Designer"));
}

// A file name's "&" is no access key, and its tab no shortcut column.
void TestPlainTexts::recentEntryHasNoAccessKeyOrShortcutFromItsName()
{
    ScriptedPlatform desktop;
    QTemporaryDir settings;
    QMenu menu;
    QAction* exit = menu.addAction(QStringLiteral("Exit"));
    RecentProjectsMenu recent(menu, exit, desktop, &menu);
    recent.useSettingsFile(QDir(settings.path()).filePath(QStringLiteral("recent.ini")));
    recent.add(QStringLiteral("/home/me/R&D\tplan.tsp"));
    auto* entry = menu.findChild<QAction*>(QStringLiteral("mnuFileRecent_0"));
    QVERIFY(entry);
    QCOMPARE(entry->text(), QStringLiteral("&1 R&&D plan.tsp"));
}

QTEST_MAIN(TestPlainTexts)
#include "test_plain_texts.moc"
