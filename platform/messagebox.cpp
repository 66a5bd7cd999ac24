#include "platform/messagebox.h"

#include "platform/screencentring.h"

#include <QApplication>
#include <QMessageBox>
#include <QPointer>

namespace platform {

namespace {
MessageBoxSeam &seam()
{
    static MessageBoxSeam instance;
    return instance;
}

QPointer<QWidget> &mainWindow()
{
    static QPointer<QWidget> window;
    return window;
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

void setMessageBoxOwner(QWidget *window)
{
    mainWindow() = window;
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

    // Modal to the dialog in front, else to the main window: a notice that rises meanwhile
    // stays outside the block. Before there is a main window, it blocks everything.
    QWidget *owner = QApplication::activeModalWidget();
    if (!owner)
        owner = mainWindow();
    QMessageBox box(iconFor(flags), request.caption, request.text, QMessageBox::Ok, owner);
    box.setTextFormat(Qt::PlainText);
    box.setWindowModality(owner ? Qt::WindowModal : Qt::ApplicationModal);
    box.setWindowFlag(Qt::WindowStaysOnTopHint);
    keepCentredOnScreen(&box); // where a box of no window's would stand
    box.exec();
}

} // namespace platform
