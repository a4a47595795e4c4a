#pragma once

#include <QFont>

class QWidget;

namespace tessaly {

// The classic dialog font the windows were designed with, or the system's sans serif in its place.
QFont classicFont(qreal points, bool bold = false);

// Puts a window in the middle of the screen it will appear on (its parent's, else the primary one).
void centreOnScreen(QWidget& window);

} // namespace tessaly
