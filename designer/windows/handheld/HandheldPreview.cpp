/*
 * Manages the step-2 preview's choice between the type picture and a HandheldView, together with
 * the zoom box and a note shown when the view draws smaller than the chosen zoom. PreviewChoice
 * holds the remembered choice and zoom, and m_shown mirrors its choice. refresh stores the current
 * question and marks the view as behind, and showChosen makes the view when needed and catches it
 * up once it is visible. The owner calls wantedWidth to size the column, then place, which puts
 * the choice at the bottom and the view above it through placeView.
 */
#include "handheld/HandheldPreview.h"

#include "handheld/CurrentQuestion.h"
#include "handheld/HandheldView.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QLabel>
#include <QRadioButton>

namespace tessaly {

namespace {

constexpr int choiceGap = 4; // between the view and the choice below it

QRadioButton* makeChoiceButton(QWidget* parent, const char* name, const QString& text)
{
    auto* button = new QRadioButton(text, parent);
    button->setObjectName(QLatin1String(name));
    return button;
}

} // namespace

// The QObject is parented to the picture, so it is destroyed with it. m_choice and the view are
// children of the picture's parent page, so they are siblings of the picture.
HandheldPreview::HandheldPreview(QWidget& picture)
    : QObject(&picture)
    , m_picture(picture)
    , m_choice(new QWidget(picture.parentWidget()))
    , m_typePicture(makeChoiceButton(m_choice, "optTypePicture", QStringLiteral("Type picture")))
    , m_handheldView(makeChoiceButton(m_choice, "optHandheldView", QStringLiteral("Handheld view")))
    , m_zoom(new QComboBox(m_choice))
    , m_zoomShown(new QLabel(m_choice))
{
    m_choice->setObjectName(QStringLiteral("fraPreviewChoice"));
    auto* buttons = new QButtonGroup(m_choice);
    buttons->setExclusive(true);
    buttons->addButton(m_typePicture);
    buttons->addButton(m_handheldView);

    m_zoom->setObjectName(QStringLiteral("cboZoom"));
    // Each item's data holds its zoom number, so the activated handler reads the number instead of
    // parsing the text.
    for (int zoom = minZoom; zoom <= maxZoom; ++zoom)
        m_zoom->addItem(QStringLiteral("%1\u00d7").arg(zoom), zoom);
    auto* zoomLabel = new QLabel(QStringLiteral("&Zoom:"), m_choice);
    zoomLabel->setObjectName(QStringLiteral("lblZoom"));
    zoomLabel->setBuddy(m_zoom);

    // One choice a row, so that the texts fit the picture's width whatever the desktop's font.
    auto* layout = new QGridLayout(m_choice);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setHorizontalSpacing(4);
    layout->setVerticalSpacing(2);
    layout->addWidget(m_typePicture, 0, 0, 1, 3);
    layout->addWidget(m_handheldView, 1, 0, 1, 3);
    m_zoomShown->setObjectName(QStringLiteral("lblZoomShown"));
    m_zoomShown->hide();
    // The note starts hidden in row 3, below the zoom row. choiceHeight accounts for whether this
    // row is shown.
    layout->addWidget(m_zoomShown, 3, 0, 1, 3, Qt::AlignRight);
    layout->addWidget(zoomLabel, 2, 1, Qt::AlignRight);
    layout->addWidget(m_zoom, 2, 2);
    layout->setColumnStretch(0, 1);

    // Watches m_choice for its Show event, so a handheld view chosen while the page was hidden is
    // made and drawn when the page appears.
    m_choice->installEventFilter(this);
    connect(m_typePicture, &QRadioButton::clicked, this, [this] { choose(PreviewChoice::Shown::TypePicture); });
    connect(m_handheldView, &QRadioButton::clicked, this, [this] { choose(PreviewChoice::Shown::HandheldView); });
    connect(m_zoom, &QComboBox::activated, this, [this](int index) { chooseZoom(m_zoom->itemData(index).toInt()); });

    // An empty file name keeps the choice and zoom for this window only.
    useSettingsFile(QString());
}

void HandheldPreview::useSettingsFile(const QString& file)
{
    m_settings = PreviewChoice(file);
    m_shown = m_settings.shown();
    m_zoom->setCurrentIndex(m_zoom->findData(m_settings.zoom()));
    if (m_view)
        m_view->setZoom(m_settings.zoom());
    showChosen();
    emit wantedWidthChanged();
}

void HandheldPreview::refresh(clsDataSource& store)
{
    m_question = currentHandheldQuestion(store);
    m_item = -1;
    // Marked behind first and cleared only when the view actually draws. A hidden view is caught
    // up later by showChosen.
    m_viewBehind = true;
    // isVisibleTo(parent) counts the view as shown when it is not hidden within its page, even if
    // the page itself is off screen.
    if (m_view && m_view->isVisibleTo(m_view->parentWidget())) {
        m_view->showQuestion(m_question);
        m_viewBehind = false;
    }
}

void HandheldPreview::showItem(int item)
{
    m_item = item;
    // While the view is behind, the item is only remembered; showChosen applies it after drawing
    // the question.
    if (m_view && !m_viewBehind)
        m_view->showItem(item);
}

int HandheldPreview::wantedWidth(int room, int bottom) const
{
    if (m_shown != PreviewChoice::Shown::HandheldView)
        return m_picture.width();
    // Never narrower than the picture, so switching to the view cannot shrink the column below it.
    return std::max(m_picture.width(), HandheldView::sizeFor(fittingZoom(room, bottom)).width());
}

// Decided from the room the window gives, never from the view's own size: the view's size follows
// from the zoom, and a zoom taken from it would hold the column at whatever it had been.
int HandheldPreview::fittingZoom(int room, int bottom) const
{
    const int chosen = m_settings.zoom();
    // Steps down from the chosen zoom until both the width and the height above the choice fit,
    // falling back to minZoom. A zoom below the chosen one reserves the note's row, because the
    // note will then be shown and make the choice taller.
    for (int zoom = chosen; zoom > minZoom; --zoom) {
        const QSize needed = HandheldView::sizeFor(zoom);
        const int width = std::max(m_picture.width(), needed.width());
        const int viewBottom = bottom - choiceHeight(zoom < chosen) - choiceGap;
        if (width <= room && needed.height() <= std::max(m_picture.height(), viewBottom - m_picture.y()))
            return zoom;
    }
    return minZoom;
}

int HandheldPreview::choiceHeight(bool withNote) const
{
    // The note is one line (it fits the narrowest column): its row is a line of its font.
    const int noteRow
        = static_cast<QGridLayout*>(m_choice->layout())->verticalSpacing() + m_zoomShown->fontMetrics().height();
    // sizeHint leaves out the hidden note, so the note's row is first removed when it is visible,
    // giving the height without the note; it is then added back if `withNote` asks for it.
    int height = m_choice->sizeHint().height();
    if (!m_zoomShown->isHidden())
        height -= noteRow;
    return withNote ? height + noteRow : height;
}

void HandheldPreview::place(int left, int width, int bottom)
{
    m_bottom = bottom;
    m_width = width;
    m_picture.move(left, m_picture.y());
    const bool smaller
        = m_shown == PreviewChoice::Shown::HandheldView && fittingZoom(width, bottom) < m_settings.zoom();
    const int height = choiceHeight(smaller);
    m_choice->setGeometry(left, bottom - height, width, height);
    placeView();
}

void HandheldPreview::placeView()
{
    if (!m_view)
        return;
    // Before the first place call, m_bottom and m_width are -1, so the view falls back to the
    // picture's own bottom and width.
    const int bottom = m_bottom >= 0 ? m_choice->y() - choiceGap : m_picture.geometry().bottom() + 1;
    const int width = m_width >= 0 ? m_width : m_picture.width();
    m_view->setGeometry(m_picture.x(), m_picture.y(), width, std::max(m_picture.height(), bottom - m_picture.y()));
}

bool HandheldPreview::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_choice && event->type() == QEvent::Show)
        showChosen();
    return QObject::eventFilter(watched, event);
}

void HandheldPreview::choose(PreviewChoice::Shown shown)
{
    m_shown = shown;
    m_settings.setShown(shown);
    showChosen();
    emit wantedWidthChanged();
}

void HandheldPreview::chooseZoom(int zoom)
{
    m_settings.setZoom(zoom);
    if (m_view)
        m_view->setZoom(zoom);
    emit wantedWidthChanged();
    // Passes the view's shown zoom because the view may still be drawn below the newly chosen
    // zoom.
    showZoomDrawn(m_view ? m_view->shownZoom() : zoom);
}

// The view is made only when it would be seen: its page is on screen and the user chose it.
void HandheldPreview::showChosen()
{
    const bool handheld = m_shown == PreviewChoice::Shown::HandheldView;
    m_typePicture->setChecked(!handheld);
    m_handheldView->setChecked(handheld);
    m_zoom->setEnabled(handheld);

    // m_choice being visible stands for the page being on screen, so the view is made only where
    // it will be seen.
    if (handheld && !m_view && m_choice->isVisible()) {
        m_view = new HandheldView(m_picture.parentWidget());
        connect(m_view, &HandheldView::shownZoomChanged, this, &HandheldPreview::showZoomDrawn);
        m_view->setZoom(m_settings.zoom());
        placeView();
    }
    m_picture.setVisible(!handheld);
    showZoomDrawn(m_view ? m_view->shownZoom() : m_settings.zoom());
    if (m_view) {
        m_view->setVisible(handheld);
        // Draws the question that refresh stored while the view was hidden, then the remembered
        // item if there is one.
        if (handheld && m_viewBehind) {
            m_view->showQuestion(m_question);
            if (m_item >= 0)
                m_view->showItem(m_item);
            m_viewBehind = false;
        }
    }
}

void HandheldPreview::showZoomDrawn(int shownZoom)
{
    // Said beside the zoom box, where the user looks, as well as in the view's tool tip.
    const bool smaller = m_view && m_shown == PreviewChoice::Shown::HandheldView && shownZoom < m_settings.zoom();
    m_zoomShown->setText(smaller ? QStringLiteral("Shown at %1\u00d7 (no room)").arg(shownZoom) : QString());
    m_zoomShown->setToolTip(smaller
            ? QStringLiteral("The window has no room for %1\u00d7; make it larger to see it.").arg(m_settings.zoom())
            : QString());
    m_zoomShown->setVisible(smaller);
}

} // namespace tessaly
