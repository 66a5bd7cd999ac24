#include "countdown/timetext.h"

#include <cstdio>

std::string FormatTimeText(int32_t seconds)
{
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((seconds / 60) % 100),
        static_cast<int>(seconds % 60));
    return text;
}
