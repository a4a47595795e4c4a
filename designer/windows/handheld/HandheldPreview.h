#pragma once

#include "HandheldForm.h"
#include "handheld/PreviewChoice.h"

#include <QObject>

#include <optional>

class QComboBox;
class QLabel;
class QRadioButton;
class QWidget;

namespace tessaly {

class HandheldView;
class clsDataSource;

// The choice of the step-2 preview between the type picture and the handheld view, and the view
// itself. The choice and the zoom sit under the preview's column (`fraPreviewChoice`); the view
// takes the column's place above them. The view is made the first time it is shown, so that a user
// who never looks at it pays nothing for it.
class HandheldPreview : public QObject {
    Q_OBJECT
public:
    // `picture` is the type picture; the choice and the view go onto its page.
    explicit HandheldPreview(QWidget& picture);

    // The user's settings file that remembers the choice and the zoom; empty keeps them for this window.
    void useSettingsFile(const QString& file);

    // Follows the store's current question: the view, when shown, draws it at once.
    void refresh(clsDataSource& store);

    // The column's width that shows what is chosen whole in at most `room` pixels of width, above
    // `bottom` (page pixels): the picture's, or the view's at the largest zoom up to the chosen one
    // that the room and the height above the choice hold. Neither depends on the column's width now.
    int wantedWidth(int room, int bottom) const;
    // Lays the column out at `left`, `width` wide, from the picture's top down to `bottom` (page pixels).
    void place(int left, int width, int bottom);

    // The zoom chosen for the handheld view, 1 to 4.
    int zoom() const { return m_settings.zoom(); }
    // Switches to the handheld view, as the user's choice would.
    void showHandheldView() { choose(PreviewChoice::Shown::HandheldView); }
    // Shows item `item` (0 is the first) of the current question in the view until the question is
    // refreshed (HandheldView::showItem).
    void showItem(int item);

    // Null until the handheld view is first shown.
    HandheldView* view() const { return m_view; }
    QWidget* choice() const { return m_choice; }

signals:
    // The choice or the zoom changed what the column wants.
    void wantedWidthChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void choose(PreviewChoice::Shown shown);
    void chooseZoom(int zoom);
    void showChosen();
    void placeView();
    void showZoomDrawn(int shownZoom);
    // The largest zoom up to the chosen one whose screen fits a column `room` pixels wide above `bottom`.
    int fittingZoom(int room, int bottom) const;
    // The choice's height with or without the note that a smaller zoom is drawn.
    int choiceHeight(bool withNote) const;

    QWidget& m_picture;
    QWidget* const m_choice;
    QRadioButton* const m_typePicture;
    QRadioButton* const m_handheldView;
    QComboBox* const m_zoom;
    QLabel* const m_zoomShown; // beside the zoom: the zoom drawn when the view has no room for the one chosen
    HandheldView* m_view = nullptr;
    PreviewChoice m_settings;
    PreviewChoice::Shown m_shown = PreviewChoice::Shown::TypePicture;
    std::optional<Question> m_question;
    bool m_viewBehind = true; // the view has not drawn the current question yet
    int m_item = -1;          // the item of the current question the view shows
    int m_bottom = -1;
    int m_width = -1;
};

} // namespace tessaly
