// The alarm's sound device on libcanberra, the desktop's event-sound library.
#pragma once

#include "alarm/alarmplayer.h"

struct ca_context;

class CanberraDevice : public SoundDevice {
public:
    CanberraDevice() = default;
    ~CanberraDevice() override;

    CanberraDevice(const CanberraDevice &) = delete;
    CanberraDevice &operator=(const CanberraDevice &) = delete;

    void stop() override;
    Result playFile(const std::string &path) override;
    Result playEvent(const char *eventId) override;

private:
    // Connects on first use and again after a lost connection, so that a sound server
    // started after the program still gets the next alarm.
    bool open();
    void close();
    Result resultOf(int code);

    ca_context *m_context = nullptr;
};
