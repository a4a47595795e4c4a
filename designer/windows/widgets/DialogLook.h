#pragma once

#include <QFont>
#include <QSize>

class QWidget;

namespace tessaly {

// The classic dialog font the windows were designed with, or the system's sans serif in its place.
QFont classicFont(qreal points, bool bold = false);

// Puts a window of `size` (its present size when not given) in the middle of the free area of the
// screen it will appear on: its parent's, else the primary one.
void centreOnScreen(QWidget& window, QSize size = QSize());

} // namespace tessaly
