// The time text MM:SS shown everywhere a time is shown, and the same time in words for
// screen readers.
#pragma once

#include <cstdint>
#include <string>

// Minutes are taken modulo 100: the hundreds are dropped, not clamped at 99.
std::string FormatTimeText(int32_t seconds);

// What the digits show, read out: 210 → "3분 30초", 0 → "0분 0초" (both parts always, so the
// reader's words keep one shape), minutes modulo 100 like the digits. A negative count is
// never shown and reads as zero.
std::string spokenTimeText(int32_t seconds);
