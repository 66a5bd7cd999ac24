// A stand-in for the component pack's caption-bar tool button.
#pragma once

#include <QAbstractButton>
#include <QColor>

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
    // Enter presses the focused button, as Space does.
    void keyPressEvent(QKeyEvent *event) override;

private:
    ToolType m_toolType = ToolType::ttClose;
    QColor m_color = Qt::black;
};
