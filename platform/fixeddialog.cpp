#include "platform/fixeddialog.h"

#include "platform/fonts.h"
#include "platform/screencentring.h"

FixedDialog::FixedDialog(QWidget *owner, Qt::WindowType frame, const char *objectName,
    const char *caption, QSize clientSize)
    : QDialog(owner,
        frame | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint
            | Qt::MSWindowsFixedSizeDialogHint)
{
    setObjectName(QString::fromLatin1(objectName));
    setWindowTitle(QString::fromUtf8(caption));
    setFont(baseFont());
    setFixedSize(clientSize);
    // Blocks the window that owns it and nothing else: a notice that rises meanwhile still
    // answers the cook.
    setWindowModality(Qt::WindowModal);

    // In the middle of the screen, not over the small strip that owns it.
    platform::keepCentredOnScreen(this);
}
