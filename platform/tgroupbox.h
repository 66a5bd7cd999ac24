// A group box drawn as the classic desktop draws it: an etched frame whose top line runs through
// the middle of the caption, and the caption at 8 pixels from the left over the frame. Children
// keep the places they were given.
#pragma once

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
