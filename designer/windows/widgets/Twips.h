#pragma once

#include <QPoint>
#include <QString>

class QLabel;
class QWidget;

namespace tessaly {

// The window is designed in twips, fifteen to a pixel.
int twipsToPixels(int twips);
int pixelsToTwips(int pixels);
void placeTwips(QWidget* widget, int left, int top, int width, int height);

// Where character `index` of a label's caption is drawn, relative to the label, as its word wrap
// lays it out; a link label placed there covers the words it stands for.
QPoint captionPosition(const QLabel* label, int index);

// Puts `link` over the first occurrence of `words` (its own caption when empty) inside `text`'s
// caption, which from then on is painted without those words; or right after the end of that
// caption when the words are not in it.
void overlayLink(QLabel* text, QLabel* link, const QString& words = QString());

} // namespace tessaly
