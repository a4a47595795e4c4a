#pragma once

#include "Platform.h"
#include "help/myHelp.h"

#include <QDialog>

class QComboBox;
class QLabel;
class QLayout;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace tessaly {

class EditorKeyFilter;
class ItemListTools;
class clsDataSource;
struct DesignerState;

// "Question Properties": every field of the store's current question at once. OK checks them all,
// reports every fault in one box, and rewrites the question and its items; Cancel changes nothing.
class propertyForm : public QDialog {
    Q_OBJECT
public:
    // Help opens the dialog's topic through `openHelp`.
    propertyForm(clsDataSource& store, DesignerState& state, Platform platform, myHelp::HelpOpener openHelp,
        QWidget* parent = nullptr);

    // The help topic (context number) of the dialog.
    static constexpr int helpContext = 16;
    ~propertyForm() override;

    bool sortedAscending() const;

    // Controls, named as the dialog's design names them.
    QLabel* lblOrder = nullptr;
    QLineEdit* txtOrder = nullptr;
    QLabel* lblTitle = nullptr;
    QLineEdit* txtTitle = nullptr;
    QLabel* lblQuestion = nullptr;
    QPlainTextEdit* txtQuestion = nullptr;
    QLabel* lblType = nullptr;
    QComboBox* cboType = nullptr;
    QLabel* lblColumnName = nullptr;
    QLineEdit* txtColumnName = nullptr;
    QLabel* lblSelections = nullptr;
    QListWidget* lstSelection = nullptr;
    QPushButton* cmdNew = nullptr;
    QPushButton* cmdDelete = nullptr;
    QPushButton* cmdUp = nullptr;
    QPushButton* cmdDown = nullptr;
    QPushButton* cmd_sort = nullptr;
    QPushButton* cmd_Clear = nullptr;
    QPushButton* cmd_AddState = nullptr;
    QPushButton* cmd_AddCountry = nullptr;
    QPushButton* cmdOK = nullptr;
    QPushButton* cmdCancel = nullptr;
    QPushButton* cmdHelp = nullptr;

private:
    void buildControls();
    void createFields();
    void createItemButtons();
    void createClosingButtons();
    void layOutControls();
    QLayout* itemListLayout();
    void setUpKeyboard();
    void Form_Load();
    void showTypeControls();
    void fitHeight();
    void cmdOK_Click();
    QString faultsOfEntries();
    void writeQuestion();
    QString selectedType() const;
    void runCommand(const std::function<void()>& command);

    clsDataSource& m_store;
    DesignerState& m_state;
    Platform m_platform;
    myHelp::HelpOpener m_openHelp;
    EditorKeyFilter* m_keyFilter = nullptr;
    ItemListTools* m_itemTools = nullptr;
    qint32 m_questionId = 0;
};

} // namespace tessaly
