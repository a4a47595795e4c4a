#pragma once

#include "FormPainter.h"
#include "FormSession.h"

#include <QImage>
#include <QWidget>

namespace tessaly {

// The handheld's screen in the Try the Form window (`tryScreen`): the session's current form drawn
// at a whole-number zoom, the mouse as the stylus and the keyboard as the handheld's keys and
// writing. Every change is announced, and a selector trigger asks for its chooser. It asks for the
// room of the zoom chosen and, given more (a maximised window), draws at the largest zoom that fits.
class TryFormScreen : public QWidget {
    Q_OBJECT
public:
    TryFormScreen(FormSession& session, int zoom, QWidget* parent = nullptr);

    // Draws the session's current form again.
    void refresh();
    const QImage& image() const { return m_image; }
    int zoom() const { return m_zoom; }
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

signals:
    void changed();
    void chooserWanted(tessaly::ChooserRequest request);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;

private:
    QPoint screenPoint(const QPointF& widgetPoint) const;
    QPoint screenOrigin() const;
    void after(const ChooserRequest& request = {});

    FormSession& m_session;
    FormPainter m_painter;
    QImage m_image;
    QImage m_shown; // m_image with the display's device pixel ratio
    const int m_chosenZoom;
    int m_zoom;
    bool m_penDown = false;
};

} // namespace tessaly
