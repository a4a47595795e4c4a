#pragma once

#include <QDate>
#include <QDialog>
#include <QTime>

class QCalendarWidget;
class QTimeEdit;

namespace tessaly {

// The chooser a selector trigger opens: a month calendar for a date (`dlgChooseDate`, calendar
// `calChooseDate`) or hours and minutes for a time (`dlgChooseTime`, box `timChooseTime`), with
// OK and Cancel.
class DateTimeChooser : public QDialog {
    Q_OBJECT
public:
    enum class Kind { Date, Time };

    DateTimeChooser(Kind kind, const QDate& date, const QTime& time, QWidget* parent = nullptr);

    QDate date() const;
    QTime time() const;

private:
    QCalendarWidget* m_calendar = nullptr;
    QTimeEdit* m_time = nullptr;
};

} // namespace tessaly
