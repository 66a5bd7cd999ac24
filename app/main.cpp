// The program's entry: prepares the application, makes the main window, runs the loop.
#include "app/application.h"
#include "countdown/digitstrip.h"
#include "platform/timage.h"

#include <QApplication>

int main(int argc, char *argv[])
{
    // Only X11 lets a window place itself and stay on top; Wayland sessions run it through
    // XWayland unless the user chose a platform.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") && !qEnvironmentVariableIsEmpty("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");

    QApplication app(argc, argv);
    prepareApplication(app);

    QWidget window;
    window.setWindowTitle(QStringLiteral("티보로 타이머"));
    window.resize(digitstrip::width, digitstrip::height);
    digitstrip::createGlyphImages(&window, app.devicePixelRatio());
    auto *display = new TImage(&window);
    display->setObjectName(QStringLiteral("ImageTimer"));
    display->setGeometry(0, 0, digitstrip::width, digitstrip::height);
    digitstrip::drawTimeText(&window, display->canvas(), 0);
    window.show();
    return app.exec();
}
