/*
 * Turns a count of seconds into text in two independent ways, as digits for the display and as
 * Korean words for screen readers.
 */
#include "countdown/timetext.h"

#include <cstdio>

std::string FormatTimeText(int32_t seconds)
{
    // A counting strip formats a time every second; only a negative count needs the sign.
    if (seconds >= 0) {
        // Modulo 100 keeps the minutes to two digits, since each character below is built from one
        // digit: 6125 gives 02:05.
        const int minutes = int(seconds / 60 % 100), rest = int(seconds % 60);
        const char text[] = { char('0' + minutes / 10), char('0' + minutes % 10), ':',
            char('0' + rest / 10), char('0' + rest % 10) };
        return std::string(text, sizeof text);
    }
    // The sign lands on each nonzero part: -65 gives -1:-5, and -5 gives 00:-5.
    char text[16];
    std::snprintf(text, sizeof text, "%02d:%02d", static_cast<int>((seconds / 60) % 100),
        static_cast<int>(seconds % 60));
    return text;
}

std::string spokenTimeText(int32_t seconds)
{
    const int32_t shown = seconds < 0 ? 0 : seconds;
    const int32_t hours = shown / 3600;
    const std::string minutesAndSeconds
        = std::to_string(shown / 60 % 60) + "분 " + std::to_string(shown % 60) + "초";
    return hours > 0 ? std::to_string(hours) + "시간 " + minutesAndSeconds : minutesAndSeconds;
}
