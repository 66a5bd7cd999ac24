#include "platform/fixeddialog.h"

#include "platform/fonts.h"

#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QScreen>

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

    // In the middle of the screen, not over the small strip that owns it.
    if (const QScreen *screen = QGuiApplication::primaryScreen())
        move(screen->geometry().center() - rect().center());
}

void FixedDialog::keyPressEvent(QKeyEvent *event)
{
    if (event->key() == Qt::Key_Escape && !m_escapeCloses) {
        event->accept();
        return;
    }
    QDialog::keyPressEvent(event);
}

QLabel *FixedDialog::makeLabel(QWidget *parent, const char *name, const char *text, QPoint position,
    const QColor &color, int pixelHeight)
{
    auto *label = new QLabel(QString::fromUtf8(text), parent);
    label->setObjectName(QString::fromLatin1(name));
    QFont font = label->font();
    font.setPixelSize(pixelHeight);
    label->setFont(font);
    QPalette palette = label->palette();
    palette.setColor(QPalette::WindowText, color);
    label->setPalette(palette);
    label->setGeometry(QRect(position, label->sizeHint()));
    return label;
}
