#pragma once

#include <QAnyStringView>
#include <QLabel>
#include <functional>

namespace tessaly {

// A caption that works as a link: plain text, underlined and blue, answering a left click. It is a
// Tab stop, followed with Enter or Space, and framed while it has the focus.
class LinkLabel : public QLabel {
    Q_OBJECT
public:
    explicit LinkLabel(const QString& caption, QWidget* parent = nullptr);

signals:
    void clicked();

protected:
    void mouseReleaseEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
};

// The words of a caption that open a help topic: a link of that object name carrying the topic as
// its "HelpContext" property, calling `open` with it when followed. Top-aligned, so that its words
// meet the lines of the caption overlayLink lays it over.
LinkLabel* makeHelpLink(
    QWidget* parent, QAnyStringView name, const QString& caption, int topic, std::function<void(int topic)> open);

// Where character `index` of a label's caption is drawn, relative to the label, as its word wrap
// lays it out; a link label placed there covers the words it stands for.
QPoint captionPosition(const QLabel* label, int index);

// Puts `link` over the first occurrence of `words` (its own caption when empty) inside `text`'s
// caption, which from then on is painted without those words; or right after the end of that
// caption when the words are not in it.
void overlayLink(QLabel* text, QLabel* link, const QString& words = QString());

} // namespace tessaly
