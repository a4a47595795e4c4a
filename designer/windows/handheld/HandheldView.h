#pragma once

#include "FormPainter.h"
#include "HandheldForm.h"

#include <QImage>
#include <QScrollArea>

#include <optional>

class QLabel;

namespace tessaly {

// The current question's form as the handheld shows it (`handheldView`): compiled, decoded and drawn
// at a whole-number zoom with sharp pixels. The zoom chosen is the largest it draws at: where the area
// has no room for it, the view steps down to the largest zoom the area holds (1 at least, scrolled
// when even that does not fit) and says so in its tool tip and to whoever listens for shownZoomChanged.
// The picture has the display's device pixel ratio, so that each handheld pixel stays a sharp square
// of whole display pixels at 125 % and 150 % scaling too.
class HandheldView : public QScrollArea {
    Q_OBJECT
public:
    static constexpr int defaultZoom = 2;

    explicit HandheldView(QWidget* parent = nullptr);

    // Compiles and draws `question`'s form; none shows an empty area.
    void showQuestion(const std::optional<Question>& question);
    // Shows item `item` (0 is the first) of the question's items: the table scrolled to it or the list
    // open at it (stateShowingItem). -1, and every question shown anew, shows the form as it first appears.
    void showItem(int item);
    // Draws the form shown now again at `zoom` (kept within 1 to 4) without compiling it again.
    void setZoom(int zoom);
    int zoom() const { return m_zoom; }
    // The zoom the picture is drawn at now.
    int shownZoom() const { return m_shownZoom; }
    // The view's size that shows the whole screen at `zoom`.
    static QSize sizeFor(int zoom);

    // The picture shown now; null when there is none (no question, or its form could not be made).
    const QImage& image() const { return m_image; }
    // Why the current question's form could not be made; empty when it was.
    const QString& problem() const { return m_problem; }

    // The largest zoom, up to `zoom`, whose screen is at most `height` pixels tall.
    static int zoomForHeight(int zoom, int height);

signals:
    void shownZoomChanged(int shownZoom);

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    int fittingZoom() const;
    void draw();

    QLabel* const m_screen;
    FormPainter m_painter;
    std::optional<HandheldForm> m_form;
    FormState m_state;
    QImage m_image;
    QString m_problem;
    int m_zoom = defaultZoom;
    int m_shownZoom = defaultZoom;
};

} // namespace tessaly
