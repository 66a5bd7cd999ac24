// How long the countdown's tick spends in CMain::PlayTimeDoneSound, and how long the sound
// library then takes on the player's thread, against whatever sound server the environment
// names (PULSE_SERVER), or none.
#include "alarm/timedonesound.h"
#include "app/cmain.h"

#include <QCoreApplication>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {
using Clock = std::chrono::steady_clock;

double ms(Clock::duration d)
{
    return std::chrono::duration<double, std::milli>(d).count();
}

void report(const char *what, std::vector<double> samples)
{
    std::sort(samples.begin(), samples.end());
    std::printf("%-34s median %8.3f ms   max %8.3f ms   (%zu calls)\n", what,
        samples[samples.size() / 2], samples.back(), samples.size());
}
} // namespace

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const int calls = argc > 1 ? std::max(1, std::atoi(argv[1])) : 50;
    const std::string path = argc > 2 ? argv[2] : "";
    std::vector<double> call, device;
    for (int i = 0; i < calls; ++i) {
        const auto start = Clock::now();
        CMainObject.PlayTimeDoneSound(path);
        const auto returned = Clock::now();
        timeDoneSoundPlayer().waitUntilIdle();
        call.push_back(ms(returned - start));
        device.push_back(ms(Clock::now() - start));
    }
    report("PlayTimeDoneSound returns", call);
    report("the sound library has started", device);
}
