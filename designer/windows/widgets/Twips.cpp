/*
 * Converts between twips and pixels at fifteen twips to a pixel. 100 twips is 6.67 pixels, which
 * rounds to 7. placeTwips rounds each of the four values on its own.
 */
#include "widgets/Twips.h"

#include <QWidget>
#include <cmath>

namespace tessaly {

double twipsToPixelsF(int twips)
{
    return twips / static_cast<double>(twipsPerPixel);
}

int twipsToPixels(int twips)
{
    return static_cast<int>(std::lround(twipsToPixelsF(twips)));
}

int pixelsToTwips(int pixels)
{
    // Exact, and the inverse of twipsToPixels only for multiples of 15.
    return pixels * twipsPerPixel;
}

void placeTwips(QWidget* widget, int left, int top, int width, int height)
{
    widget->setGeometry(twipsToPixels(left), twipsToPixels(top), twipsToPixels(width), twipsToPixels(height));
}

} // namespace tessaly
