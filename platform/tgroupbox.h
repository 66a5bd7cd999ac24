// A group box drawn as the forms expect: an etched frame whose top line runs through the middle
// of the caption, so that controls placed just below the caption sit inside the frame.
#pragma once

#include <QGroupBox>

class TGroupBox : public QGroupBox {
    Q_OBJECT
public:
    explicit TGroupBox(const QString &caption, QWidget *parent = nullptr);

protected:
    void paintEvent(QPaintEvent *event) override;
};
