/*
 * Shows either a month calendar or a time box, chosen by Kind, above OK and Cancel. Only the
 * widget for that kind is created, so the other accessor returns a null QDate or QTime. The caller
 * reads date() or time() after the dialog is accepted.
 */
#include "handheld/DateTimeChooser.h"

#include <QCalendarWidget>
#include <QDialogButtonBox>
#include <QTimeEdit>
#include <QVBoxLayout>

namespace tessaly {

DateTimeChooser::DateTimeChooser(Kind kind, const QDate& date, const QTime& time, QWidget* parent) : QDialog(parent)
{
    auto* layout = new QVBoxLayout(this);
    if (kind == Kind::Date) {
        setObjectName(QStringLiteral("dlgChooseDate"));
        setWindowTitle(QStringLiteral("Set Date"));
        m_calendar = new QCalendarWidget(this);
        m_calendar->setObjectName(QStringLiteral("calChooseDate"));
        m_calendar->setGridVisible(true);
        // An invalid incoming date opens the calendar on today.
        m_calendar->setSelectedDate(date.isValid() ? date : QDate::currentDate());
        // A double-click or Enter on a day takes it, as a tap on the handheld's day does.
        connect(m_calendar, &QCalendarWidget::activated, this, &QDialog::accept);
        layout->addWidget(m_calendar);
    } else {
        setObjectName(QStringLiteral("dlgChooseTime"));
        setWindowTitle(QStringLiteral("Set Time"));
        m_time = new QTimeEdit(this);
        m_time->setObjectName(QStringLiteral("timChooseTime"));
        // Shows 12-hour time with AM/PM; the QTime that time() returns is unaffected by the
        // display format.
        m_time->setDisplayFormat(QStringLiteral("h:mm AP"));
        const QTime now = QTime::currentTime();
        // Drops the seconds from now because the box shows only hours and minutes; otherwise an
        // untouched default would carry hidden seconds.
        m_time->setTime(time.isValid() ? time : QTime(now.hour(), now.minute()));
        layout->addWidget(m_time);
    }
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

QDate DateTimeChooser::date() const
{
    return m_calendar ? m_calendar->selectedDate() : QDate();
}

QTime DateTimeChooser::time() const
{
    return m_time ? m_time->time() : QTime();
}

} // namespace tessaly
