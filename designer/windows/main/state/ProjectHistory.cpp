#include "main/state/ProjectHistory.h"

#include "widgets/CommandGuard.h"
#include "DesignerState.h"
#include "main/state/HeaderFields.h"
#include "main/state/ProjectStep.h"
#include "Resources.h"
#include "widgets/Twips.h"
#include "widgets/WindowShortcuts.h"

#include <QAction>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QScopeGuard>
#include <QScopedValueRollback>
#include <QToolButton>
#include <QUndoStack>

namespace tessaly {

namespace {

// Far more than anyone undoes; the bound keeps a long day's memory in check.
constexpr int historyLimit = 1000;

// Typing in one header box merges into one step; the boxes' merge ids follow each other.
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

void showStep(QAction* action, const QString& verb, const QString& step)
{
    const QString text = step.isEmpty() ? verb : verb + QLatin1Char(' ') + step;
    action->setText(text);
    action->setToolTip(withoutMnemonic(text));
}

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
        QAction* replacement = is(action, "edit-undo", "&Undo") ? undo
            : is(action, "edit-redo", "&Redo")                  ? redo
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

ProjectHistory::ProjectHistory(const DesignerState& state, QUndoStack& stack, Project project, HeaderFields& fields,
    MessageService& messages, QObject* parent)
    : QObject(parent)
    , m_state(state)
    , m_project(std::move(project))
    , m_fields(fields)
    , m_messages(messages)
    , m_stack(&stack)
{
    m_stack->setUndoLimit(historyLimit);
    connect(m_stack, &QUndoStack::indexChanged, this, &ProjectHistory::follow);
    connect(m_stack, &QUndoStack::cleanChanged, this, &ProjectHistory::follow);
    connect(&m_fields, &HeaderFields::edited, this, &ProjectHistory::boxEdited);
}

void ProjectHistory::buildControls(QMainWindow& window, QMenu* before, QWidget* toolbar, WindowShortcuts& keys)
{
    m_menu = new QMenu(QStringLiteral("&Edit"), &window);
    m_menu->setObjectName(QStringLiteral("mnuEdit"));
    window.menuBar()->insertMenu(before->menuAction(), m_menu);
    m_undo = m_menu->addAction(resourceBitmap(115), QStringLiteral("&Undo"));
    m_undo->setObjectName(QStringLiteral("mnuEditUndo"));
    m_undo->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Z));
    m_redo = m_menu->addAction(resourceBitmap(116), QStringLiteral("&Redo"));
    m_redo->setObjectName(QStringLiteral("mnuEditRedo"));
    m_redo->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    // Anywhere in this window, text boxes included; never in a dialog of its own. There is one
    // history, not one per box: also with nothing to undo, a box must not undo on its own.
    keys.add(m_undo, WindowShortcuts::WhenDisabled::KeepFromBoxes, QKeySequence::Undo);
    keys.add(m_redo, WindowShortcuts::WhenDisabled::KeepFromBoxes, QKeySequence::Redo);
    for (QAction* action : {m_undo, m_redo})
        action->setEnabled(false);

    showStep(m_undo, QStringLiteral("&Undo"), QString());
    showStep(m_redo, QStringLiteral("&Redo"), QString());
    connect(m_stack, &QUndoStack::canUndoChanged, m_undo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::canRedoChanged, m_redo, &QAction::setEnabled);
    connect(m_stack, &QUndoStack::undoTextChanged, this,
        [this](const QString& step) { showStep(m_undo, QStringLiteral("&Undo"), step); });
    connect(m_stack, &QUndoStack::redoTextChanged, this,
        [this](const QString& step) { showStep(m_redo, QStringLiteral("&Redo"), step); });
    connect(m_undo, &QAction::triggered, this, [this] { runGuarded(m_messages, [this] { m_stack->undo(); }); });
    connect(m_redo, &QAction::triggered, this, [this] { runGuarded(m_messages, [this] { m_stack->redo(); }); });

    // After the three file buttons, a little apart from them.
    m_undoButton = toolbarButton(toolbar, "cmdUndo", m_undo, 1680);
    m_redoButton = toolbarButton(toolbar, "cmdRedo", m_redo, 2160);

    for (QWidget* box : m_fields.boxes()) {
        box->setContextMenuPolicy(Qt::CustomContextMenu);
        connect(box, &QWidget::customContextMenuRequested, this,
            [this, box](const QPoint& position) { showBoxMenu(box, position, m_undo, m_redo); });
        if (auto* text = qobject_cast<QPlainTextEdit*>(box))
            text->setUndoRedoEnabled(false);
    }
}

void ProjectHistory::record(const QString& actionText, const std::function<void()>& change)
{
    if (m_recordingDepth > 0) {
        change(); // part of the step already being recorded
        return;
    }
    const ProjectState before = m_project.capture();
    ++m_recordingDepth;
    // Also a change that ends in an error is recorded, as far as it went.
    const auto recordIt = qScopeGuard([&] {
        --m_recordingDepth;
        try {
            push(actionText, before, m_project.capture());
        } catch (...) {}
    });
    change();
}

std::function<void()> ProjectHistory::recorder(const QString& actionText)
{
    auto last = std::make_shared<ProjectState>(m_project.capture());
    return [this, actionText, last] {
        ProjectState now = m_project.capture();
        push(actionText, *last, now);
        *last = std::move(now);
    };
}

void ProjectHistory::push(const QString& actionText, const ProjectState& before, const ProjectState& after, int mergeId)
{
    m_recordedHeader = after.header;
    if (before.sameProject(after))
        return;
    const auto restoreState = [this](const ProjectState& state, const ChangeSight& sight) { restore(state, sight); };
    m_stack->push(
        new ProjectStep(actionText, before, after, ChangePlace::between(before, after), mergeId, restoreState));
}

// Typing, pasting, or a check trimming the text: the box changed.
void ProjectHistory::boxEdited(int box)
{
    // Start-up fills the boxes before there is a history; a step being recorded or put back
    // takes the typing with it.
    if (!m_state.formLoaded || m_restoring || m_recordingDepth > 0)
        return;
    ProjectState before = m_project.capture();
    const ProjectState after = before;
    before.header = m_recordedHeader;
    push(typingText(box), before, after, typingMergeId + box);
}

void ProjectHistory::restore(const ProjectState& state, const ChangeSight& sight)
{
    const QScopedValueRollback restoring(m_restoring, true);
    m_project.restore(state, sight);
    m_recordedHeader = state.header;
}

void ProjectHistory::follow()
{
    emit changed();
}

void ProjectHistory::restart()
{
    m_stack->clear();
    m_recordedHeader = m_fields.header();
    follow();
}

void ProjectHistory::markUnsaved()
{
    m_stack->resetClean();
    follow();
}

} // namespace tessaly
