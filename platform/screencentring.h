// Keeps a window in the middle of the primary screen, frame and all.
#pragma once

class QWidget;

namespace platform {

// Shows window in the middle of the primary screen, where it stays: its frame, as the window
// manager tells it in advance or last drew it around one of ours; else its client area.
void keepCentredOnScreen(QWidget *window);

} // namespace platform
