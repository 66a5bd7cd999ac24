// Where the strip goes when its stored place cannot be seen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

// A window that shows at least one pixel on some screen stays where it is; one that shows on
// none moves to the nearest place inside the work area, so that it can always be reached.
// The stored position may be any 32-bit value, so no arithmetic on it may overflow.
QPoint reachablePosition(int32_t left, int32_t top, const QSize &size, const QList<QRect> &screens,
    const QRect &workArea);
