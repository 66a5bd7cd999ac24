// The time text MM:SS shown everywhere a time is shown.
#pragma once

#include <cstdint>
#include <string>

// Minutes are taken modulo 100: the hundreds are dropped, not clamped at 99.
std::string FormatTimeText(int32_t seconds);
