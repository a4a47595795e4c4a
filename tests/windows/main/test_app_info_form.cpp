// The main window itself: its controls, start-up, the steps with their checks and marks, the key
// filters, the resize layout and the help links.

#include "help/HelpWindow.h"
#include "main/questions/PreviewPanel.h"
#include "help/frmAbout.h"
#include "main_window_controls.h"
#include "help/myHelp.h"
#include "test_app_info_form_world.h"

#include <QAction>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableView>
#include <QTextBrowser>
#include <QToolButton>

using namespace tessaly;
using namespace tessaly::testing;

namespace {

// Converts a length in twips to pixels at 15 twips per pixel, rounded to the nearest whole pixel:
// 120 gives 8, 375 gives 25, 400 gives 26.67 and so 27, and 2145 gives exactly 143.
int px(int twips)
{
    return qRound(twips / 15.0);
}

} // namespace

// Each slot builds its own FormWorld, so no state is carried between tests except the help
// windows, which cleanup closes.
class TestAppInfoForm : public QObject {
    Q_OBJECT
private slots:
    // Test mode sends the standard writable locations to test folders, so the window's start-up
    // never touches the real user's documents or settings.
    void initTestCase() { QStandardPaths::setTestModeEnabled(true); }
    // Runs after every test, so the next test starts with no help windows open;
    // linkLabelsAndContentsOpenHelpTopics counts open windows and would see leftovers otherwise.
    void cleanup() { myHelp::closeAllHelpWindows(); }

    void controlsCarryTheirCaptionsAndTips_data();
    void controlsCarryTheirCaptionsAndTips();
    void windowTabsMenusAndToolbar();
    void linkLabelsAreBlueUnderlinedHands();

    void startUpWithoutCommandLineIsANewProject();
    void startUpOpensTheCommandLineProject_data();
    void startUpOpensTheCommandLineProject();
    void startUpOnAnUnreadableFileStartsEmpty();

    void nextOnStepOneShowsOneCombinedBox();
    void nextOnStepsTwoAndThreeCheckTheirField();
    void nextAndBackMoveBetweenSteps();
    void tabHeadersMoveFreelyAndSetMarks();
    void leavingStepTwoMarksByQuestionCount();

    void keyFiltersRefuseAndExplain_data();
    void keyFiltersRefuseAndExplain();
    void everyHeaderEditMarksTheProjectChanged();

    void layoutFollowsOnlyAtOrAboveDesignSize();

    void linkLabelsAndContentsOpenHelpTopics();
    void aboutBoxRunsThroughTheDialogRunner();
};

// One row per control: its object name, the visible caption and the tool tip; a picture button has
// an empty caption and a named tip, and a plain label has both caption and tip as given.
void TestAppInfoForm::controlsCarryTheirCaptionsAndTips_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("caption");
    QTest::addColumn<QString>("toolTip");
    // The tip defaults to an empty string, so a row without a tip asserts that the control has no
    // tool tip at all.
    auto row = [](const char* name, const char* caption, const char* tip = "") {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(caption) << QString::fromLatin1(tip);
    };
    row("Label1", "Preparing Your Tessaly");
    row("Label9", "We will first need some information about your Tessaly to uniquely identify it. ");
    row("lblFormName", "What would you like to name your Tessaly?");
    row("lblFormVesion", "If you'd like, enter an optional");
    row("lblFormDesc", "Enter an optional description for your Tessaly:");
    row("Label4", "Designing Your Questions");
    row("Label11", "You are now ready to design your Tessaly. Use the buttons on the left to");
    row("Label12", "questions.");
    row("Label5", "Your Questions");
    row("Label2", "Setting Up The Default Data Location");
    row("Label3",
        "After you've collected data with your Tessaly, you will be able to unload saved data back onto "
        "your PC, saving it into a CSV file.  A default location for this file needs to be specified.");
    row("Label6", "Which folder would you like the CSV file to be saved in on the PC?");
    row("Label7", "Finishing up your Tessaly");
    row("Label8",
        "Before your Tessaly can be generated, we will need to perform a final check for errors or missing "
        "information. Please press the Review button below to proceed with a");
    row("Label18", "(Double-click item to view error)");
    row("Label19", "Error Description");
    row("lblStepNum", "Step #");
    row("Label13", "need some information");
    row("lblLinkName", "name");
    row("lblLinkVersion", "version number:");
    row("Label14", "description");
    row("lblAdd", "add,");
    row("lblEdit", "edit,");
    row("lblDelete", "delete,");
    row("lblReorder", "reorder");
    row("Label10", "Question Preview");
    row("Label15", "upload saved data");
    row("Label16", "CSV file.");
    row("Label17", "final review.");
    row("lblErrorList", "Error List:");
    row("cmdUp", "", "Move Question Up");
    row("cmdDown", "", "Move Question Down");
    row("cmdAdd", "", "Add New Question");
    row("cmdDel", "", "Delete Question");
    row("cmdView", "", "Edit Question");
    row("cmdDuplic", "", "Duplicate Question");
    row("cmdBrowse", "Browse...");
    row("cmdReviewForm", "Review it!", "Review my Tessaly");
    row("cmdCreateForm", "Create it!", "Create Tessaly");
    // Every step page has its own Back and Next pair; the fourth page's names are spelled in lower
    // case, and the rows use them as they stand.
    for (const char* back : {"cmd1_Back", "cmd2_Back", "cmd3_Back", "cmd4_back"})
        row(back, "Back", "Go to previous step");
    for (const char* next : {"cmd1_Next", "cmd2_Next", "cmd3_Next", "cmd4_next"})
        row(next, "Next", "Go to next step");
}

void TestAppInfoForm::controlsCarryTheirCaptionsAndTips()
{
    QFETCH(QString, name);
    QFETCH(QString, caption);
    QFETCH(QString, toolTip);
    FormWorld world;
    QWidget* control = world.form->findChild<QWidget*>(name);
    QVERIFY2(control, qPrintable(name));
    // Only labels and push buttons have their caption compared; any other widget found by that
    // name is checked for its tool tip alone.
    if (auto* label = qobject_cast<QLabel*>(control))
        QCOMPARE(label->text(), caption);
    else if (auto* button = qobject_cast<QPushButton*>(control))
        QCOMPARE(QString(button->text()).remove(QRegularExpression(QStringLiteral("&(?=[^&])"))), caption);
    QCOMPARE(control->toolTip(), toolTip);
    // The if with an initialiser skips cmdReviewForm, the one push button in the rows that is
    // checked to carry text without a picture.
    if (auto* button = qobject_cast<QPushButton*>(control); button && name != QLatin1String("cmdReviewForm"))
        QVERIFY2(!button->icon().isNull(), "picture buttons show their picture");
}

void TestAppInfoForm::windowTabsMenusAndToolbar()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // The program's name after the project's (the caption's own tests are in test_app_info_form_caption).
    QVERIFY(form.windowTitle().endsWith(QStringLiteral(" \u2014 Tessaly Designer")));
    // The design size 790 by 576 is the threshold layoutFollowsOnlyAtOrAboveDesignSize builds on.
    QCOMPARE(form.size(), QSize(790, 576));
    QVERIFY(!form.windowIcon().isNull());

    auto* tabs = world.control<QTabWidget>("SSTab1");
    QVERIFY(tabs);
    QCOMPARE(tabs->count(), 4);
    const QStringList captions{"1:  Tessaly Info", "2: Tessaly Questions", "3: Tessaly Data", "4: Complete Tessaly"};
    for (int tab = 0; tab < 4; ++tab) {
        QCOMPARE(tabs->tabText(tab), captions[tab]);
        QVERIFY(!tabs->tabIcon(tab).isNull());
    }

    // The first step has no step before it and the last has none after, so exactly these two
    // buttons start disabled.
    QVERIFY(!world.control<QPushButton>("cmd1_Back")->isEnabled());
    QVERIFY(!world.control<QPushButton>("cmd4_next")->isEnabled());
    for (const char* enabled : {"cmd1_Next", "cmd2_Back", "cmd2_Next", "cmd3_Back", "cmd3_Next", "cmd4_back"})
        QVERIFY2(world.control<QPushButton>(enabled)->isEnabled(), enabled);

    // An empty QKeySequence in a row means the item must have no shortcut.
    struct MenuItem {
        const char* name;
        const char* caption;
        QKeySequence shortcut;
    };
    const MenuItem items[] = {
        {"mnuFileNew", "&New", QKeySequence(QStringLiteral("Ctrl+N"))},
        {"mnuFileOpen", "&Open", QKeySequence(QStringLiteral("Ctrl+O"))},
        {"mnuFileSave", "&Save", QKeySequence(QStringLiteral("Ctrl+S"))},
        {"mnuFileSaveAS", "Save &As...", QKeySequence(QStringLiteral("Ctrl+A"))},
        {"mnuFileExit", "E&xit", QKeySequence()},
        {"mnuContents", "&Contents...", QKeySequence()},
        {"mnuTessaly_Designer", "&About Tessaly Designer", QKeySequence()},
    };
    for (const MenuItem& item : items) {
        auto* action = world.control<QAction>(item.name);
        QVERIFY2(action, item.name);
        QCOMPARE(action->text(), QString::fromLatin1(item.caption));
        QCOMPARE(action->shortcut(), item.shortcut);
    }
    // The File menu's order is read from object names, so the separators and the eight
    // recent-project slots must carry names too.
    const QList<QAction*> fileActions = ui(form).mnuFile->actions();
    QStringList order;
    for (QAction* action : fileActions)
        order.append(action->objectName());
    // The recent projects sit between Save As and Exit.
    QCOMPARE(order,
        QStringList({"mnuFileNew", "mnuFileOpen", "mnuFileBar1", "mnuFileSave", "mnuFileSaveAS", "mnuFileBar3",
            "mnuFileImport", "mnuFileExport", "mnuFileScreens", "mnuFilePhones", "mnuFileExportPdf", "mnuFileBarPrint",
            "mnuFilePrint", "mnuFileBarRecent", "mnuFileRecent_0", "mnuFileRecent_1", "mnuFileRecent_2",
            "mnuFileRecent_3", "mnuFileRecent_4", "mnuFileRecent_5", "mnuFileRecent_6", "mnuFileRecent_7",
            "mnuFileRecentClear", "mnuFileBar5", "mnuFileExit"}));
    QCOMPARE(ui(form).mnuFile->title(), QStringLiteral("&File"));
    QCOMPARE(ui(form).mnuHelp->title(), QStringLiteral("&Help"));

    // The toolbar buttons are placed in twips: lefts 120, 600 and 1080 become 8, 40 and 72 pixels,
    // the top 120 becomes 8, and the size 400 by 375 becomes 27 by 25.
    const QStringList tips{"New Project", "Save Project", "Open Project"};
    const int lefts[] = {120, 600, 1080};
    for (int index = 0; index < 3; ++index) {
        QToolButton* button = ui(form).cmdToolbar[static_cast<std::size_t>(index)];
        QCOMPARE(button->toolTip(), tips[index]);
        QCOMPARE(button->geometry(), QRect(px(lefts[index]), px(120), px(400), px(375)));
        QVERIFY(!button->icon().isNull());
    }

    // Column 2 must be wider than every other visible column and column 0 narrower than column 1;
    // column 5 must stay hidden.
    auto* grid = world.control<QTableView>("DataGrid1");
    // The grid shared out in the design's proportions as far as the font allows: the question
    // column the widest, Order the narrowest.
    for (int column : {0, 1, 3, 4})
        QVERIFY2(grid->columnWidth(2) > grid->columnWidth(column), qPrintable(QString::number(column)));
    QVERIFY(grid->columnWidth(0) < grid->columnWidth(1));
    QVERIFY(grid->isColumnHidden(5));
    QVERIFY(world.form->findChild<PreviewPanel*>(QStringLiteral("picPalm")));
}

void TestAppInfoForm::linkLabelsAreBlueUnderlinedHands()
{
    FormWorld world;
    const char* links[] = {"Label13", "lblLinkName", "lblLinkVersion", "Label14", "lblAdd", "lblEdit", "lblDelete",
        "lblReorder", "Label10", "Label15", "Label16", "Label17", "lblErrorList"};
    for (const char* name : links) {
        auto* label = world.control<QLabel>(name);
        QVERIFY2(label, name);
        QVERIFY(label->font().underline());
        QCOMPARE(label->palette().color(QPalette::WindowText), QColor(Qt::blue));
        // Qt::BitmapCursor is the shape Qt reports for a cursor made from a pixmap rather than one
        // of its standard shapes.
        QCOMPARE(label->cursor().shape(), Qt::BitmapCursor);
    }
}

void TestAppInfoForm::startUpWithoutCommandLineIsANewProject()
{
    FormWorld world;
    DesignerState& state = world.state();
    Project& project = world.project();
    // With no project on the command line, start-up creates a "My Tessaly" folder under the
    // world's user documents folder and points documentsFolder at it.
    const QString myTessaly = QDir(world.userDocuments.path()).filePath(QStringLiteral("My Tessaly"));
    QVERIFY(QFileInfo(myTessaly).isDir());
    QCOMPARE(QDir::cleanPath(state.documentsFolder), QDir::cleanPath(myTessaly));
    // documentsFolder keeps a trailing separator, while the comparison above uses cleanPath so
    // that separator does not matter there.
    QVERIFY(state.documentsFolder.endsWith(QDir::separator()));
    QCOMPARE(project.MaxId, 1);
    // A new project holds a single empty title, not an empty list, and its MaxId starts at 1.
    QCOMPARE(project.TitleList, QStringList{QString()});
    QVERIFY(project.path().isEmpty());
    QVERIFY(!project.projectDirty());
    QVERIFY(state.formLoaded);
    // The states and countries lists are checked only for containing a semicolon.
    QVERIFY(state.statesList.contains(QStringLiteral(";")));
    QVERIFY(state.countriesList.contains(QStringLiteral(";")));
    QVERIFY(world.desktop.messages.isEmpty());
    QVERIFY(world.form->isVisible());
    QVERIFY(ui(world.form).SSTab1->isVisible());
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 0);
    QCOMPARE(world.form->helpFilePath(),
        QDir::toNativeSeparators(QDir(world.programFolder.path()).filePath(QStringLiteral("Tessaly_Help.html"))));
    for (int tab = 0; tab < 4; ++tab)
        QCOMPARE(world.form->stepMark(tab), appInfoForm::StepMark::Empty);
    // The name field receives focus only once the window has been activated.
    activate(world.form.get());
    QCOMPARE(QApplication::focusWidget(), ui(world.form).txtAppName);
}

// The command-line name is either bare, to be found in the program folder, or a full path into
// another folder.
void TestAppInfoForm::startUpOpensTheCommandLineProject_data()
{
    QTest::addColumn<bool>("bareName");
    QTest::newRow("bare name from the program folder") << true;
    QTest::newRow("path used as it is") << false;
}

void TestAppInfoForm::startUpOpensTheCommandLineProject()
{
    QFETCH(bool, bareName);
    QTemporaryDir elsewhere;
    // The program folder is the world's own, so the bare name is copied there before the window starts.
    FormWorld probe(QString(), false);
    const QString folder = bareName ? probe.programFolder.path() : elsewhere.path();
    // The fixture is copied under the name Form1.tsp into whichever folder the row chose.
    probe.copyFixture(QStringLiteral("Survey.tsp"), folder, QStringLiteral("Form1.tsp"));
    // The last context value is the command-line argument: the bare file name, or the full path
    // into the temporary folder.
    auto form = std::make_unique<appInfoForm>(AppInfoFormContext{probe.desktop.platform(), probe.dialogs,
        probe.programFolder.path(), probe.userDocuments.path(),
        bareName ? QStringLiteral("Form1.tsp") : QDir(folder).filePath(QStringLiteral("Form1.tsp"))});
    form->Form_Load();

    QVERIFY2(probe.desktop.messages.isEmpty(), "a good project reads without a box");
    // cleanPath on both sides removes differences in separators and redundant path parts, so only
    // the resolved location is compared.
    QCOMPARE(QDir::cleanPath(form->project().path()), QDir::cleanPath(QDir(folder).filePath("Form1.tsp")));
    QCOMPARE(ui(form).txtAppName->text(), QStringLiteral("CustomerSurvey"));
    QCOMPARE(ui(form).txtAppVersion->text(), QStringLiteral("1.0"));
    QCOMPARE(ui(form).txt3_appDir->text(), QStringLiteral("C:\\Tessaly\\Customer Survey"));
    // The fixture holds ten questions; the grid shows one row for each.
    QCOMPARE(form->questionStore().RecordCount(), 10);
    QCOMPARE(ui(form).DataGrid1->model()->rowCount(), 10);
    QVERIFY(ui(form).DataGrid1->isColumnHidden(5));
    QVERIFY(!form->project().projectDirty());
    // The silent review marked every step and listed nothing.
    for (int tab = 0; tab < 4; ++tab)
        QCOMPARE(form->stepMark(tab), appInfoForm::StepMark::Ticked);
    QCOMPARE(ui(form).lstError->count(), 0);
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(ui(form).SSTab1->currentIndex(), 0);
}

void TestAppInfoForm::startUpOnAnUnreadableFileStartsEmpty()
{
    // A bare name that does not exist resolves against the program folder; the single box shows
    // the native path, a reason and a second line after a CR LF pair.
    FormWorld world(QStringLiteral("Missing.tsp"));
    const QString missing
        = QDir::toNativeSeparators(QDir(world.programFolder.path()).filePath(QStringLiteral("Missing.tsp")));
    QCOMPARE(world.messageTexts(),
        QStringList{missing + QStringLiteral(": no such file\r\nThis file is not a valid TSP file.")});
    QVERIFY(world.project().path().isEmpty());
    QVERIFY(!world.project().projectDirty());
    QCOMPARE(world.store().RecordCount(), 0);
    // The silent review found an empty name, no questions and no folder: every mark stays empty.
    for (int tab = 0; tab < 4; ++tab)
        QCOMPARE(world.form->stepMark(tab), appInfoForm::StepMark::Empty);
    QVERIFY(!ui(world.form).cmdCreateForm->isEnabled());
}

void TestAppInfoForm::nextOnStepOneShowsOneCombinedBox()
{
    FormWorld world;
    // A 40-character version exceeds the 32-character limit and the name is empty, so both
    // problems are checked in one click.
    ui(world.form).txtAppVersion->setText(QString(40, QLatin1Char('v')));
    ui(world.form).cmd1_Next->click();
    QCOMPARE(world.desktop.messages.size(), 1);
    const MessageRequest& box = world.desktop.messages.first();
    // Both problems appear in one box, each line ending in a newline, the name's line first.
    QCOMPARE(box.text,
        QStringLiteral("Please enter a name for your Tessaly.\n"
                       "Please keep your Tessaly Version under 32 characters in length.\n"));
    QCOMPARE(box.icon, MessageIcon::Exclamation);
    QCOMPARE(box.buttons, MessageButtons::OK);
    QCOMPARE(box.title, QStringLiteral("Tessaly Designer"));
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 0);

    // Blanks around a good name are trimmed in the box, and the step moves on.
    world.desktop.clearRecords();
    ui(world.form).txtAppVersion->setText(QStringLiteral("1.0"));
    ui(world.form).txtAppName->setText(QStringLiteral("  Survey "));
    ui(world.form).cmd1_Next->click();
    QVERIFY(world.desktop.messages.isEmpty());
    // The trimmed name is written back into the field itself, not only used for the check.
    QCOMPARE(ui(world.form).txtAppName->text(), QStringLiteral("Survey"));
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 1);
    QCOMPARE(world.form->stepMark(0), appInfoForm::StepMark::Ticked);
}

void TestAppInfoForm::nextOnStepsTwoAndThreeCheckTheirField()
{
    FormWorld world;
    ui(world.form).SSTab1->setCurrentIndex(1);
    ui(world.form).cmd2_Next->click();
    QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("Your Tessaly requires a minimum of one question.")});
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 1);

    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    ui(world.form).cmd2_Next->click();
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 2);

    world.desktop.clearRecords();
    // The pipe character makes the directory name invalid, so the step stays on page 2.
    ui(world.form).txt3_appDir->setText(QStringLiteral("C:\\a|b"));
    ui(world.form).cmd3_Next->click();
    QCOMPARE(world.messageTexts(), QStringList{QStringLiteral("This is not a valid directory name.")});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 2);

    ui(world.form).txt3_appDir->setText(QStringLiteral(" D:\\Collected "));
    ui(world.form).cmd3_Next->click();
    // Leading and trailing blanks are removed from the folder the same way as from the name.
    QCOMPARE(ui(world.form).txt3_appDir->text(), QStringLiteral("D:\\Collected"));
    QCOMPARE(ui(world.form).SSTab1->currentIndex(), 3);
    QCOMPARE(world.form->stepMark(2), appInfoForm::StepMark::Ticked);
}

// Back moves one step down from each page and runs no check, even on an empty project.
void TestAppInfoForm::nextAndBackMoveBetweenSteps()
{
    FormWorld world;
    QTabWidget* tabs = ui(world.form).SSTab1;
    tabs->setCurrentIndex(3);
    ui(world.form).cmd4_back->click();
    QCOMPARE(tabs->currentIndex(), 2);
    ui(world.form).cmd3_Back->click();
    QCOMPARE(tabs->currentIndex(), 1);
    ui(world.form).cmd2_Back->click();
    QCOMPARE(tabs->currentIndex(), 0);
    QVERIFY2(world.desktop.messages.isEmpty(), "Back never checks");
}

// Choosing a tab directly skips every check and every message; marks change only when a step is
// left or reviewed.
void TestAppInfoForm::tabHeadersMoveFreelyAndSetMarks()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).SSTab1->setCurrentIndex(3);
    QCOMPARE(ui(form).SSTab1->currentIndex(), 3);
    QCOMPARE(form.stepMark(0), appInfoForm::StepMark::Empty);
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Empty);
    QVERIFY(!ui(form).cmdCreateForm->isEnabled());
    QVERIFY2(world.desktop.messages.isEmpty(), "tab headers never show check messages");

    // A good review enables Create; leaving step 4 and coming back keeps it while the project is
    // unchanged, and disables it again after a change.
    ui(form).txtAppName->setText(QStringLiteral("Survey"));
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    ui(form).txt3_appDir->setText(QStringLiteral("C:\\Data"));
    ui(form).cmdReviewForm->click();
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Ticked);
    ui(form).SSTab1->setCurrentIndex(0);
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Ticked);
    ui(form).SSTab1->setCurrentIndex(3);
    QVERIFY(ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Ticked);
    ui(form).SSTab1->setCurrentIndex(0);
    // A version edit dirties the reviewed project, so returning to step 4 clears its mark and
    // disables Create, while step 1, just left with a name, turns ticked.
    ui(form).txtAppVersion->setText(QStringLiteral("2"));
    ui(form).SSTab1->setCurrentIndex(3);
    QVERIFY(!ui(form).cmdCreateForm->isEnabled());
    QCOMPARE(form.stepMark(3), appInfoForm::StepMark::Empty);
    QCOMPARE(form.stepMark(0), appInfoForm::StepMark::Ticked);
}

// Leaving step 2 ticks it only when at least one question exists; with none, its mark stays empty.
void TestAppInfoForm::leavingStepTwoMarksByQuestionCount()
{
    FormWorld world;
    QTabWidget* tabs = ui(world.form).SSTab1;
    tabs->setCurrentIndex(1);
    tabs->setCurrentIndex(2);
    QCOMPARE(world.form->stepMark(1), appInfoForm::StepMark::Empty);
    world.addQuestion(QStringLiteral("Age"), QStringLiteral("Numeric"), QStringLiteral("Age"));
    tabs->setCurrentIndex(1);
    // Entering step 2 draws the current question.
    QCOMPARE(ui(world.form).picPalm->lblq_num->text(), QStringLiteral("1 of 1"));
    tabs->setCurrentIndex(2);
    QCOMPARE(world.form->stepMark(1), appInfoForm::StepMark::Ticked);
    QCOMPARE(world.form->stepMark(2), appInfoForm::StepMark::Empty);
}

void TestAppInfoForm::keyFiltersRefuseAndExplain_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    // Each row presses one key in one field and gives the exact text of the single box it must
    // raise.
    QTest::addColumn<QString>("message"); // empty: the key goes through
    // The name field refuses nine characters, all with this one message; the version and folder
    // fields refuse only the double quote.
    const QString fileName = QStringLiteral("\"\\/:*?<>|are not allowed for file name");
    const QString quotes = QStringLiteral("Double quotes are not allowed.");
    // The counter keeps row names unique, since the same field appears in several rows.
    int row = 0;
    auto add = [&row](const char* field, int key, int modifiers, const QString& message) {
        QTest::addRow("%s %d", field, row++) << QString::fromLatin1(field) << key << modifiers << message;
    };
    // Iterating the QByteArray gives its nine characters, not a terminating null, so nine
    // refused-key rows are made for the name.
    for (char c : QByteArray("\"*/:<>?\\|"))
        add("txtAppName", c, 0, fileName);
    add("txtAppName", 'a', 0, QString());
    add("txtAppName", ' ', 0, QString());
    add("txtAppVersion", '"', 0, quotes);
    // A slash passes in the version, a colon in the folder and a quote in the description: each
    // field refuses only its own set.
    add("txtAppVersion", '/', 0, QString());
    // Enter in the description goes on to the next step (test_app_info_form_keyboard).
    add("txtAppDesc", '"', 0, QString());
    add("txt3_appDir", '"', 0, quotes);
    add("txt3_appDir", ':', 0, QString());
}

void TestAppInfoForm::keyFiltersRefuseAndExplain()
{
    QFETCH(QString, field);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QString, message);
    FormWorld world;
    QWidget* box = world.form->findChild<QWidget*>(field);
    // txtAppName, txtAppVersion and txt3_appDir are read as line edits; any other field is read as
    // a plain-text edit.
    auto text = [box] {
        if (auto* line = qobject_cast<QLineEdit*>(box))
            return line->text();
        return qobject_cast<QPlainTextEdit*>(box)->toPlainText();
    };
    // ASCII keys go through the char overload, which also supplies the character as typed text;
    // other keys go through the Qt::Key overload.
    if (key < 128 && key != Qt::Key_Return)
        QTest::keyClick(box, static_cast<char>(key), Qt::KeyboardModifiers(modifiers));
    else
        QTest::keyClick(box, static_cast<Qt::Key>(key), Qt::KeyboardModifiers(modifiers));
    if (message.isEmpty()) {
        QVERIFY(world.desktop.messages.isEmpty());
        // Every field starts empty in a fresh world, so an accepted key must leave exactly one
        // character.
        QCOMPARE(text().size(), 1);
        return;
    }
    QCOMPARE(world.messageTexts(), QStringList{message});
    QCOMPARE(world.desktop.messages.first().icon, MessageIcon::Exclamation);
    QCOMPARE(world.desktop.messages.first().title, QStringLiteral("Tessaly Designer"));
    // A refused key must raise its box and leave the field empty, so the character is dropped
    // rather than inserted.
    QVERIFY2(text().isEmpty(), "a refused key inserts nothing");
}

void TestAppInfoForm::everyHeaderEditMarksTheProjectChanged()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    // The edits cover typing into all four header fields and a programmatic setText, which must
    // mark the project changed as well.
    const std::function<void()> edits[] = {
        [&] { QTest::keyClick(ui(form).txtAppName, 'x'); },
        [&] { QTest::keyClick(ui(form).txtAppVersion, '1'); },
        [&] { QTest::keyClick(ui(form).txtAppDesc, 'd'); },
        [&] { QTest::keyClick(ui(form).txt3_appDir, 'C'); },
        [&] { ui(form).txtAppName->setText(QStringLiteral("assigned")); },
    };
    for (const auto& edit : edits) {
        // Each edit starts from a clean project, so a dirty flag can come only from that edit.
        world.project().markClean();
        edit();
        QVERIFY(world.project().projectDirty());
    }
}

void TestAppInfoForm::layoutFollowsOnlyAtOrAboveDesignSize()
{
    FormWorld world;
    appInfoForm& form = *world.form;
    ui(form).SSTab1->setCurrentIndex(1);
    const QRect nextBefore = ui(form).cmd2_Next->geometry();
    const int questionBefore = ui(form).DataGrid1->columnWidth(2);
    const int gridBefore = ui(form).DataGrid1->width();

    // Below the design size nothing is moved or stretched; the layout keeps the design positions.
    form.resize(700, 500);
    QCOMPARE(ui(form).cmd2_Next->geometry(), nextBefore);
    QCOMPARE(ui(form).DataGrid1->width(), gridBefore);

    // At 100 by 60 pixels above the design size, buttons shift by exactly that excess, the grid
    // widens by 100, and the question column, column 2, takes the whole extra width.
    form.resize(790 + 100, 576 + 60);
    QCOMPARE(ui(form).cmd2_Next->x(), nextBefore.x() + 100);
    QCOMPARE(ui(form).cmd2_Next->y(), nextBefore.y() + 60);
    QCOMPARE(ui(form).DataGrid1->width(), gridBefore + 100);
    QCOMPARE(ui(form).DataGrid1->columnWidth(2), questionBefore + 100);
    // Next sits 2145 twips left of the tab control's right edge.
    QCOMPARE(ui(form).SSTab1->width() - ui(form).cmd2_Next->x(), px(2145));
    // Another step is placed when it is next selected.
    const QRect step1NextBefore = ui(form).cmd1_Next->geometry();
    ui(form).SSTab1->setCurrentIndex(0);
    QCOMPARE(ui(form).cmd1_Next->x(), step1NextBefore.x() + 100);
}

void TestAppInfoForm::linkLabelsAndContentsOpenHelpTopics()
{
    // The help file is copied into the program folder before Form_Load, which takes the help path
    // from the program folder as the start-up test shows.
    FormWorld world(QString(), false);
    QFile::copy(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("Tessaly_Help.html")),
        QDir(world.programFolder.path()).filePath(QStringLiteral("Tessaly_Help.html")));
    world.form->Form_Load();
    // Each label opens one help topic number; lblReorder and lblAdd share topic 5.
    const std::pair<const char*, int> links[]
        = {{"Label13", 1}, {"lblLinkName", 2}, {"lblLinkVersion", 3}, {"Label14", 4}, {"lblReorder", 5}, {"lblAdd", 5},
            {"Label10", 10}, {"Label15", 11}, {"Label16", 12}, {"Label17", 13}, {"lblErrorList", 14}};
    for (const auto& [name, context] : links) {
        auto* label = world.control<QLabel>(name);
        // The label's page is made current before the click, since labels on other pages are
        // hidden.
        ui(world.form).SSTab1->setCurrentWidget(label->parentWidget());
        QTest::mouseClick(label, Qt::LeftButton);
        const QList<HelpWindow*> windows = HelpWindow::openWindows();
        // Exactly one help window is open after each click, so a later link reuses that window
        // rather than opening another.
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first()->currentTopic(), context);
    }
    ui(world.form).mnuContents->trigger();
    // Contents opens topic 0 in the help window already open.
    QCOMPARE(HelpWindow::openWindows().first()->currentTopic(), 0);
    QVERIFY(world.desktop.messages.isEmpty());

    // Closing the window closes the help with it.
    world.form->close();
    // The help windows close through the event loop, so the check is retried until the list is
    // empty or it times out.
    QTRY_VERIFY(HelpWindow::openWindows().isEmpty());
}

void TestAppInfoForm::aboutBoxRunsThroughTheDialogRunner()
{
    FormWorld world;
    QString version;
    int runs = 0;
    // The handler replaces running the dialog: it counts runs, reads the version label and returns
    // Accepted without showing anything.
    world.dialogs.setHandler([&](QDialog& dialog) {
        ++runs;
        auto* about = qobject_cast<frmAbout*>(&dialog);
        if (about)
            version = about->lblVersion->text();
        return int(QDialog::Accepted);
    });
    ui(world.form).mnuTessaly_Designer->trigger();
    ui(world.form).mnuTessaly_Designer->trigger();
    // Two triggers give two runs, so the About box is run afresh each time the item is chosen.
    QCOMPARE(runs, 2);
    QCOMPARE(version, QStringLiteral("Version ") + frmAbout::programVersion());
}

QTEST_MAIN(TestAppInfoForm)
#include "test_app_info_form.moc"
