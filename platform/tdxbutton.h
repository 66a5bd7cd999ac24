// A stand-in for the component pack's push button.
#pragma once

#include <QAbstractButton>

// A push button with a caption; its default size is 73 x 21.
class TdxButton : public QAbstractButton {
    Q_OBJECT
public:
    explicit TdxButton(QWidget *parent = nullptr);
    QSize sizeHint() const override { return { 73, 21 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    // Enter presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;
};
