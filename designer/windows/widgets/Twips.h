#pragma once

class QWidget;

namespace tessaly {

// The windows are designed in twips, fifteen to a pixel.
inline constexpr int twipsPerPixel = 15;

double twipsToPixelsF(int twips);
int twipsToPixels(int twips); // rounded to the nearest pixel, halves away from zero
int pixelsToTwips(int pixels);
void placeTwips(QWidget* widget, int left, int top, int width, int height);

} // namespace tessaly
