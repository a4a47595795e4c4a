#pragma once

#include <QFrame>
#include <QPixmap>

class QLabel;
class QListWidget;

namespace tessaly {

class HandheldPreview;
class MessageService;
class clsDataSource;

// The mock-up of the handheld screen beside the question grid (`picPalm`): the type picture of the
// store's current question with its title, position and shortened text drawn over it, and for
// check-box questions the first items.
class PreviewPanel : public QFrame {
    Q_OBJECT
public:
    explicit PreviewPanel(MessageService& messages, QWidget* parent = nullptr);

    // Redraws from the store's current question (RefreshPreview), the handheld view too.
    void refresh(clsDataSource& store);

    // Puts the choice between this picture and the handheld view onto the picture's page.
    HandheldPreview& addHandheldChoice();
    // Null until addHandheldChoice.
    HandheldPreview* handheld() const { return m_handheld; }
    // The handheld view's zoom; 2 without the choice.
    int zoom() const;
    // Shows the handheld view with the given item of the current question in sight.
    void showInHandheldView(int item);

    // The type picture shown now; null when none is.
    const QPixmap& picture() const { return m_picture; }

    QLabel* const lblTitle;
    QLabel* const lblq_num;
    QLabel* const lblQuestion;
    QListWidget* const lstCheckBox;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void refreshPicture(clsDataSource& store);
    void clearPreview();
    void setTitleOpaque(bool opaque);
    void showItems(clsDataSource& store, qint32 questionId);

    MessageService& m_messages;
    QPixmap m_picture;
    HandheldPreview* m_handheld = nullptr;
};

} // namespace tessaly
