// The time text MM:SS shown everywhere a time is shown, and the same time in words for
// screen readers.
#pragma once

#include <cstdint>
#include <string>

// Minutes are taken modulo 100: the hundreds are dropped, not clamped at 99.
std::string FormatTimeText(int32_t seconds);

// The whole duration in words for screen readers: 210 → "3분 30초", 6000 → "1시간 40분 0초",
// where the digits show 00:00. Minutes and seconds always, so the words keep one shape; hours
// when there are any. A negative count is never shown and reads as zero.
std::string spokenTimeText(int32_t seconds);
