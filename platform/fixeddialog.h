// What the program's dialogs share: a fixed client size, a caption bar with a close box only,
// and a place in the middle of the screen.
#pragma once

#include <QDialog>

class FixedDialog : public QDialog {
    Q_OBJECT
public:
    // frame is Qt::Dialog or Qt::Tool, the narrow caption bar of a tool window.
    FixedDialog(QWidget *owner, Qt::WindowType frame, const char *objectName, const char *caption,
        QSize clientSize);
};
