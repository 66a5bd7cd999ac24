// Times the timer's start-up step by step inside the process, and the same steps of a bare window
// with one label, so that what the timer spends beyond any program with text stands out. The
// timer starts through the program's own start (app/start.h), which reports each step here.
//
//   bench-startsteps ours|text
//
// Prints one line: the kind, then step=ms for each step. "frame" runs from show() to the end of
// the window's first paint. "icon" and "glyphs" are timed again on their own after the frame:
// they are parts of "prepare" and "window". The window and frame steps are split further at the
// moments their parts come into being (a child added, the first paint): "window.NAME" runs from
// the control named to the next one named, "window.create" from the last of them to the end of
// the constructor; "frame.show" is show() itself (polish, the native window), "frame.wait" from
// there to the first paint event (the X server and the window manager), "frame.paint" the rest.
#include "app/application.h"
#include "app/start.h"
#include "countdown/formmaintimer.h"
#include "countdown/glyphs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <QPointer>
#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// When each object got a child and when the watched window's widgets were first painted, on the
// clock of the steps. Objects are held weakly: a temporary one may share a later one's address.
class Timeline : public QObject {
public:
    explicit Timeline(const QElapsedTimer &clock)
        : m_clock(clock)
    {
    }
    struct Added {
        double ms;
        QPointer<QObject> parent;
        QPointer<QObject> child;
    };
    std::vector<Added> added;
    QWidget *window = nullptr;
    double firstPaint = -1;

    double ms() const { return double(m_clock.nsecsElapsed()) / 1e6; }
    // When the object of that name was added to its parent, or -1.
    double addedAt(const QObject *object) const
    {
        for (const Added &mark : added)
            if (object && mark.child == object)
                return mark.ms;
        return -1;
    }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::ChildAdded)
            added.push_back({ ms(), watched, static_cast<QChildEvent *>(event)->child() });
        else if (event->type() == QEvent::Paint && firstPaint < 0 && window
            && watched->isWidgetType() && static_cast<QWidget *>(watched)->window() == window)
            firstPaint = ms();
        return false;
    }

private:
    const QElapsedTimer &m_clock;
};

// CPU time spent so far, from exec: by the main thread, and by the whole process. Less swayed
// than the clock by other work on the machine.
std::string cpuSpent()
{
    const auto ms = [](clockid_t clock) {
        timespec spent {};
        clock_gettime(clock, &spent);
        return double(spent.tv_sec) * 1e3 + double(spent.tv_nsec) / 1e6;
    };
    char text[80];
    std::snprintf(text, sizeof text, " cpu=%.2f cpu_all=%.2f", ms(CLOCK_THREAD_CPUTIME_ID),
        ms(CLOCK_PROCESS_CPUTIME_ID));
    return text;
}

double lap(QElapsedTimer &clock)
{
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return ms;
}

struct Frame {
    double show, wait, paint;
};

// Runs the loop until the first paint of the window watched is done, show() having run from
// start to shown; the timeline's clock runs on.
Frame untilPainted(QApplication &app, const Timeline &timeline, double start, double shown)
{
    // The paint seen has ended by the time processEvents() returns.
    while (timeline.firstPaint < 0)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    const double end = timeline.ms();
    return { shown - start, timeline.firstPaint - shown, end - timeline.firstPaint };
}

std::string frameSteps(const Frame &frame)
{
    char text[120];
    std::snprintf(text, sizeof text, " frame.show=%.2f frame.wait=%.2f frame.paint=%.2f",
        frame.show, frame.wait, frame.paint);
    return text;
}

// The constructor's time split at the controls named, in the order it makes them.
std::string windowSteps(const Timeline &timeline, const QWidget *window, double start, double end)
{
    const char *const names[] = { "PanelBack", "LStdTime", "dxButton1", "Image0", "PopupMenu1" };
    std::vector<std::pair<std::string, double>> marks { { "start", start } };
    for (const char *name : names) {
        const double at = timeline.addedAt(window->findChild<QObject *>(QString::fromLatin1(name)));
        if (at >= 0)
            marks.emplace_back(name, at);
    }
    // The menu's part ends with its last item; what follows is the creation handler.
    double last = marks.back().second;
    for (const Timeline::Added &mark : timeline.added)
        if (mark.parent && mark.parent->objectName() == QLatin1String("PopupMenu1"))
            last = std::max(last, mark.ms);
    marks.emplace_back("create", last);
    std::string text;
    char step[80];
    for (size_t i = 1; i < marks.size(); ++i) {
        const double until = i + 1 < marks.size() ? marks[i + 1].second : end;
        std::snprintf(
            step, sizeof step, " window.%s=%.2f", marks[i].first.c_str(), until - marks[i].second);
        text += step;
    }
    std::snprintf(step, sizeof step, " window.start=%.2f", marks[1].second - start);
    return step + text;
}

// The timer's own start, marked at each step.
int timeOurs(int argc, char *argv[], QElapsedTimer &clock, Timeline &timeline)
{
    double made = 0, prepared = 0, built = 0;
    StartSteps steps;
    steps.applicationMade = [&](QApplication &app) {
        app.installEventFilter(&timeline);
        made = timeline.ms();
    };
    steps.applicationPrepared = [&](QApplication &) { prepared = timeline.ms(); };
    // Marked last before show(), which starts the frame.
    steps.windowMade = [&](TFormMainTimer &window) {
        timeline.window = &window;
        built = timeline.ms();
    };
    steps.run = [&](QApplication &app, TFormMainTimer &window) {
        const Frame frame = untilPainted(app, timeline, built, timeline.ms());
        const double shown = timeline.ms();
        const std::string cpu = cpuSpent();
        app.removeEventFilter(&timeline);

        clock.restart();
        const QIcon icon = applicationIcon();
        const double iconMs = lap(clock);
        for (const char c : { '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ' ', '-' })
            glyphs::render(c, app.devicePixelRatio());
        const double glyphMs = lap(clock);
        std::printf("ours app=%.2f prepare=%.2f window=%.2f frame=%.2f total=%.2f icon=%.2f "
                    "glyphs=%.2f%s%s%s\n",
            made, prepared - made, built - prepared, shown - built, shown, iconMs, glyphMs,
            windowSteps(timeline, &window, prepared, built).c_str(), frameSteps(frame).c_str(),
            cpu.c_str());
    };
    return startProgram(argc, argv, steps);
}

} // namespace

int main(int argc, char *argv[])
{
    const bool ours = argc == 2 && std::strcmp(argv[1], "ours") == 0;
    if (!ours && !(argc == 2 && std::strcmp(argv[1], "text") == 0)) {
        std::fprintf(stderr, "usage: bench-startsteps ours|text\n");
        return 2;
    }
    QElapsedTimer clock;
    clock.start();
    Timeline timeline(clock);

    if (ours)
        return timeOurs(argc, argv, clock, timeline);

    QApplication app(argc, argv);
    app.installEventFilter(&timeline);
    const double made = timeline.ms();
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(11);
    const double prepared = timeline.ms();
    QWidget strip(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    strip.setFixedSize(174, 35);
    strip.move(200, 100);
    QLabel label(QStringLiteral("00:00"), &strip);
    label.setFont(font);
    label.move(104, 4);
    const double built = timeline.ms();
    timeline.window = &strip;
    strip.show();
    const Frame frame = untilPainted(app, timeline, built, timeline.ms());
    const double shown = timeline.ms();
    const std::string cpu = cpuSpent();
    std::printf("text app=%.2f prepare=%.2f window=%.2f frame=%.2f total=%.2f%s%s\n", made,
        prepared - made, built - prepared, shown - built, shown, frameSteps(frame).c_str(),
        cpu.c_str());
    return 0;
}
