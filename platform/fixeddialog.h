// What the program's dialogs share: a fixed client size, a caption bar with a close box only,
// and a place in the middle of the screen.
#pragma once

#include <QDialog>

class QLabel;

class FixedDialog : public QDialog {
    Q_OBJECT
public:
    // frame is Qt::Dialog or Qt::Tool, the narrow caption bar of a tool window.
    FixedDialog(QWidget *owner, Qt::WindowType frame, const char *objectName, const char *caption,
        QSize clientSize);

protected:
    // A one-line label at its place that sizes itself to its text, so that the face that
    // stands in for the designed one never cuts it.
    QLabel *makeLabel(QWidget *parent, const char *name, const char *text, QPoint position,
        const QColor &color, int pixelHeight = 12);
};
