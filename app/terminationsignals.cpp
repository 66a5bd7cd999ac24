#include "app/terminationsignals.h"

#include <QApplication>
#include <QSocketNotifier>
#include <QWidget>
#include <cerrno>
#include <csignal>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int terminationSignals[] = { SIGTERM, SIGINT, SIGHUP };
int signalPipe[2] = { -1, -1 };

// Never blocks: a full buffer already holds an unread "end", and a handler stuck in write()
// would stop the very loop that empties it.
void onTerminationSignal(int)
{
    const int savedErrno = errno;
    const char byte = 1;
    [[maybe_unused]] const auto written = ::write(signalPipe[1], &byte, 1);
    errno = savedErrno;
}

void setTerminationHandler(void (*handler)(int))
{
    struct sigaction action { };
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    for (const int signal : terminationSignals)
        ::sigaction(signal, &action, nullptr);
}

} // namespace

void closeOnTerminationSignals(QWidget *window)
{
    if (signalPipe[0] < 0
        && ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0, signalPipe) != 0)
        return;
    auto *notifier = new QSocketNotifier(signalPipe[0], QSocketNotifier::Read, window);
    QObject::connect(notifier, &QSocketNotifier::activated, window, [window] {
        char bytes[256];
        while (::read(signalPipe[0], bytes, sizeof bytes) > 0) { }
        // A box or dialog left open would keep the program alive past the end of the session.
        while (QWidget *modal = QApplication::activeModalWidget()) {
            if (modal == window || !modal->close())
                break;
        }
        window->close();
    });
    // The notifier goes with the window, after its last save: from then on nothing would read
    // the signals, so they end the program at once again.
    QObject::connect(notifier, &QObject::destroyed, [] { setTerminationHandler(SIG_DFL); });
    setTerminationHandler(onTerminationSignal);
}
