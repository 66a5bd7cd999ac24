// Rows of pixels compared and copied, for pictures whose pixels are whole bytes.
#pragma once

#include <QtGlobal>

#include <cstring>

namespace pixelrows {

// Whether two rows of count pixels differ, and if so the first and last pixel where they do.
inline bool differingSpan(
    const uchar *a, const uchar *b, int count, int bytesPerPixel, int &first, int &last)
{
    if (std::memcmp(a, b, size_t(count) * bytesPerPixel) == 0)
        return false;
    const auto same = [&](int x) {
        if (bytesPerPixel == 4) {
            quint32 p, q;
            std::memcpy(&p, a + x * 4, 4);
            std::memcpy(&q, b + x * 4, 4);
            return p == q;
        }
        return std::memcmp(a + x * bytesPerPixel, b + x * bytesPerPixel, bytesPerPixel) == 0;
    };
    first = 0;
    last = count - 1;
    while (same(first))
        ++first;
    while (same(last))
        --last;
    return true;
}

// Copies count pixels of four bytes; most spans of a tick are a few pixels wide.
inline void copyPixels(uchar *to, const uchar *from, int count)
{
    if (count > 8) {
        std::memcpy(to, from, size_t(count) * 4);
        return;
    }
    for (; count >= 2; count -= 2, to += 8, from += 8) {
        quint64 pair;
        std::memcpy(&pair, from, 8);
        std::memcpy(to, &pair, 8);
    }
    if (count) {
        quint32 pixel;
        std::memcpy(&pixel, from, 4);
        std::memcpy(to, &pixel, 4);
    }
}

} // namespace pixelrows
