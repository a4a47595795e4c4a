#pragma once

#include "QuestionEntries.h"
#include "help/myHelp.h"

#include <QDialog>

class QLabel;
class QPushButton;
class QTreeWidget;

namespace tessaly {

class MessageService;

// The questions of another project, each with a tick box, for Import Questions…. Import answers
// Accepted once the ticked questions fit into the room the open project has left; more ticked than
// that shows the limit and keeps the dialog open, so the user can untick some.
class frmImportQuestions : public QDialog {
    Q_OBJECT
public:
    // Help opens the dialog's topic through `openHelp`.
    frmImportQuestions(const QString& sourceName, QList<Question> questions, int roomLeft, MessageService& messages,
        myHelp::HelpOpener openHelp, QWidget* parent = nullptr);

    // The help topic (context number) of the dialog.
    static constexpr int helpContext = 17;

    // The ticked questions, in the order of the list.
    QList<Question> tickedQuestions() const;

    QLabel* const lblSource;
    QTreeWidget* const lstQuestions;
    QPushButton* const cmdSelectAll;
    QPushButton* const cmdSelectNone;
    QLabel* const lblTicked;
    QPushButton* const cmdImport;
    QPushButton* const cmdCancel;
    QPushButton* const cmdHelp;

private:
    void fillList();
    void tickAll(bool ticked);
    void updateTicked();
    void cmdImport_Click();
    int tickedCount() const;

    QList<Question> m_questions;
    int m_roomLeft;
    MessageService& m_messages;
    myHelp::HelpOpener m_openHelp;
};

} // namespace tessaly
