// The yardsticks the benchmarks hold the timer against: the least a Qt Widgets program does to
// put a borderless strip of the timer's size and place on screen. Built three ways:
//   bench-minimal        one solid colour;
//   bench-minimal-text   the same with one label "00:00" in NanumGothic at 11 px, since any
//                        program that shows text pays for setting up its fonts;
//   bench-ticker         the same as bench-minimal with a precise 500 ms timer that does nothing,
//                        the least any program that ticks like the timer can cost while idle;
//   bench-repainter      the ticker repainting a 5 x 12 cell on every tick, in two colours by
//                        turns like a blinking colon: the least a Qt widget that changes
//                        something on screen at that cadence can cost.
#include <QApplication>
#include <QWidget>
#ifdef BENCH_TEXT
#include <QLabel>
#endif
#ifdef BENCH_TICKER
#include <QTimer>
#endif
#ifdef BENCH_REPAINT
#include <QPainter>

namespace {
class Cell : public QWidget {
public:
    using QWidget::QWidget;
    bool lit = false;

protected:
    void paintEvent(QPaintEvent *) override
    {
        QPainter(this).fillRect(rect(), lit ? QColor(255, 179, 0) : QColor(24, 24, 26));
    }
};
} // namespace
#endif

int main(int argc, char *argv[])
{
#ifdef BENCH_REPAINT
    // Its repaints go to the X server the way the timer sends its own.
    qputenv("QT_XCB_NO_MITSHM", "1");
#endif
    QApplication app(argc, argv);
    QWidget strip(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // A solid colour that the root window never has, so the frame shows up as a change.
    QPalette palette = strip.palette();
    palette.setColor(QPalette::Window, QColor(40, 110, 200));
    strip.setPalette(palette);
    strip.setAutoFillBackground(true);
    strip.setFixedSize(174, 35);
    strip.move(200, 100);
#ifdef BENCH_TEXT
    QFont font(QStringLiteral("NanumGothic"));
    font.setPixelSize(11);
    QLabel label(QStringLiteral("00:00"), &strip);
    label.setFont(font);
    label.move(104, 4);
#endif
#ifdef BENCH_TICKER
    QTimer timer;
    timer.setTimerType(Qt::PreciseTimer);
    timer.setInterval(500);
#ifdef BENCH_REPAINT
    Cell cell(&strip);
    cell.setAttribute(Qt::WA_OpaquePaintEvent);
    cell.setGeometry(50, 10, 5, 12);
    strip.move(200, 400); // clear of the ticker's window, which runs beside it
    QObject::connect(&timer, &QTimer::timeout, [&cell] {
        cell.lit = !cell.lit;
        cell.update();
    });
#else
    QObject::connect(&timer, &QTimer::timeout, [] {});
#endif
    timer.start();
#endif
    strip.show();
    return app.exec();
}
