/*
 * Builds the welcome dialog with fixed positions and sizes, then wires its controls. The second
 * radio button opens a project-file chooser whose result fills the read-only path box and
 * `chosenPath`. The first button, or any cancelled or failed choice, goes back to a new form with
 * both cleared. OK records the choice in `openChoice`, writes the settings file when the check box
 * was cleared, and accepts.
 */
#include "startup/fileOpenForm.h"

#include "DesignerError.h"
#include "DesignerState.h"
#include "widgets/DialogLook.h"
#include "FileDialogService.h"
#include "MessageService.h"
#include "ProgramTitle.h"
#include "Resources.h"
#include "SettingsFile.h"
#include "widgets/Twips.h"

#include <QCheckBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace tessaly {

namespace {

// Sets a control's object name and hands the same pointer back, so each member can be created and
// named inside the initialiser list.
template <typename T>
T* named(T* control, const QString& name)
{
    control->setObjectName(name);
    return control;
}

} // namespace

fileOpenForm::fileOpenForm(
    DesignerState& state, MessageService& messages, FileDialogService& files, QString programFolder, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , Command1(named(new QPushButton(QStringLiteral("OK"), this), QStringLiteral("Command1")))
    , Option1{named(new QRadioButton(QStringLiteral("Create a new Tessaly"), this), QStringLiteral("Option1_0")),
          named(new QRadioButton(QStringLiteral("Open an existing Tessaly"), this), QStringLiteral("Option1_1"))}
    , txtFileName(named(new QLineEdit(this), QStringLiteral("txtFileName")))
    , chkShowThis(
          named(new QCheckBox(QStringLiteral("Show me this message next time"), this), QStringLiteral("chkShowThis")))
    , Label2(named(new QLabel(QStringLiteral("Get started in two ways: "), this), QStringLiteral("Label2")))
    , Label1(named(new QLabel(QStringLiteral("Welcome to Tessaly Designer!"), this), QStringLiteral("Label1")))
    , m_state(state)
    , m_messages(messages)
    , m_files(files)
    , m_programFolder(std::move(programFolder))
{
    setObjectName(QStringLiteral("fileOpenForm"));
    setWindowTitle(QStringLiteral("Welcome"));
    setWindowIcon(resourceIcon(101));
    setFont(classicFont(8.25));
    setFixedSize(twipsToPixels(6585), twipsToPixels(3990));

    placeTwips(Command1, 2880, 3360, 975, 315);
    Command1->setDefault(true);
    // The "Index" property numbers the buttons 0 and 1, the same index each button passes to
    // Option1_Click below.
    for (int index = 0; index < 2; ++index)
        Option1[static_cast<std::size_t>(index)]->setProperty("Index", index);
    placeTwips(Option1[0], 1560, 1440, 3375, 195);
    placeTwips(Option1[1], 1560, 1920, 3495, 195);
    // A new form is the starting choice, which matches the empty `chosenPath` of a freshly built
    // dialog.
    Option1[0]->setChecked(true);
    placeTwips(txtFileName, 1860, 2280, 3195, 285);
    // The path can only come from the file chooser; the box shows `chosenPath` with native
    // separators.
    txtFileName->setReadOnly(true);
    placeTwips(chkShowThis, 1560, 2760, 3255, 255);
    // Checked by default; only when the user clears it does OK turn the dialog off for later
    // starts.
    chkShowThis->setChecked(true);
    placeTwips(Label2, 480, 840, 3000, 350);
    Label2->setFont(classicFont(9.75));
    placeTwips(Label1, 480, 360, 4815, 350);
    Label1->setFont(classicFont(12, true));

    setTabOrder(Command1, Option1[0]);
    setTabOrder(Option1[0], Option1[1]);
    setTabOrder(Option1[1], txtFileName);
    setTabOrder(txtFileName, chkShowThis);
    Command1->setFocus();

    // `index` is captured by value so each button reports its own number. `clicked` fires even on
    // an already checked button, so pressing "Open an existing" again reopens the chooser.
    for (int index = 0; index < 2; ++index)
        connect(Option1[static_cast<std::size_t>(index)], &QRadioButton::clicked, this,
            [this, index] { Option1_Click(index); });
    connect(Command1, &QPushButton::clicked, this, &fileOpenForm::Command1_Click);

    centreOnScreen(*this);
}

void fileOpenForm::Option1_Click(int index)
{
    if (index == 0) {
        // A file chosen earlier is forgotten with the path box, so that a new form never takes
        // over its name and a later Save cannot overwrite it unasked.
        txtFileName->clear();
        chosenPath.clear();
        return;
    }
    // Any index other than 0 goes to the file chooser.
    chooseProjectFile();
}

void fileOpenForm::chooseProjectFile()
{
    try {
        FileDialogRequest request;
        request.title = QStringLiteral("Open");
        request.initialFolder = m_state.documentsFolder;
        request.filter = QStringLiteral("TSP Files (*.tsp)");
        const FileDialogResult chosen = m_files.openFile(request);
        // A cancel falls through to selectNewForm, just like an error, so the "existing" option
        // never stays checked without a chosen file.
        if (!chosen.cancelled) {
            chosenPath = chosen.path;
            txtFileName->setText(QDir::toNativeSeparators(chosen.path));
            return;
        }
    } catch (const DesignerError& error) {
        // The error is shown in a critical box, and the dialog then falls back to a new form.
        m_messages.inform(MessageIcon::Critical, programTitle, error.description());
    } catch (const std::exception& error) {
        m_messages.inform(MessageIcon::Critical, programTitle, QString::fromLocal8Bit(error.what()));
    }
    selectNewForm();
}

void fileOpenForm::selectNewForm()
{
    // setChecked does not emit `clicked`, so the handler is called directly to clear the path box
    // and `chosenPath`.
    Option1[0]->setChecked(true);
    Option1_Click(0);
}

void fileOpenForm::Command1_Click()
{
    // This is the only place `openChoice` is set; closing the dialog any other way leaves it
    // empty.
    openChoice = Option1[0]->isChecked() ? QStringLiteral("New") : QStringLiteral("Existing");
    // The setting is written before the dialog closes, and only when the box was cleared; a
    // checked box writes nothing.
    if (!chkShowThis->isChecked())
        saveShowOpenForm();
    accept();
}

void fileOpenForm::saveShowOpenForm()
{
    SettingsFile(m_programFolder).saveShowOpenForm(m_messages);
}

} // namespace tessaly
