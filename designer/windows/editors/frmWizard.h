#pragma once

#include "Platform.h"
#include "help/myHelp.h"

#include <QDialog>
#include <QStringList>
#include <array>
#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QStackedWidget;

namespace tessaly {

class EditorKeyFilter;
class ItemListTools;
class clsDataSource;
struct DesignerState;

// The question wizard: five steps (type, title, column name, question text, list items) that end
// in one new question appended to the store, then offers to make another one in the same dialog.
// Nothing reaches the store before Finish.
class frmWizard : public QDialog {
    Q_OBJECT
public:
    // `openHelp` opens the topics of the link words and of Help, the topic of the step on display.
    frmWizard(clsDataSource& store, DesignerState& state, Platform platform, myHelp::HelpOpener openHelp,
        std::function<void()> refreshPreview, QWidget* parent = nullptr);
    ~frmWizard() override;

    // Sort `items` in place between the indexes `first` and `last` (inclusive), comparing UTF-16
    // code units, so that capitals come before small letters. They use no wizard state.
    static void QuickSortAscending(QStringList& items, qint32 first, qint32 last);
    static void QuickSortDecending(QStringList& items, qint32 first, qint32 last);

    int currentStep() const { return m_currentStep; }
    // The help topic (context number) that explains the step.
    static int helpContextOfStep(int step);
    bool sortedAscending() const;

    // Controls, named as the dialog's design names them.
    QStackedWidget* const stack;
    QWidget* const PictWizard1;
    QWidget* const PictWizard2;
    QWidget* const PictWizard3;
    QWidget* const PictWizard4;
    QWidget* const PictWizard5;
    QListWidget* lstWiz1_1 = nullptr;
    QComboBox* cboWiz2_1 = nullptr;
    QLineEdit* txtWiz5_1 = nullptr;
    QLineEdit* txtWiz3_1 = nullptr;
    QListWidget* lstWiz4_1 = nullptr;
    QLabel* lblWiz4_1 = nullptr;
    QLabel* lblLkWzType = nullptr;
    QLabel* lblLkWzTitle = nullptr;
    QLabel* lblLkWzColumn = nullptr;
    QLabel* lblLkWzText = nullptr;
    std::array<QPushButton*, 5> cmdNav{}; // Help, Cancel, Back, Next, Finish
    QPushButton* cmdWiz4_Add = nullptr;
    QPushButton* cmdWiz4_Remove = nullptr;
    QPushButton* cmdWiz4_Up = nullptr;
    QPushButton* cmdWiz4_Down = nullptr;
    QPushButton* cmd_sort = nullptr;
    QPushButton* cmd_Clear = nullptr;
    QPushButton* cmd_AddState = nullptr;
    QPushButton* cmd_AddCountry = nullptr;

signals:
    // A Finish has stored its question and items, recorded the title, marked the project changed
    // and redrawn the preview. Fires once per stored question.
    void questionStored();

private:
    // Construction (frmWizard_build.cpp)
    void buildPanels();
    void buildStep1();
    void buildStep2();
    void buildStep3();
    void buildStep4();
    void buildStep5();
    void buildNavigation();
    QLabel* makeText(QWidget* panel, const QString& caption, int top);
    QLabel* makeLink(QWidget* panel, const char* name, const QString& caption, QLabel* text, int helpContext);
    void setLinkCursors();
    void orderTabs();

    // Steps (frmWizard.cpp)
    void Form_Load();
    void showWizardStep();
    void cmdNav_Click(int index);
    void goBack();
    void goNext();
    void finish();
    bool stepPasses();
    bool questionPasses(const QString& emptyMessage);
    bool itemsPass();
    void storeQuestion();
    void recordTitle(const QString& title);
    void startAnotherQuestion();
    QString selectedType() const;
    void refuse(const QString& text, QWidget* focus);
    void showHelp(int context);
    void updateDefaultButton();
    void runCommand(const std::function<void()>& command);

    clsDataSource& m_store;
    DesignerState& m_state;
    Platform m_platform;
    myHelp::HelpOpener m_openHelp;
    std::function<void()> m_refreshPreview;
    EditorKeyFilter* m_keyFilter = nullptr;
    ItemListTools* m_itemTools = nullptr;
    QList<QLabel*> m_linkLabels;
    int m_currentStep = 1;
};

} // namespace tessaly
