#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace tessaly {

// The designer's help viewer: one help file, shown at a topic. Topics begin at the anchors
// "context-N" of the file; N is the context number the designer's windows ask for. Context 0 is
// the default topic, the beginning of the file. The window is not modal and deletes itself when
// closed.
//
// Help asked for from a dialog belongs to that dialog: a window of its own that the dialog's
// modality leaves usable and that stays above it. When the dialog closes, the help window stays
// open on its own.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFilePath, QWidget* owner = nullptr);

    const QString& helpFilePath() const { return m_helpFile; }

    // Shows the topic with this context number; an unknown number shows the default topic.
    void showTopic(int context);

    // The context number of the topic shown now (following links the user clicked), 0 for the
    // default topic, -1 while the help file cannot be read.
    int currentTopic() const;

    QTextBrowser* browser() const { return m_browser; }

    // The dialog the window belongs to, or none.
    QWidget* owner() const { return m_owner; }
    // Makes the window belong to `owner` (none: a window on its own), keeping it shown if it was.
    void belongTo(QWidget* owner);

    // The help windows open now, oldest first.
    static QList<HelpWindow*> openWindows();

    // Where a help window of `size` opens for a program window with the frame `owner`: beside it
    // on the right or else on the left where the screen's `available` area has room, otherwise
    // centred on it; always inside `available` as far as it fits.
    static QPoint placeBeside(const QRect& owner, const QSize& size, const QRect& available);

    // Where a help window of `size` opens so that it leaves the window with the frame `owner` in
    // sight: beside it, else below or above it; where none has room for the whole size, made smaller
    // (never below `smallest`) beside it on the side with more room, else below or above it. Only
    // where no side has that much room does it fall back to placeBeside. The frame returned lies
    // inside `available` as far as it fits.
    static QRect placeClearOf(const QRect& owner, const QSize& size, const QRect& available);
    static constexpr QSize smallest{320, 240};

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    bool hasAnchor(const QString& anchor) const;
    void showMissingFile();
    void leaveRoomBelowLastTopic();

    QString m_helpFile;
    QTextBrowser* m_browser;
    QPushButton* m_contents;
    QPushButton* m_back;
    QPushButton* m_forward;
    bool m_fileMissing = false;
    QWidget* m_owner = nullptr;
};

} // namespace tessaly
