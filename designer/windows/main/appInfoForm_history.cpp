#include "appInfoForm.h"

#include "ProjectStep.h"
#include "RecentProjects.h"
#include "RecoveryStore.h"
#include "Resources.h"
#include "appInfoForm_geometry.h"
#include "clsDataSource.h"

#include <QAction>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QTimer>
#include <QToolButton>
#include <QUndoStack>

// Undo and Redo: one history of the whole project, in the Edit menu and the toolbar.

namespace tessaly {

namespace {

// Far more than anyone undoes; the bound keeps a long day's memory in check.
constexpr int historyLimit = 1000;

// The header boxes, in the order of their merge ids: typing in one box merges into one step.
enum HeaderBox { NameBox, VersionBox, DescriptionBox, DataFolderBox };
constexpr int typingMergeId = 1000;

QString typingText(int box)
{
    static const char* const names[] = {"Name", "Version", "Description", "Data Folder"};
    return QStringLiteral("Typing in ") + QLatin1String(names[box]);
}

QString withoutMnemonic(QString text)
{
    return text.remove(QLatin1Char('&'));
}

// Takes Ctrl+Z and Ctrl+Y away from the text boxes it watches, so that they reach the window's
// Undo and Redo: there is one history, not one per box. Also when there is nothing to undo, the box
// must not undo on its own.
class HistoryKeys : public QObject {
public:
    HistoryKeys(QAction* undo, QAction* redo, QObject* parent) : QObject(parent), m_undo(undo), m_redo(redo) {}

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() == QEvent::ShortcutOverride || event->type() == QEvent::KeyPress) {
            if (isHistoryKey(*static_cast<QKeyEvent*>(event))) {
                if (event->type() == QEvent::ShortcutOverride)
                    event->ignore(); // the box does not claim the key: the window's shortcut gets it
                return true;
            }
        }
        return QObject::eventFilter(watched, event);
    }

private:
    bool isHistoryKey(const QKeyEvent& key) const
    {
        if (key.matches(QKeySequence::Undo) || key.matches(QKeySequence::Redo))
            return true;
        const QKeySequence pressed(key.keyCombination());
        return m_undo->shortcuts().contains(pressed) || m_redo->shortcuts().contains(pressed);
    }

    QAction* m_undo;
    QAction* m_redo;
};

// The box's own menu, with the window's Undo and Redo in place of the box's.
void showBoxMenu(QWidget* box, const QPoint& position, QAction* undo, QAction* redo)
{
    QMenu* menu = nullptr;
    if (auto* line = qobject_cast<QLineEdit*>(box))
        menu = line->createStandardContextMenu();
    else if (auto* text = qobject_cast<QPlainTextEdit*>(box))
        menu = text->createStandardContextMenu(position);
    if (!menu)
        return;
    // Qt names these actions in some widgets' menus; a line edit's are known by their words.
    const auto is = [](const QAction* action, const char* name, const char* words) {
        return action->objectName() == QLatin1String(name)
            || action->text().section(QLatin1Char('\t'), 0, 0) == QCoreApplication::translate("QLineEdit", words);
    };
    for (QAction* action : menu->actions()) {
        QAction* replacement = is(action, "edit-undo", "&Undo")   ? undo
                               : is(action, "edit-redo", "&Redo") ? redo
                                                                  : nullptr;
        if (replacement) {
            menu->insertAction(action, replacement);
            menu->removeAction(action);
            delete action;
        }
    }
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(box->mapToGlobal(position));
}

QToolButton* toolbarButton(QWidget* parent, const char* name, QAction* action, int leftTwips)
{
    auto* button = new QToolButton(parent);
    button->setObjectName(QLatin1String(name));
    button->setDefaultAction(action);
    button->setAutoRaise(true);
    button->setIconSize(QSize(16, 16));
    placeTwips(button, leftTwips, 120, 400, 375);
    return button;
}

} // namespace

// Made with the window: the history, the Edit menu and its toolbar buttons, the recent projects.
void appInfoForm::buildHistory()
{
    m_history = new QUndoStack(this);
    m_history->setUndoLimit(historyLimit);

    mnuEdit = new QMenu(QStringLiteral("&Edit"), this);
    mnuEdit->setObjectName(QStringLiteral("mnuEdit"));
    menuBar()->insertMenu(mnuHelp->menuAction(), mnuEdit);
    mnuEditUndo = mnuEdit->addAction(resourceBitmap(115), QStringLiteral("&Undo"));
    mnuEditUndo->setObjectName(QStringLiteral("mnuEditUndo"));
    mnuEditUndo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    mnuEditRedo = mnuEdit->addAction(resourceBitmap(116), QStringLiteral("&Redo"));
    mnuEditRedo->setObjectName(QStringLiteral("mnuEditRedo"));
    mnuEditRedo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    for (QAction* action : {mnuEditUndo, mnuEditRedo}) {
        // Anywhere in this window, text boxes included; never in a dialog of its own.
        action->setShortcutContext(Qt::WindowShortcut);
        action->setEnabled(false);
        addAction(action);
    }

    const auto showStep = [](QAction* action, const QString& verb, const QString& step) {
        const QString text = step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
        action->setText(text);
        action->setToolTip(withoutMnemonic(text));
    };
    showStep(mnuEditUndo, QStringLiteral("&Undo"), QString());
    showStep(mnuEditRedo, QStringLiteral("&Redo"), QString());
    connect(m_history, &QUndoStack::canUndoChanged, mnuEditUndo, &QAction::setEnabled);
    connect(m_history, &QUndoStack::canRedoChanged, mnuEditRedo, &QAction::setEnabled);
    connect(m_history, &QUndoStack::undoTextChanged, this,
            [this, showStep](const QString& step) { showStep(mnuEditUndo, QStringLiteral("&Undo"), step); });
    connect(m_history, &QUndoStack::redoTextChanged, this,
            [this, showStep](const QString& step) { showStep(mnuEditRedo, QStringLiteral("&Redo"), step); });
    connect(mnuEditUndo, &QAction::triggered, this, [this] { runCommand([this] { m_history->undo(); }); });
    connect(mnuEditRedo, &QAction::triggered, this, [this] { runCommand([this] { m_history->redo(); }); });
    connect(m_history, &QUndoStack::indexChanged, this, &appInfoForm::followHistory);
    connect(m_history, &QUndoStack::cleanChanged, this, &appInfoForm::followHistory);

    // After the three file buttons, a little apart from them.
    cmdUndo = toolbarButton(centralWidget(), "cmdUndo", mnuEditUndo, 1680);
    cmdRedo = toolbarButton(centralWidget(), "cmdRedo", mnuEditRedo, 2160);

    auto* keys = new HistoryKeys(mnuEditUndo, mnuEditRedo, this);
    for (QWidget* box : std::initializer_list<QWidget*>{txtAppName, txtAppVersion, txtAppDesc, txt3_appDir}) {
        box->installEventFilter(keys);
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
                [this, box](const QPoint& position) { showBoxMenu(box, position, mnuEditUndo, mnuEditRedo); });
    }
    txtAppDesc->setUndoRedoEnabled(false);
    connect(txtAppName, &QLineEdit::textChanged, this, [this] { headerBoxEdited(NameBox); });
    connect(txtAppVersion, &QLineEdit::textChanged, this, [this] { headerBoxEdited(VersionBox); });
    connect(txtAppDesc, &QPlainTextEdit::textChanged, this, [this] { headerBoxEdited(DescriptionBox); });
    connect(txt3_appDir, &QLineEdit::textChanged, this, [this] { headerBoxEdited(DataFolderBox); });

    m_recoveryTimer = new QTimer(this);
    m_recoveryTimer->setSingleShot(true);
    m_recoveryTimer->setInterval(std::chrono::seconds(30));
    connect(m_recoveryTimer, &QTimer::timeout, this, [this] { runCommand([this] { writeRecoveryCopy(); }); });
    m_recent = std::make_unique<RecentProjects>(QString());
    buildRecentProjects();
}

ProjectState appInfoForm::projectState() const
{
    ProjectState state;
    state.store = m_questionStore->snapshot();
    state.header = headerFromFields();
    state.currentRow = m_questionStore->Recordset().cursorRow();
    return state;
}

void appInfoForm::recordProjectChange(const QString& actionText, const std::function<void()>& change)
{
    if (m_recordingDepth > 0) {
        change(); // part of the step already being recorded
        return;
    }
    const ProjectState before = projectState();
    ++m_recordingDepth;
    // Also a change that ends in an error is recorded, as far as it went.
    const auto record = qScopeGuard([&] {
        --m_recordingDepth;
        try {
            pushProjectChange(actionText, before, projectState());
        } catch (...) {
        }
    });
    change();
}

void appInfoForm::pushProjectChange(const QString& actionText, const ProjectState& before, const ProjectState& after,
                                    int mergeId)
{
    m_recordedHeader = after.header;
    if (before.sameProject(after))
        return;
    m_history->push(new ProjectStep(actionText, before, after, mergeId,
                                    [this](const ProjectState& state) { restoreProjectState(state); }));
}

std::function<void()> appInfoForm::changeRecorder(const QString& actionText)
{
    auto last = std::make_shared<ProjectState>(projectState());
    return [this, actionText, last] {
        ProjectState now = projectState();
        pushProjectChange(actionText, *last, now);
        *last = std::move(now);
    };
}

// Typing, pasting, or a check trimming the text: the box changed.
void appInfoForm::headerBoxEdited(int box)
{
    // Start-up fills the boxes before there is a history; a step being recorded or put back
    // takes the typing with it.
    if (!m_state.formLoaded || m_restoringHistory || m_recordingDepth > 0)
        return;
    ProjectState before = projectState();
    const ProjectState after = before;
    before.header = m_recordedHeader;
    pushProjectChange(typingText(box), before, after, typingMergeId + box);
}

void appInfoForm::restoreProjectState(const ProjectState& state)
{
    const QScopedValueRollback restoring(m_restoringHistory, true);
    // The rows the grid passes through are not the user's clicks.
    m_state.gridClicked = false;
    m_questionStore->restore(state.store, state.currentRow);
    putHeaderIntoFields(state.header);
    m_recordedHeader = state.header;
    RefreshPreview();
}

// The history decides whether the window differs from the saved file.
void appInfoForm::followHistory()
{
    m_state.projectDirty = !m_history->isClean();
    scheduleRecoveryCopy();
}

void appInfoForm::clearHistory()
{
    m_history->clear();
    m_recordedHeader = headerFromFields();
    followHistory();
}

// New, Open and Restore begin a new history; the copy of the project that was there goes.
void appInfoForm::projectReplaced()
{
    clearHistory();
    if (m_recovery)
        m_recovery->removeCopy();
    if (!m_state.projectPath.isEmpty())
        m_recent->add(m_state.projectPath);
    refreshRecentProjects();
}

void appInfoForm::projectSaved()
{
    m_history->setClean();
    followHistory();
    if (m_recovery)
        m_recovery->removeCopy();
    m_recent->add(m_state.projectPath);
    refreshRecentProjects();
}

} // namespace tessaly
