#include "select/selectedtime.h"

#include <algorithm>
#include <limits>

int32_t PendingSeconds = 0;
int32_t ChosenSeconds = 0;

int32_t adjustedSeconds(int32_t seconds, int32_t delta)
{
    const int64_t sum = int64_t(seconds) + delta;
    return int32_t(std::clamp<int64_t>(sum, 0, std::numeric_limits<int32_t>::max()));
}
