// Modal message boxes with one OK button, and the seam through which tests answer them.
#pragma once

#include <QString>
#include <functional>
#include <string>

class QWidget;

// Icon flags, with the values of the desktop convention the program's callers pass around.
inline constexpr unsigned MB_ICONERROR = 0x10;
inline constexpr unsigned MB_ICONWARNING = 0x30;
inline constexpr unsigned MB_ICONINFORMATION = 0x40;

namespace platform {

struct MessageBoxRequest {
    QString caption;
    QString text;
    unsigned flags = 0;
};

using MessageBoxSeam = std::function<void(const MessageBoxRequest &)>;

// While a seam is set, boxes go to it instead of the screen; pass an empty one to restore.
void setMessageBoxSeam(MessageBoxSeam seam);

// Boxes shown while no dialog is open block this window alone.
void setMessageBoxOwner(QWidget *window);

// Shows a modal box and returns once it is closed. Text is UTF-8; a line feed breaks the line.
void showMessageBox(const std::string &caption, const std::string &text, unsigned flags);

} // namespace platform
