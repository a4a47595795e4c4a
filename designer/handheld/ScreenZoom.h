#pragma once

#include <algorithm>

namespace tessaly {

// How many times as large the handheld's screen may be drawn, each of its pixels a zoom × zoom
// square: the handheld view, Try the Form and the exported screens offer the same range.
inline constexpr int minZoom = 1;
inline constexpr int maxZoom = 4;

constexpr int clampedZoom(int zoom)
{
    return std::clamp(zoom, minZoom, maxZoom);
}

} // namespace tessaly
