// Where a notice window stands: in a bottom corner of the work area.
#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

namespace notice {

inline constexpr QSize windowSize { 295, 74 };

// The bottom edge lies on the work area's bottom edge. Corner 0 is the bottom left, 20 pixels
// from the screen's left edge whatever the work area leaves out there; any other value is the
// bottom right, 20 pixels inside the work area's right edge.
QPoint topLeft(const QRect &workArea, int32_t corner, QSize size = windowSize);

} // namespace notice
