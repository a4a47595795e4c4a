/*
 * Supplies the classic dialog font and centres windows in the free area of a screen.
 */
#include "widgets/DialogLook.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

namespace tessaly {

QFont classicFont(qreal points, bool bold)
{
    QFont font(QStringLiteral("MS Sans Serif"));
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setBold(bold);
    return font;
}

void centreOnScreen(QWidget& window, QSize size)
{
    const QWidget* parent = window.parentWidget();
    QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen();
    // With no screen at hand, the window is left where it is.
    if (!screen)
        return;
    if (!size.isValid())
        size = window.size();
    const QRect area = screen->availableGeometry();
    // For example, a free area of 1920×1040 at (0,0) and a 440×266 window give a position of (740,
    // 387).
    window.move(area.x() + (area.width() - size.width()) / 2, area.y() + (area.height() - size.height()) / 2);
}

} // namespace tessaly
