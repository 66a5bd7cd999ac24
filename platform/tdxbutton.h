// Stand-ins for the component pack's push button, caption-bar tool button and check box.
#pragma once

#include <QAbstractButton>
#include <QCheckBox>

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

// A 15 x 15 caption-bar button that draws its symbol in its colour, with a hover and a
// pressed look.
class TdxToolButton : public QAbstractButton {
    Q_OBJECT
public:
    enum class ToolType { ttClose, ttMinimize };

    explicit TdxToolButton(QWidget *parent = nullptr);

    ToolType toolType() const { return m_toolType; }
    void setToolType(ToolType type);
    QColor color() const { return m_color; }
    void setColor(const QColor &color);
    QSize sizeHint() const override { return { 15, 15 }; }

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    ToolType m_toolType = ToolType::ttClose;
    QColor m_color = Qt::black;
};

// A check box whose click toggles its checked state.
class TdxCheckbox : public QCheckBox {
    Q_OBJECT
public:
    explicit TdxCheckbox(QWidget *parent = nullptr);
};
