#include "alarm/canberradevice.h"

#include <canberra.h>
#include <cstdio>
#include <dlfcn.h>
#include <mutex>
#include <optional>
#include <type_traits>

namespace {
// The id the library asks of every sound; a sound is cut off with its connection instead.
constexpr uint32_t alarmId = 1;

// Making, connecting and destroying a context load and unload the library's output drivers,
// whose list is the library's and not guarded by it: one device at a time. A device whose
// server hangs while it connects holds the others back until it comes back, which is all they
// could have done with that server anyway.
std::mutex &sharedStateMutex()
{
    static std::mutex mutex;
    return mutex;
}

struct Canberra {
    decltype(&ca_context_create) create = nullptr;
    decltype(&ca_context_change_props) changeProps = nullptr;
    decltype(&ca_context_open) open = nullptr;
    decltype(&ca_context_destroy) destroy = nullptr;
    decltype(&ca_context_play) play = nullptr;
};

// Loaded with the first alarm rather than with the program: most runs never sound one, and the
// library brings six more that every start would load and keep in memory. Null when it cannot
// be loaded, which leaves the alarm silent as a missing sound server does.
const Canberra *canberra()
{
    static const std::optional<Canberra> loaded = []() -> std::optional<Canberra> {
        void *library = ::dlopen("libcanberra.so.0", RTLD_NOW | RTLD_LOCAL);
        if (!library) {
            // The notice still opens; this line says why it does so without a sound.
            std::fprintf(stderr, "tivoro-timer: 알람 소리를 낼 수 없습니다: %s\n", ::dlerror());
            return std::nullopt;
        }
        Canberra functions;
        const auto resolve = [library](auto &function, const char *name) {
            function = reinterpret_cast<std::remove_reference_t<decltype(function)>>(
                ::dlsym(library, name));
            return function != nullptr;
        };
        if (resolve(functions.create, "ca_context_create")
            && resolve(functions.changeProps, "ca_context_change_props")
            && resolve(functions.open, "ca_context_open")
            && resolve(functions.destroy, "ca_context_destroy")
            && resolve(functions.play, "ca_context_play"))
            return functions;
        return std::nullopt;
    }();
    return loaded ? &*loaded : nullptr;
}
} // namespace

CanberraDevice::~CanberraDevice()
{
    close();
}

bool CanberraDevice::open()
{
    if (m_context)
        return true;
    const std::lock_guard lock(sharedStateMutex());
    const Canberra *library = canberra();
    if (!library || library->create(&m_context) != CA_SUCCESS) {
        m_context = nullptr;
        return false;
    }
    library->changeProps(m_context, CA_PROP_APPLICATION_NAME, "티보로 타이머",
        CA_PROP_APPLICATION_ID, "tivoro-timer", nullptr);
    if (library->open(m_context) != CA_SUCCESS) {
        library->destroy(m_context);
        m_context = nullptr;
        return false;
    }
    return true;
}

void CanberraDevice::close()
{
    // A context exists only once the library has loaded.
    if (!m_context)
        return;
    const std::lock_guard lock(sharedStateMutex());
    canberra()->destroy(m_context);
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
    close();
}

SoundDevice::Result CanberraDevice::playFile(const std::string &path)
{
    if (!open())
        return Result::NoOutput;
    return resultOf(canberra()->play(m_context, alarmId, CA_PROP_MEDIA_FILENAME, path.c_str(),
        CA_PROP_MEDIA_ROLE, "alarm", CA_PROP_EVENT_DESCRIPTION, "타이머 알람", nullptr));
}

SoundDevice::Result CanberraDevice::playEvent(const char *eventId)
{
    if (!open())
        return Result::NoOutput;
    return resultOf(canberra()->play(m_context, alarmId, CA_PROP_EVENT_ID, eventId,
        CA_PROP_MEDIA_ROLE, "alarm", CA_PROP_EVENT_DESCRIPTION, "타이머 알람", nullptr));
}
