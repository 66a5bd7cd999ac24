// The yardstick for the startup benchmark: the least a Qt Widgets program does to put a
// borderless strip of the timer's size and place on screen.
#include <QApplication>
#include <QWidget>

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    QWidget strip(nullptr, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint);
    // A solid colour that the root window never has, so the frame shows up as a change.
    QPalette palette = strip.palette();
    palette.setColor(QPalette::Window, QColor(40, 110, 200));
    strip.setPalette(palette);
    strip.setAutoFillBackground(true);
    strip.setFixedSize(174, 35);
    strip.move(200, 100);
    strip.show();
    return app.exec();
}
