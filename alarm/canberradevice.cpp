#include "alarm/canberradevice.h"

#include <canberra.h>

namespace {
// Every alarm shares one id, so cancelling it cuts off whichever is playing.
constexpr uint32_t alarmId = 1;
} // namespace

CanberraDevice::~CanberraDevice()
{
    close();
}

bool CanberraDevice::open()
{
    if (m_context)
        return true;
    if (ca_context_create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return false;
    }
    ca_context_change_props(m_context, CA_PROP_APPLICATION_NAME, "티보로 타이머",
        CA_PROP_APPLICATION_ID, "tivoro-timer", nullptr);
    if (ca_context_open(m_context) != CA_SUCCESS) {
        close();
        return false;
    }
    return true;
}

void CanberraDevice::close()
{
    if (m_context)
        ca_context_destroy(m_context);
    m_context = nullptr;
}

SoundDevice::Result CanberraDevice::resultOf(int code)
{
    switch (code) {
    case CA_SUCCESS:
        return Result::Playing;
    case CA_ERROR_NODRIVER:
    case CA_ERROR_NOTAVAILABLE:
    case CA_ERROR_DISCONNECTED:
    case CA_ERROR_DESTROYED:
    case CA_ERROR_STATE:
    case CA_ERROR_FORKED:
        // The connection is gone or broken; the next alarm connects afresh.
        close();
        return Result::NoOutput;
    default:
        // Missing, unreadable, not audio, a folder: the sound, not the output, is at fault.
        return Result::CannotPlay;
    }
}

void CanberraDevice::stop()
{
    if (m_context)
        ca_context_cancel(m_context, alarmId);
}

SoundDevice::Result CanberraDevice::playFile(const std::string &path)
{
    if (!open())
        return Result::NoOutput;
    return resultOf(ca_context_play(m_context, alarmId, CA_PROP_MEDIA_FILENAME, path.c_str(),
        CA_PROP_MEDIA_ROLE, "alarm", CA_PROP_EVENT_DESCRIPTION, "타이머 알람", nullptr));
}

SoundDevice::Result CanberraDevice::playEvent(const char *eventId)
{
    if (!open())
        return Result::NoOutput;
    return resultOf(ca_context_play(m_context, alarmId, CA_PROP_EVENT_ID, eventId,
        CA_PROP_MEDIA_ROLE, "alarm", CA_PROP_EVENT_DESCRIPTION, "타이머 알람", nullptr));
}
