#pragma once

#include <QDialog>
#include <array>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

namespace tessaly {

struct DesignerState;
class FileDialogService;
class MessageService;

// The welcome dialog of a start without a project: a new form or an existing project file, and
// whether to ask again at the next start. The chosen file is handed back as `chosenPath`; the window
// opens it.
class fileOpenForm : public QDialog {
    Q_OBJECT
public:
    fileOpenForm(DesignerState& state, MessageService& messages, FileDialogService& files, QString programFolder,
        QWidget* parent = nullptr);

    // "New" or "Existing" once OK was pressed; empty when the dialog was closed some other way.
    QString openChoice;
    // The project file chosen in the dialog; empty when none is (or a new form was chosen after it).
    QString chosenPath;

    // Turns the dialog off for later starts.
    void saveShowOpenForm();

    QPushButton* const Command1;
    std::array<QRadioButton*, 2> Option1;
    QLineEdit* const txtFileName;
    QCheckBox* const chkShowThis;
    QLabel* const Label2;
    QLabel* const Label1;

private:
    void Option1_Click(int index);
    void Command1_Click();
    void chooseProjectFile();
    void selectNewForm();

    DesignerState& m_state;
    MessageService& m_messages;
    FileDialogService& m_files;
    QString m_programFolder;
};

} // namespace tessaly
