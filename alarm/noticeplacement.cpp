/*
 * Turns a work area and window size into a top-left point.
 */
#include "alarm/noticeplacement.h"

namespace notice {

QPoint topLeft(const QRect &workArea, int32_t corner, QSize size)
{
    constexpr int margin = 20;
    // QRect::bottom() would land one pixel higher.
    const int top = workArea.top() + workArea.height() - size.height();
    const int left
        = corner == 0 ? margin : workArea.left() + workArea.width() - size.width() - margin;
    return { left, top };
}

} // namespace notice
