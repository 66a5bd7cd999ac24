#include "platform/messagebox.h"

#include <QApplication>
#include <QMessageBox>

namespace platform {

namespace {
MessageBoxSeam &seam()
{
    static MessageBoxSeam instance;
    return instance;
}

QMessageBox::Icon iconFor(unsigned flags)
{
    switch (flags & 0xF0) {
    case MB_ICONERROR:
        return QMessageBox::Critical;
    case 0x20:
        return QMessageBox::Question;
    case MB_ICONWARNING:
        return QMessageBox::Warning;
    case MB_ICONINFORMATION:
        return QMessageBox::Information;
    default:
        return QMessageBox::NoIcon;
    }
}
} // namespace

void setMessageBoxSeam(MessageBoxSeam newSeam)
{
    seam() = std::move(newSeam);
}

void showMessageBox(const std::string &caption, const std::string &text, unsigned flags)
{
    MessageBoxRequest request { QString::fromStdString(caption), QString::fromStdString(text),
        flags };
    if (seam()) {
        seam()(request);
        return;
    }
    if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
        return; // nothing can be shown; the caller carries on as if it had been closed

    // Owned by no window of ours, like a box of the application itself.
    QMessageBox box(iconFor(flags), request.caption, request.text, QMessageBox::Ok);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    box.exec();
}

} // namespace platform
