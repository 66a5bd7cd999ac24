// The room that the desktop's panels leave for windows.
#pragma once

#include <QRect>

namespace platform {

// The primary screen's desktop area not covered by panels.
QRect workArea();

} // namespace platform
