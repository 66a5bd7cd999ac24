// Where the strip goes when its stored place cannot be seen.
#pragma once

#include <QList>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>

// A window of which at least half shows on the work area of one screen stays where it is; any
// other is brought whole into the work area that shows most of it, or into the primary one when
// none shows any, at the nearest place, so that it can always be grabbed. The stored position
// may be any 32-bit value, so no arithmetic on it may overflow.
QPoint reachablePosition(int32_t left, int32_t top, const QSize &size,
    const QList<QRect> &workAreas, const QRect &primaryWorkArea);
