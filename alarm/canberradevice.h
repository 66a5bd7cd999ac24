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

    // Lets go of the connection, which cuts off its sound: each alarm connects afresh, so that
    // a sound server started after the program, or one that hung, costs no more than one alarm.
    void stop() override;
    bool open() override;
    Result playFile(const std::string &path) override;
    Result playEvent(const char *eventId) override;

private:
    void close();
    Result resultOf(int code);

    ca_context *m_context = nullptr;
};
