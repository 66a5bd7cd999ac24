/*
 * Offers windows the primary screen's free area, or a null rectangle without a screen.
 */
#include "platform/workarea.h"

#include <QGuiApplication>
#include <QScreen>

namespace platform {

QRect workArea()
{
    const QScreen *screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect();
}

} // namespace platform
