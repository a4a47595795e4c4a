#pragma once

#include "FormSession.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace tessaly {

class DialogRunner;
class TryFormScreen;

// Try the Form (`frmTryForm`): the project's questions run one after the other on the handheld's
// screen as the handheld runs them, and after the last one the record the answers make, under the
// column names. A window of its own beside the main window; it works on the questions as they were
// when it opened.
class TryFormWindow : public QWidget {
    Q_OBJECT
public:
    // The choosers of the selector triggers run through `dialogs`.
    TryFormWindow(const QList<HandheldQuestion>& questions, DialogRunner& dialogs, QWidget* parent = nullptr);

    FormSession& session() { return m_session; }
    TryFormScreen* screen() const { return m_screen; }

protected:
    // Esc closes the window where nothing inside took it (the screen takes it to close an open list).
    void keyPressEvent(QKeyEvent* event) override;

private:
    void showCurrent();
    void showRecord();
    void choose(ChooserRequest request);
    void restart();
    void backToLastQuestion();

    FormSession m_session;
    DialogRunner& m_dialogs;
    QStackedWidget* const m_pages;
    QLabel* const m_question;
    TryFormScreen* const m_screen;
    QTableWidget* const m_record;
    QLabel* const m_recordNote;
};

} // namespace tessaly
