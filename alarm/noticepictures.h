// The two pictures of the notice window, drawn in code so that they stay crisp at any pixel
// ratio. Their ground is transparent, so the blinking panel shows around them.
#pragma once

#include <QPixmap>

namespace noticepictures {

// A waving flag of four quarters: red top left, green top right, blue bottom left, yellow
// bottom right; 30 x 26.
QPixmap emblem(qreal devicePixelRatio);

// An alarm clock in black outline: two yellow bells, a white dial with blue hour marks and the
// hands at three o'clock; 26 x 32.
QPixmap alarmClock(qreal devicePixelRatio);

} // namespace noticepictures
