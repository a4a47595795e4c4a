/*
 * Draws the session's current form scaled by a whole-number zoom, and turns mouse and keyboard
 * input into session calls. Input handlers call the session and then after(), which redraws
 * through refresh(), emits changed() and, for a non-empty request, chooserWanted(). refresh()
 * paints the form with FormPainter, keeping a zoomed copy in m_image and a copy for the display's
 * pixel ratio in m_shown; paintEvent draws m_shown centred. screenOrigin() gives that centring to
 * both paintEvent and screenPoint(), so a mouse position maps back to a handheld pixel.
 */
#include "handheld/TryFormScreen.h"

#include <QKeyEvent>
#include <QPen>
#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace tessaly {

// m_zoom starts at the chosen zoom; resizeEvent may raise it but not below m_chosenZoom. Input
// methods are off so typed text arrives through keyPressEvent.
TryFormScreen::TryFormScreen(FormSession& session, int zoom, QWidget* parent)
    : QWidget(parent), m_session(session), m_chosenZoom(clampedZoom(zoom)), m_zoom(m_chosenZoom)
{
    setObjectName(QStringLiteral("tryScreen"));
    setFocusPolicy(Qt::StrongFocus);
    setAttribute(Qt::WA_InputMethodEnabled, false);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
    refresh();
}

// A frame of tryScreenRing pixels around the screen shows whether the keys go to it.
constexpr int tryScreenRing = 3;

// Both hints ask for the square screen at the chosen zoom plus the ring on each side.
QSize TryFormScreen::sizeHint() const
{
    return QSize(
        handheldScreenSize * m_chosenZoom + 2 * tryScreenRing, handheldScreenSize * m_chosenZoom + 2 * tryScreenRing);
}

QSize TryFormScreen::minimumSizeHint() const
{
    return QSize(
        handheldScreenSize * m_chosenZoom + 2 * tryScreenRing, handheldScreenSize * m_chosenZoom + 2 * tryScreenRing);
}

void TryFormScreen::resizeEvent(QResizeEvent*)
{
    // Picks the largest whole zoom whose square fits inside the ring, kept between the chosen zoom
    // and maxZoom. For example, with a screen size of 160 a 700 by 500 widget gives (500 - 6) /
    // 160 = 3.
    const int fits = (std::min(width(), height()) - 2 * tryScreenRing) / handheldScreenSize;
    const int zoom = std::clamp(fits, m_chosenZoom, maxZoom);
    // Only a changed zoom repaints the form image.
    if (zoom != m_zoom) {
        m_zoom = zoom;
        refresh();
    }
}

void TryFormScreen::focusInEvent(QFocusEvent* event)
{
    // Repainting lets paintEvent draw or drop the focus ring.
    QWidget::focusInEvent(event);
    update();
}

void TryFormScreen::focusOutEvent(QFocusEvent* event)
{
    QWidget::focusOutEvent(event);
    update();
}

void TryFormScreen::refresh()
{
    const HandheldForm* form = m_session.currentForm();
    // Without a current form, or when the painter returns a null image, both images stay null and
    // paintEvent shows the session's problem instead.
    const QImage screen = form ? m_painter.paint(form->form, form->content, m_session.currentState()) : QImage();
    m_image = screen.isNull() ? QImage() : FormPainter::zoomed(screen, m_zoom);
    m_shown = screen.isNull() ? QImage() : FormPainter::forDisplay(screen, m_zoom, devicePixelRatioF());
    update();
}

QPoint TryFormScreen::screenOrigin() const
{
    return QPoint((width() - handheldScreenSize * m_zoom) / 2, (height() - handheldScreenSize * m_zoom) / 2);
}

QPoint TryFormScreen::screenPoint(const QPointF& widgetPoint) const
{
    const QPointF inside = widgetPoint - QPointF(screenOrigin());
    // floor rather than truncation keeps points left of or above the screen negative: at zoom 3 an
    // x of -1 gives -1, not 0.
    return QPoint(int(std::floor(inside.x() / m_zoom)), int(std::floor(inside.y() / m_zoom)));
}

void TryFormScreen::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect screen(screenOrigin(), QSize(handheldScreenSize * m_zoom, handheldScreenSize * m_zoom));
    // The keys go to the screen while it has the focus: a ring in the highlight colour says so.
    if (hasFocus()) {
        QPen ring(palette().color(QPalette::Highlight), 2);
        painter.setPen(ring);
        // The ring sits 2 pixels outside the screen, inside the tryScreenRing margin that the size
        // hints reserve.
        painter.drawRect(QRectF(screen).adjusted(-2, -2, 2, 2));
    }
    // refresh sets m_image and m_shown together, so checking one tells about both.
    if (!m_image.isNull()) {
        painter.drawImage(screen.topLeft(), m_shown);
        return;
    }
    // A question whose form could not be made: the reason, where its form would be.
    painter.fillRect(screen, Qt::white);
    painter.drawRect(screen.adjusted(0, 0, -1, -1));
    painter.drawText(screen.adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
        m_session.currentProblem() + QStringLiteral("\n\nPage Down goes on to the next question."));
}

// The shared tail of the input handlers: redraw, tell the window, and ask for a chooser only when
// the session returned a request.
void TryFormScreen::after(const ChooserRequest& request)
{
    refresh();
    emit changed();
    if (request)
        emit chooserWanted(request);
}

void TryFormScreen::mousePressEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton)
        return;
    // m_penDown records that the press began here, so later moves and releases without it are
    // ignored.
    m_penDown = true;
    after(m_session.tap(screenPoint(event->position())));
}

void TryFormScreen::mouseMoveEvent(QMouseEvent* event)
{
    // A drag only redraws; changed() waits for the release, which lifts the pen and calls after().
    if (!m_penDown || !(event->buttons() & Qt::LeftButton))
        return;
    m_session.drag(screenPoint(event->position()));
    refresh();
}

void TryFormScreen::mouseReleaseEvent(QMouseEvent* event)
{
    if (event->button() != Qt::LeftButton || !m_penDown)
        return;
    m_penDown = false;
    m_session.lift();
    after();
}

void TryFormScreen::wheelEvent(QWheelEvent* event)
{
    // One notch is 120 units; turning away from the user gives negative lines, and less than a
    // notch gives 0 and is dropped.
    const int lines = -event->angleDelta().y() / 120;
    if (lines == 0)
        return;
    m_session.scroll(screenPoint(event->position()), lines);
    after();
}

void TryFormScreen::keyPressEvent(QKeyEvent* event)
{
    ChooserRequest request;
    switch (event->key()) {
    case Qt::Key_Up: request = m_session.press(HandheldKey::Up); break;
    case Qt::Key_Down: request = m_session.press(HandheldKey::Down); break;
    // Tab stays the window's, so that the keyboard reaches Start Over and Close.
    case Qt::Key_Left: request = m_session.press(HandheldKey::Left); break;
    case Qt::Key_Right: request = m_session.press(HandheldKey::Right); break;
    case Qt::Key_Return:
    case Qt::Key_Enter: request = m_session.press(HandheldKey::Enter); break;
    case Qt::Key_Backspace: request = m_session.press(HandheldKey::Backspace); break;
    case Qt::Key_Escape:
        // Escape goes to the session only while a list is open; otherwise it is ignored so that it
        // reaches the window.
        if (m_session.currentState().openListId == 0) {
            event->ignore();
            return;
        }
        m_session.press(HandheldKey::Escape);
        break;
    case Qt::Key_PageDown: m_session.next(); break;
    case Qt::Key_PageUp: m_session.previous(); break;
    // Space selects unless the focused field takes text, where it falls through and is written as
    // a space.
    case Qt::Key_Space:
        if (!m_session.focusTakesText()) {
            request = m_session.press(HandheldKey::Select);
            break;
        }
        [[fallthrough]];
    default:
        // Keys without text, and Ctrl or Alt combinations, are ignored so they can reach the
        // window as shortcuts.
        if (event->text().isEmpty() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
            event->ignore();
            return;
        }
        m_session.write(event->text());
        break;
    }
    after(request);
}

} // namespace tessaly
