#include "app/desktopcheck.h"

#include <QByteArray>
#include <QDir>
#include <QLibraryInfo>
#include <QString>
#include <QStringList>
#include <QtGlobal>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <unistd.h>
#include <utility>
#include <vector>
#include <xcb/xcb.h>

namespace {

constexpr const char *needsDesktop = "tivoro-timer: 그래픽 데스크톱에서만 실행됩니다.";

[[noreturn]] void endForWantOfDesktop(const std::string &why)
{
    std::fprintf(stderr, "%s %s\n", needsDesktop, why.c_str());
    std::fflush(stderr);
    ::_exit(1);
}

// What failed to start, named by the variable that chose it.
std::string unansweredDesktop()
{
    const auto value = [](const char *name) { return qEnvironmentVariable(name).toStdString(); };
    const std::string platform = value("QT_QPA_PLATFORM");
    if (platform.empty())
        return "디스플레이 \"" + value("WAYLAND_DISPLAY")
            + "\"(WAYLAND_DISPLAY)가 응답하지 않습니다.";
    if (platform != "xcb")
        return "플랫폼 \"" + platform + "\"(QT_QPA_PLATFORM)을 시작할 수 없습니다.";
    if (qEnvironmentVariableIsEmpty("DISPLAY"))
        return "DISPLAY가 설정되어 있지 않습니다.";
    return "디스플레이 \"" + value("DISPLAY") + "\"(DISPLAY)가 응답하지 않습니다.";
}

// Debian ships Qt's Wayland plugin apart (qt6-wayland); without it a Wayland-only session has
// nothing to show a window on, whatever the display says.
bool waylandPluginInstalled()
{
    QStringList folders = qEnvironmentVariable("QT_PLUGIN_PATH").split(u':', Qt::SkipEmptyParts);
    folders << QLibraryInfo::path(QLibraryInfo::PluginsPath);
    for (const QString &folder : folders) {
        if (!QDir(folder + QStringLiteral("/platforms"))
                 .entryList({ QStringLiteral("libqwayland*.so") }, QDir::Files)
                 .isEmpty())
            return true;
    }
    return false;
}

// Qt's own messages while the platform starts wait here: on failure they would only bury the
// one line that matters.
QtMessageHandler handlerBeforeStart = nullptr;
struct HeldMessage {
    QtMsgType type;
    QByteArray category;
    QString text;
};
std::vector<HeldMessage> heldMessages;

void holdStartMessages(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtFatalMsg)
        endForWantOfDesktop(unansweredDesktop());
    heldMessages.push_back({ type, context.category, text });
}

// A display that takes the connection and never answers would hold the start for ever, inside
// Qt, with nothing said. An X display is asked once on a connection of our own before Qt
// connects: an answer within the bound lets the start take as long as a loaded machine needs.
// Not beside Qt's own connect: the X authority lookup is not safe in two threads at once.
// Other platforms have their whole start bounded.
constexpr std::chrono::seconds startBound { 5 };

struct StartWatch {
    std::mutex mutex;
    std::condition_variable changed;
    bool done = false;
    std::thread thread;
};
StartWatch startWatch;

// Connects and makes one round trip, on a thread left behind where the display is silent: the
// program then ends here.
void requireXDisplayAnswers()
{
    struct Answer {
        std::mutex mutex;
        std::condition_variable came;
        bool answered = false;
    };
    auto answer = std::make_shared<Answer>();
    std::thread([answer] {
        xcb_connection_t *connection = xcb_connect(nullptr, nullptr);
        if (xcb_connection_has_error(connection) == 0)
            std::free(
                xcb_get_input_focus_reply(connection, xcb_get_input_focus(connection), nullptr));
        // A refused or broken connection is an answer too: Qt then says what went wrong.
        xcb_disconnect(connection);
        const std::lock_guard lock(answer->mutex);
        answer->answered = true;
        answer->came.notify_one();
    }).detach();
    std::unique_lock lock(answer->mutex);
    if (!answer->came.wait_for(lock, startBound, [&] { return answer->answered; }))
        endForWantOfDesktop(unansweredDesktop());
}

void watchStart()
{
    if (qgetenv("QT_QPA_PLATFORM") == "xcb") {
        requireXDisplayAnswers();
        return;
    }
    startWatch.thread = std::thread([] {
        std::unique_lock lock(startWatch.mutex);
        if (!startWatch.changed.wait_for(lock, startBound, [] { return startWatch.done; }))
            endForWantOfDesktop(unansweredDesktop());
    });
}

void endStartWatch()
{
    if (!startWatch.thread.joinable())
        return;
    {
        const std::lock_guard lock(startWatch.mutex);
        startWatch.done = true;
    }
    startWatch.changed.notify_one();
    startWatch.thread.join();
}

} // namespace

void requireDesktop()
{
    const bool platformChosen = !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM");
    if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY")
        && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY"))
        endForWantOfDesktop("DISPLAY도 WAYLAND_DISPLAY도 설정되어 있지 않습니다.");
    if (!platformChosen && qEnvironmentVariableIsEmpty("DISPLAY") && !waylandPluginInstalled())
        endForWantOfDesktop(
            "X 디스플레이(DISPLAY)가 없고, Wayland에 필요한 Qt 플러그인(qt6-wayland)이 "
            "설치되어 있지 않습니다.");
    // Only X11 lets a window place itself and stay on top; Wayland sessions run it through
    // XWayland unless the user chose a platform.
    if (!platformChosen && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    handlerBeforeStart = qInstallMessageHandler(holdStartMessages);
    watchStart();
}

void desktopStarted()
{
    endStartWatch();
    qInstallMessageHandler(handlerBeforeStart);
    for (const HeldMessage &held : std::exchange(heldMessages, {}))
        qt_message_output(held.type,
            QMessageLogContext(nullptr, 0, nullptr, held.category.constData()), held.text);
}
