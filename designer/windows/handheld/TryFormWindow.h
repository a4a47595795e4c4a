#pragma once

#include "FormSession.h"

#include <QWidget>

#include <optional>

class QLabel;
class QPushButton;
class QStackedWidget;
class QTableWidget;

namespace tessaly {

class DialogRunner;
class TryFormScreen;

// Try the Form (`frmTryForm`): the project's questions run one after the other on the handheld's
// screen as the handheld runs them, and after the last one the record the answers make, under the
// column names. A window of its own that stays above the main window. It runs the questions as they
// were when the run began; when the project changes meanwhile it says so, and Start Over runs them
// as they are now.
class TryFormWindow : public QWidget {
    Q_OBJECT
public:
    // The choosers of the selector triggers run through `dialogs`. The screen is drawn at `zoom` (1 to 4).
    TryFormWindow(const QList<Question>& questions, DialogRunner& dialogs, QWidget* parent = nullptr, int zoom = 2);

    // The project's questions as they are now.
    void projectChanged(const QList<Question>& questions);
    // Whether the project changed since the run began, so that Start Over takes its new questions.
    bool behindTheProject() const { return m_newQuestions.has_value(); }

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
    void showNotice();
    void restoreSize();

    QList<Question> m_questions;
    std::optional<QList<Question>> m_newQuestions;
    QSize m_sizeBeforeRecord; // the window's size before the record page widened it
    FormSession m_session;
    DialogRunner& m_dialogs;
    QStackedWidget* const m_pages;
    QLabel* const m_question;
    TryFormScreen* const m_screen;
    QTableWidget* const m_record;
    QLabel* const m_recordNote;
    QLabel* const m_changed;
    QLabel* const m_notice;
};

} // namespace tessaly
