#pragma once

#include <QWidget>

class QPushButton;
class QTextBrowser;

namespace tessaly {

// The designer's help viewer: one help file, shown at a topic. Topics begin at the anchors
// "context-N" of the file; N is the context number the designer's windows ask for. Context 0 is
// the default topic, the beginning of the file. The window is not modal and deletes itself when
// closed.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    explicit HelpWindow(const QString& helpFilePath);

    const QString& helpFilePath() const { return m_helpFile; }

    // Shows the topic with this context number; an unknown number shows the default topic.
    void showTopic(int context);

    // The context number of the topic shown now (following links the user clicked), 0 for the
    // default topic, -1 while the help file cannot be read.
    int currentTopic() const;

    QTextBrowser* browser() const { return m_browser; }

    // The help windows open now, oldest first.
    static QList<HelpWindow*> openWindows();

    // Where a help window of `size` opens for a program window with the frame `owner`: beside it
    // on the right or else on the left where the screen's `available` area has room, otherwise
    // centred on it; always inside `available` as far as it fits.
    static QPoint placeBeside(const QRect& owner, const QSize& size, const QRect& available);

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
};

} // namespace tessaly
