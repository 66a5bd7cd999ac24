#include "countdown/placement.h"

#include <algorithm>

namespace {

// How many pixels of the window lie in the area.
int64_t sharedPixels(int64_t left, int64_t top, const QSize &size, const QRect &area)
{
    const int64_t across = std::min<int64_t>(left + size.width(), int64_t(area.x()) + area.width())
        - std::max<int64_t>(left, area.x());
    const int64_t down = std::min<int64_t>(top + size.height(), int64_t(area.y()) + area.height())
        - std::max<int64_t>(top, area.y());
    return across > 0 && down > 0 ? across * down : 0;
}

} // namespace

QPoint reachablePosition(int32_t left, int32_t top, const QSize &size,
    const QList<QRect> &workAreas, const QRect &primaryWorkArea)
{
    // One screen's share only: screens that mirror each other would count the same pixels twice.
    QRect target = primaryWorkArea;
    int64_t most = 0;
    for (const QRect &area : workAreas) {
        const int64_t shared = sharedPixels(left, top, size, area);
        if (shared > most) {
            most = shared;
            target = area;
        }
    }
    if (target.isEmpty() || 2 * most >= int64_t(size.width()) * size.height())
        return { left, top };
    // A window larger than the work area keeps its top left corner inside it.
    const auto clampAxis = [](int64_t position, int length, int areaStart, int areaLength) {
        return int(std::max<int64_t>(
            areaStart, std::min<int64_t>(position, int64_t(areaStart) + areaLength - length)));
    };
    return { clampAxis(left, size.width(), target.x(), target.width()),
        clampAxis(top, size.height(), target.y(), target.height()) };
}
