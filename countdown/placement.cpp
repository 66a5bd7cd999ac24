#include "countdown/placement.h"

#include <algorithm>

QPoint reachablePosition(int32_t left, int32_t top, const QSize &size, const QList<QRect> &screens,
    const QRect &workArea)
{
    const int64_t right = int64_t(left) + size.width();
    const int64_t bottom = int64_t(top) + size.height();
    for (const QRect &screen : screens) {
        if (left < int64_t(screen.x()) + screen.width() && right > screen.x()
            && top < int64_t(screen.y()) + screen.height() && bottom > screen.y())
            return { left, top };
    }
    if (workArea.isEmpty())
        return { left, top };
    // A window larger than the work area keeps its top left corner inside it.
    const auto clampAxis = [](int64_t position, int length, int areaStart, int areaLength) {
        return int(std::max<int64_t>(
            areaStart, std::min<int64_t>(position, int64_t(areaStart) + areaLength - length)));
    };
    return { clampAxis(left, size.width(), workArea.x(), workArea.width()),
        clampAxis(top, size.height(), workArea.y(), workArea.height()) };
}
