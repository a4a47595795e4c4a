/*
 * Builds a window of two stacked pages over Start Over and Close: a form page around a
 * TryFormScreen and a record page with a one-row table. The screen's changed() drives
 * showCurrent(), which turns to the record page once the session is at its end, and showNotice().
 * chooserWanted() is queued to choose(), which runs a date or time dialog and hands the answer to
 * the session. The session keeps running on m_questions: projectChanged() only stores newer
 * questions in m_newQuestions until restart() swaps them in. showRecord() may widen the window,
 * and restoreSize() gives the old size back.
 */
#include "handheld/TryFormWindow.h"

#include "handheld/DateTimeChooser.h"
#include "DialogRunner.h"
#include "widgets/PlainText.h"
#include "handheld/TryFormScreen.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStackedWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <utility>

namespace tessaly {

namespace {

// The record page's columns: at most this wide, a longer answer elided with its whole text in
// the cell's tool tip.
constexpr int widestRecordColumn = 220;

// Buttons take focus by Tab only and are never auto-default, so clicking one leaves the keyboard
// focus on the screen.
QPushButton* button(QWidget* parent, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QLatin1String(name));
    b->setAutoDefault(false);
    b->setFocusPolicy(Qt::TabFocus);
    return b;
}

} // namespace

// Members are built in declaration order, so m_session exists before m_screen takes a reference to
// it.
TryFormWindow::TryFormWindow(const QList<Question>& questions, DialogRunner& dialogs, QWidget* parent, int zoom)
    : QWidget(parent, Qt::Window)
    , m_questions(questions)
    , m_session(questions)
    , m_dialogs(dialogs)
    , m_pages(new QStackedWidget(this))
    , m_question(plainTextLabel(new QLabel(this)))
    , m_screen(new TryFormScreen(m_session, zoom, this))
    , m_record(new QTableWidget(this))
    , m_recordNote(new QLabel(this))
    , m_changed(new QLabel(this))
    , m_notice(new QLabel(this))
{
    setObjectName(QStringLiteral("frmTryForm"));
    setWindowTitle(QStringLiteral("Try the Form"));
    setAttribute(Qt::WA_DeleteOnClose);

    // The form page: which question, the screen, and how to use it.
    auto* formPage = new QWidget(m_pages);
    auto* formLayout = new QVBoxLayout(formPage);
    m_question->setObjectName(QStringLiteral("lblTryQuestion"));
    formLayout->addWidget(m_question);
    m_changed->setObjectName(QStringLiteral("lblTryChanged"));
    m_changed->setWordWrap(true);
    m_changed->setText(QStringLiteral("The project has changed since this run began. Start Over runs the "
                                      "questions as they are now."));
    // Hidden until projectChanged receives questions that differ from the running ones.
    m_changed->hide();
    auto* screenFrame = new QFrame(formPage);
    screenFrame->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    screenFrame->setLineWidth(2);
    auto* screenLayout = new QHBoxLayout(screenFrame);
    screenLayout->setContentsMargins(2, 2, 2, 2);
    // The screen, made with the window as parent, moves into the sunken frame so the frame's
    // 2-pixel margins surround it.
    m_screen->setParent(screenFrame);
    screenLayout->addWidget(m_screen);
    // Stretch 1 gives the frame any spare room, which lets the screen's resizeEvent raise the
    // zoom.
    formLayout->addWidget(screenFrame, 1);
    m_notice->setObjectName(QStringLiteral("lblTryNotice"));
    m_notice->setTextFormat(Qt::PlainText);
    m_notice->setWordWrap(true);
    m_notice->hide();
    formLayout->addWidget(m_notice);
    auto* hint = new QLabel(QStringLiteral("Click to tap, drag to sign, type to write. The arrow keys move the focus; "
                                           "Enter or Space selects."),
        formPage);
    hint->setObjectName(QStringLiteral("lblTryHint"));
    hint->setWordWrap(true);
    formLayout->addWidget(hint);
    m_pages->addWidget(formPage);

    // The record page: one row of answers under the column names.
    auto* recordPage = new QWidget(m_pages);
    auto* recordLayout = new QVBoxLayout(recordPage);
    auto* heading = new QLabel(QStringLiteral("The record this form sends back:"), recordPage);
    heading->setObjectName(QStringLiteral("lblTryRecord"));
    recordLayout->addWidget(heading);
    m_record->setObjectName(QStringLiteral("tblRecord"));
    m_record->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_record->setSelectionMode(QAbstractItemView::NoSelection);
    m_record->verticalHeader()->hide();
    m_record->setWordWrap(false);
    m_record->setTextElideMode(Qt::ElideRight);
    recordLayout->addWidget(m_record, 1);
    m_recordNote->setObjectName(QStringLiteral("lblTryRecordNote"));
    m_recordNote->setWordWrap(true);
    recordLayout->addWidget(m_recordNote);
    auto* recordButtons = new QHBoxLayout;
    QPushButton* back = button(recordPage, "cmdTryBack", QStringLiteral("< Back"));
    // With no questions there is nothing for Back to return to.
    back->setEnabled(m_session.questionCount() > 0);
    recordButtons->addWidget(back);
    recordButtons->addStretch(1);
    recordLayout->addLayout(recordButtons);
    m_pages->addWidget(recordPage);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_changed);
    layout->addWidget(m_pages, 1);
    auto* buttons = new QHBoxLayout;
    QPushButton* again = button(this, "cmdTryRestart", QStringLiteral("Start Over"));
    QPushButton* close = button(this, "cmdTryClose", QStringLiteral("Close"));
    buttons->addWidget(again);
    buttons->addStretch(1);
    buttons->addWidget(close);
    layout->addLayout(buttons);

    connect(m_screen, &TryFormScreen::changed, this, &TryFormWindow::showCurrent);
    connect(m_screen, &TryFormScreen::changed, this, &TryFormWindow::showNotice);
    // Queued, so the modal chooser runs only after the key or mouse handler that asked for it has
    // returned.
    connect(m_screen, &TryFormScreen::chooserWanted, this, &TryFormWindow::choose, Qt::QueuedConnection);
    connect(back, &QPushButton::clicked, this, &TryFormWindow::backToLastQuestion);
    connect(again, &QPushButton::clicked, this, &TryFormWindow::restart);
    connect(close, &QPushButton::clicked, this, &QWidget::close);

    showCurrent();
    m_screen->setFocus();
}

void TryFormWindow::showCurrent()
{
    if (m_session.atEnd()) {
        showRecord();
        return;
    }
    // Questions are numbered from 1 for the user, as in "Question 1 of 5".
    const Question& question = m_session.question(m_session.currentIndex());
    m_question->setText(QStringLiteral("Question %1 of %2: %3")
                            .arg(m_session.currentIndex() + 1)
                            .arg(m_session.questionCount())
                            .arg(question.columnName));
    m_pages->setCurrentIndex(0);
    // The question can change without screen input (Start Over, Back, a chosen date), so the
    // screen is redrawn here too.
    m_screen->refresh();
}

void TryFormWindow::showRecord()
{
    const std::vector<RecordColumn> record = m_session.record();
    m_record->clear();
    m_record->setColumnCount(int(record.size()));
    // With no columns the table gets no row, and the note below explains the empty record.
    m_record->setRowCount(record.empty() ? 0 : 1);
    QStringList names;
    for (int column = 0; column < int(record.size()); ++column) {
        names.append(record[size_t(column)].columnName);
        // One line a cell; the whole answer is in the tool tip.
        QString value = record[size_t(column)].value;
        // Line breaks become the return arrow so each answer stays on one line; replace changes
        // only the local copy.
        auto* item = new QTableWidgetItem(value.replace(QLatin1Char('\n'), QChar(0x21B5)));
        // The tool tip reads the untouched value, HTML-escaped in a pre-wrap paragraph so its line
        // breaks and spaces show and any markup shows as text.
        item->setToolTip(QStringLiteral("<p style=\"white-space:pre-wrap\">")
            + record[size_t(column)].value.toHtmlEscaped() + QStringLiteral("</p>"));
        m_record->setItem(0, column, item);
    }
    m_record->setHorizontalHeaderLabels(names);
    m_record->resizeColumnsToContents();
    for (int column = 0; column < m_record->columnCount(); ++column)
        m_record->setColumnWidth(column, std::min(m_record->columnWidth(column), widestRecordColumn));
    m_record->resizeRowsToContents();
    m_recordNote->setText(record.empty() ? QStringLiteral("This form has no questions, so it sends back nothing.")
                                         : QStringLiteral("Empty cells are questions left unanswered."));
    m_pages->setCurrentIndex(1);
    // The window grows to show the whole record where the screen has room for it.
    const int wanted = m_record->horizontalHeader()->length() + 2 * m_record->frameWidth()
        + (width() - m_record->viewport()->width()) + 2;
    const QScreen* display = QWidget::screen();
    // No resize without a screen, when the window is already wide enough, or while it is maximised
    // or full screen.
    if (!display || wanted <= width() || isMaximized() || isFullScreen())
        return;
    const QRect available = display->availableGeometry();
    // Only the first widening records the size, so the size from before the record page is the one
    // restored.
    if (!m_sizeBeforeRecord.isValid())
        m_sizeBeforeRecord = size();
    // At most nine tenths of the available width: 1728 on a 1920-pixel area.
    resize(std::min(wanted, available.width() * 9 / 10), height());
    // A right edge past the area moves the window left by the overhang, but not past the area's
    // left edge.
    const int overhang = frameGeometry().right() - available.right();
    if (overhang > 0)
        move(std::max(available.left(), x() - overhang), y());
}

void TryFormWindow::choose(ChooserRequest request)
{
    // A queued request can arrive after the run has reached the record; it is then dropped.
    if (m_session.atEnd())
        return;
    const QuestionPage& page = m_session.currentPage();
    const auto date = page.dates.find(request.triggerId);
    const auto time = page.times.find(request.triggerId);
    // The chooser opens on the trigger's earlier choice, or on a null date and time when there is
    // none.
    DateTimeChooser chooser(
        request.kind == ChooserRequest::Kind::Date ? DateTimeChooser::Kind::Date : DateTimeChooser::Kind::Time,
        date == page.dates.end() ? QDate() : date->second, time == page.times.end() ? QTime() : time->second, this);
    // A cancelled chooser leaves the answers as they were.
    if (m_dialogs.exec(chooser) != QDialog::Accepted)
        return;
    if (request.kind == ChooserRequest::Kind::Date)
        m_session.chooseDate(request.triggerId, chooser.date());
    else
        m_session.chooseTime(request.triggerId, chooser.time());
    showCurrent();
}

void TryFormWindow::restart()
{
    if (m_newQuestions) {
        // std::exchange takes the new questions and empties m_newQuestions in one step, so
        // behindTheProject() turns false.
        m_questions = *std::exchange(m_newQuestions, std::nullopt);
        // The session is assigned, not replaced, so the screen's reference to m_session stays
        // valid.
        m_session = FormSession(m_questions);
        m_changed->hide();
    } else {
        m_session.restart();
    }
    m_notice->hide();
    // The size is restored before showCurrent leaves the record page.
    restoreSize();
    showCurrent();
    m_screen->setFocus();
}

void TryFormWindow::backToLastQuestion()
{
    m_session.previous();
    restoreSize();
    showCurrent();
    m_screen->setFocus();
}

void TryFormWindow::restoreSize()
{
    // The record page widened the window; the questions get their size back.
    if (m_sizeBeforeRecord.isValid() && !isMaximized() && !isFullScreen())
        resize(m_sizeBeforeRecord);
    m_sizeBeforeRecord = QSize();
}

void TryFormWindow::projectChanged(const QList<Question>& questions)
{
    // The run goes on with the questions it began with, so that the answers given so far stay;
    // the window says that the project changed, and Start Over takes the new questions.
    if (questions == m_questions) {
        // Receiving the running questions again drops any pending ones, so an undone change also
        // hides the notice.
        m_newQuestions.reset();
        m_changed->hide();
        return;
    }
    m_newQuestions = questions;
    m_changed->show();
}

void TryFormWindow::showNotice()
{
    // Runs after every screen change; an empty notice hides the label.
    const QString notice = m_session.takeNotice();
    m_notice->setText(notice);
    m_notice->setVisible(!notice.isEmpty());
}

void TryFormWindow::keyPressEvent(QKeyEvent* event)
{
    // Only a plain Esc closes; with modifiers it goes on to QWidget.
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        close();
        return;
    }
    QWidget::keyPressEvent(event);
}

} // namespace tessaly
