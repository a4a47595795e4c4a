#pragma once

#include "HandheldForm.h"

#include <QDate>
#include <QList>
#include <QPoint>
#include <QString>
#include <QTime>

#include <map>
#include <optional>
#include <vector>

namespace tessaly {

// The keys of the handheld a user presses on the desktop: the five-way navigator and its centre,
// the back-space and line-feed strokes, and the key that closes an open list.
enum class HandheldKey { Up, Down, Left, Right, Select, Backspace, Enter, Escape };

// A selector trigger the user tapped: the window shows the chooser and hands the choice back.
struct ChooserRequest {
    enum class Kind { None, Date, Time };
    Kind kind = Kind::None;
    int triggerId = 0;
    explicit operator bool() const { return kind != Kind::None; }
};

// One question of the record: its column and the answer as the form sends it back.
struct RecordColumn {
    QString columnName;
    QString value;
};

// What the user has done on one question's form, with the choices behind the texts it shows.
struct QuestionPage {
    FormState state;
    std::map<int, QDate> dates;     // selector trigger → the chosen date
    std::map<int, QTime> times;     // selector trigger → the chosen time
    std::map<int, int> chosenItems; // pop-up trigger → the index of the chosen item in its list
};

// The whole form run as the handheld runs it: one page per question in order, Next and Prev
// between them, and after the last question the end, where the answers make one record. The
// screen points are handheld pixels of the 160 × 160 screen.
class FormSession {
public:
    explicit FormSession(const QList<Question>& questions);

    int questionCount() const { return int(m_questions.size()); }
    // 0 to questionCount(); questionCount() is the end, past the last question.
    int currentIndex() const { return m_current; }
    bool atEnd() const { return m_current >= questionCount(); }
    const Question& question(int index) const { return m_questions.at(size_t(index)).question; }

    // The current question's form; null at the end or when the form could not be made.
    const HandheldForm* currentForm() const;
    // Why the current question's form could not be made; empty when it was.
    QString currentProblem() const;
    // The current page; an empty one at the end.
    const QuestionPage& currentPage() const;
    const FormState& currentState() const { return currentPage().state; }

    // The form's own buttons. Next on the last question goes to the end; Prev at the end goes back.
    void next();
    void previous();
    // Clears the current question's answer; the form looks as it first did.
    void clear();
    // Back to the first question with every answer cleared.
    void restart();

    // The stylus touches the screen at `point`. A selector trigger asks for its chooser.
    ChooserRequest tap(QPoint point);
    // The stylus moves while down, and is lifted: a signature's line follows it, a scroll bar's car
    // is dragged, a button held down acts when the pen is lifted over it.
    void drag(QPoint point);
    void lift();

    ChooserRequest press(HandheldKey key);
    // Characters written into the field or Notes that has the focus, each kept or refused by the
    // field's rules. True when any was kept.
    bool write(const QString& text);
    // Whether the focus is on a field or a Notes area that takes writing.
    bool focusTakesText() const;
    // The wheel over the screen: scrolls an open list or the table under `point` by `lines`
    // (negative: towards the first item).
    void scroll(QPoint point, int lines);

    void chooseDate(int triggerId, const QDate& date);
    void chooseTime(int triggerId, const QTime& time);

    // What a button that does its work only on the handheld (the note button, Scan) would do
    // there, once after it was pressed; empty otherwise.
    QString takeNotice();

    // Every question's answer under its column name, in question order.
    std::vector<RecordColumn> record() const;

    // The texts the handheld shows for a chosen date and time.
    static QString dateText(const QDate& date);
    static QString timeText(const QTime& time);

private:
    struct Entry {
        Question question;
        std::optional<HandheldForm> form;
        QString problem;
        QuestionPage page;
    };

    Entry* currentEntry();
    const Entry* currentEntry() const;
    QuestionPage freshPage(size_t index) const;
    const palmrc::DecodedObject* object(int id) const;
    const palmrc::DecodedObject* objectAt(QPoint point) const;

    ChooserRequest activate(const palmrc::DecodedObject& o, QPoint point, bool byPen);
    void pressButton(int id);
    void toggleCheckbox(const palmrc::DecodedObject& o);
    void openList(int triggerId);
    void tapOpenList(QPoint point);
    void moveListSelection(int by);
    void chooseListItem(int index);
    void tapTable(const palmrc::DecodedObject& table, QPoint point);
    void tapScrollBar(const palmrc::DecodedObject& bar, QPoint point);
    // The keys in a check-box table: false when the cursor would leave its items.
    bool moveTableCursor(const palmrc::DecodedObject& table, int by);
    void tickTableCursor(const palmrc::DecodedObject& table);
    void dragCar(QPoint point);
    void endPen(); // forgets what the pen was doing, without acting
    void scrollTable(int tableId, int lines);
    void moveFocus(HandheldKey key);
    bool writeCharacter(QChar c);
    QString answerOf(const Entry& entry) const;

    std::vector<Entry> m_questions;
    int m_current = 0;
    QuestionPage m_endPage; // what the end shows: nothing
    // While the pen is down: the signature gadget it draws in, or the scroll bar whose car it drags.
    int m_drawingId = 0;
    int m_draggingBarId = 0;
    int m_dragOffset = 0; // from the car's top to the pen
    int m_pressedId = 0;  // the button the pen went down on
    QString m_notice;
};

} // namespace tessaly
