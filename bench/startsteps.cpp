// Times the timer's start-up step by step inside the process, and the same steps of a bare window
// with one label, so that what the timer spends beyond any program with text stands out.
//
//   bench-startsteps ours|text
//
// Prints one line: the kind, then step=ms for each step. "frame" runs from show() to the end of
// the window's first paint. "icon" and "glyphs" are timed again on their own after the frame:
// they are parts of "prepare" and "window".
#include "app/application.h"
#include "countdown/formmaintimer.h"
#include "countdown/glyphs.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLabel>
#include <cstdio>
#include <cstring>
#include <memory>

namespace {

// Set once any widget of the watched window has finished a paint.
class PaintWatch : public QObject {
public:
    explicit PaintWatch(QWidget *window)
        : m_window(window)
    {
    }
    bool painted = false;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (event->type() == QEvent::Paint && watched->isWidgetType()
            && static_cast<QWidget *>(watched)->window() == m_window)
            painted = true;
        return false;
    }

private:
    QWidget *m_window;
};

double lap(QElapsedTimer &clock)
{
    const double ms = double(clock.nsecsElapsed()) / 1e6;
    clock.restart();
    return ms;
}

double showUntilPainted(QApplication &app, QWidget *window, QElapsedTimer &clock)
{
    PaintWatch watch(window);
    app.installEventFilter(&watch);
    clock.restart();
    window->show();
    while (!watch.painted)
        app.processEvents(QEventLoop::WaitForMoreEvents);
    app.removeEventFilter(&watch);
    return lap(clock);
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
    QApplication app(argc, argv);
    const double made = lap(clock);

    if (ours) {
        prepareApplication(app);
        const double prepared = lap(clock);
        auto window = std::make_unique<TFormMainTimer>();
        FormMainTimer = window.get();
        const double built = lap(clock);
        const double frame = showUntilPainted(app, window.get(), clock);

        clock.restart();
        const QIcon icon = applicationIcon();
        const double iconMs = lap(clock);
        for (const char c : { '0', '1', '2', '3', '4', '5', '6', '7', '8', '9', ':', ' ', '-' })
            glyphs::render(c, app.devicePixelRatio());
        const double glyphMs = lap(clock);
        std::printf("ours app=%.2f prepare=%.2f window=%.2f frame=%.2f total=%.2f icon=%.2f "
                    "glyphs=%.2f\n",
            made, prepared, built, frame, made + prepared + built + frame, iconMs, glyphMs);
        FormMainTimer = nullptr;
        return 0;
    }

    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(11);
    const double prepared = lap(clock);
    QWidget strip(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    strip.setFixedSize(174, 35);
    strip.move(200, 100);
    QLabel label(QStringLiteral("00:00"), &strip);
    label.setFont(font);
    label.move(104, 4);
    const double built = lap(clock);
    const double frame = showUntilPainted(app, &strip, clock);
    std::printf("text app=%.2f prepare=%.2f window=%.2f frame=%.2f total=%.2f\n", made, prepared,
        built, frame, made + prepared + built + frame);
    return 0;
}
