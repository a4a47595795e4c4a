#include "HandheldView.h"

#include <QLabel>
#include <QPixmap>

#include <algorithm>

namespace tessaly {

HandheldView::HandheldView(QWidget* parent) : QScrollArea(parent), m_screen(new QLabel)
{
    setObjectName(QStringLiteral("handheldView"));
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAlignment(Qt::AlignCenter);
    m_screen->setObjectName(QStringLiteral("handheldScreen"));
    m_screen->setAlignment(Qt::AlignCenter);
    m_screen->setWordWrap(true);
    m_screen->setMargin(4);
    setWidget(m_screen);
    setWidgetResizable(false);
}

void HandheldView::showQuestion(const std::optional<HandheldQuestion>& question)
{
    m_form.reset();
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

void HandheldView::setZoom(int zoom)
{
    zoom = std::clamp(zoom, minZoom, maxZoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    draw();
}

void HandheldView::draw()
{
    if (m_form) {
        m_image = m_painter.paint(m_form->form, m_form->content, FormState{}, m_zoom);
        m_screen->setMinimumWidth(0);
        m_screen->setMaximumWidth(QWIDGETSIZE_MAX);
        m_screen->setPixmap(QPixmap::fromImage(m_image));
    } else {
        m_image = QImage();
        m_screen->setText(m_problem);
        // A reason wraps inside the visible area instead of widening it.
        m_screen->setFixedWidth(std::max(0, viewport()->width()));
    }
    m_screen->adjustSize();
}

} // namespace tessaly
