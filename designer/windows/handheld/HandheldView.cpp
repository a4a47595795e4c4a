/*
 * Shows a question's compiled handheld form in a scroll area, at the largest zoom up to m_zoom
 * that the area holds. showQuestion builds the form, showItem sets its state, and setZoom and
 * resizes redraw it. draw is the single path that picks the shown zoom, paints, and updates the
 * label, tool tip and image. When there is no form, the label shows the build error instead, which
 * is empty when there is no question.
 */
#include "handheld/HandheldView.h"

#include "widgets/PlainText.h"
#include "ScreenCanvas.h"

#include <QLabel>
#include <QPixmap>
#include <QResizeEvent>

#include <algorithm>

namespace tessaly {

namespace {

constexpr int reasonMargin = 4; // around a reason the form could not be made
constexpr int frameLine = 1;

} // namespace

HandheldView::HandheldView(QWidget* parent) : QScrollArea(parent), m_screen(plainTextLabel(new QLabel))
{
    setObjectName(QStringLiteral("handheldView"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(frameLine);
    setAlignment(Qt::AlignCenter);
    m_screen->setObjectName(QStringLiteral("handheldScreen"));
    m_screen->setAlignment(Qt::AlignCenter);
    m_screen->setWordWrap(true);
    setWidget(m_screen);
    setWidgetResizable(false);
}

void HandheldView::showQuestion(const std::optional<Question>& question)
{
    // Resets everything first, so no question or a failed build leaves no earlier form, state or
    // error behind.
    m_form.reset();
    m_state = FormState{};
    m_problem.clear();
    if (question) {
        HandheldFormResult built = buildHandheldForm(*question);
        if (built.ok)
            m_form = std::move(built.form);
        else
            m_problem = built.error;
    }
    draw();
}

void HandheldView::showItem(int item)
{
    // Without a form there is nothing to open at, so the state returns to its default.
    m_state = m_form ? stateShowingItem(*m_form, item) : FormState{};
    draw();
}

void HandheldView::setZoom(int zoom)
{
    // Skips the redraw when the clamped zoom is unchanged.
    zoom = clampedZoom(zoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    draw();
}

QSize HandheldView::sizeFor(int zoom)
{
    const int frame = 2 * frameLine;
    return {handheldScreenSize * zoom + frame, handheldScreenSize * zoom + frame};
}

void HandheldView::resizeEvent(QResizeEvent* event)
{
    QScrollArea::resizeEvent(event);
    // Redraws only when the fitting zoom changes, or when text is shown, because the text must
    // rewrap to the new width.
    if (fittingZoom() != m_shownZoom || !m_form)
        draw();
}

int HandheldView::fittingZoom() const
{
    for (int zoom = m_zoom; zoom > minZoom; --zoom) {
        const QSize needed = sizeFor(zoom);
        if (needed.width() <= width() && needed.height() <= height())
            return zoom;
    }
    return minZoom;
}

int HandheldView::zoomForHeight(int zoom, int height)
{
    for (; zoom > minZoom; --zoom)
        if (sizeFor(zoom).height() <= height)
            return zoom;
    return minZoom;
}

void HandheldView::draw()
{
    const int before = m_shownZoom;
    m_shownZoom = fittingZoom();
    if (m_shownZoom != before)
        emit shownZoomChanged(m_shownZoom);
    setToolTip(m_shownZoom < m_zoom
            ? QStringLiteral("Shown at %1\u00d7: the window has no room for %2\u00d7.").arg(m_shownZoom).arg(m_zoom)
            : QString());
    if (m_form) {
        const QImage screen = m_painter.paint(m_form->form, m_form->content, m_state);
        // m_image keeps the picture zoomed in handheld pixels; the label gets a separate copy
        // scaled for the display's device pixel ratio.
        m_image = FormPainter::zoomed(screen, m_shownZoom);
        m_screen->setMargin(0);
        m_screen->setMinimumWidth(0);
        m_screen->setMaximumWidth(QWIDGETSIZE_MAX);
        m_screen->setPixmap(QPixmap::fromImage(FormPainter::forDisplay(screen, m_shownZoom, devicePixelRatioF())));
    } else {
        m_image = QImage();
        m_screen->setMargin(reasonMargin);
        m_screen->setText(m_problem);
        // A reason wraps inside the visible area instead of widening it.
        m_screen->setFixedWidth(std::max(0, viewport()->width()));
    }
    m_screen->adjustSize();
}

} // namespace tessaly
