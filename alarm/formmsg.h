// The notice that slides up into a bottom corner of the screen when the time is up and blinks
// until the cook confirms it. It frees itself when closed.
#pragma once

#include <QPoint>
#include <QWidget>

class QLabel;
class QMouseEvent;
class QTimer;
class QVariantAnimation;
class TImage;
class TdxButton;
namespace platform {
class KeyboardReturn;
}

// One blink phase for all notice windows: every creation resets it, every tick of any of them
// flips it.
extern bool BlinkOn;

class TFormMsg : public QWidget {
    Q_OBJECT
public:
    // The owner takes the window with it when it goes.
    explicit TFormMsg(QWidget *owner);
    ~TFormMsg() override;

    void FormCreate();
    void FormShow();
    void Timer1Timer();
    void dxButton1Click();
    void FormClose();
    void FormDestroy();
    void PanelBgMouseDown(QMouseEvent *event);
    // Qt closes every open menu as a window shows; a menu the cook is in stays open.
    void setVisible(bool visible) override;

protected:
    void showEvent(QShowEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeKeyboard();
    // Where the window manager is to keep the window: on top, on every workspace, demanding
    // attention; and which other program's window it is to give the keyboard back to.
    void askForDesktopPlace();
    void buildLayout();
    // Shows the top rows of the window rising out of the work area's bottom edge.
    void showRisen(int rows);

    QWidget *Panel1 = nullptr;
    QWidget *PanelBg = nullptr;
    TImage *Image1 = nullptr;
    QLabel *Label2 = nullptr;
    TImage *Image2 = nullptr;
    TdxButton *dxButton1 = nullptr;
    QLabel *Label1 = nullptr;
    QTimer *Timer1 = nullptr;
    QVariantAnimation *m_slideIn = nullptr;
    QPoint m_place;
    // Closing waits for the keyboard to have gone back to where it was, once.
    platform::KeyboardReturn *m_keyboardReturn = nullptr;
    // The time of the cook's last key or click in the notice, on the window system's clock.
    quint32 m_userTime = 0;
};
