// The notice that slides up into a bottom corner of the screen when the time is up and blinks
// until the cook confirms it. It frees itself when closed.
#pragma once

#include <QPoint>
#include <QPointer>
#include <QWidget>
#include <QWindow>

class QLabel;
class QMouseEvent;
class QTimer;
class QVariantAnimation;
class TImage;
class TdxButton;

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
    void changeEvent(QEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void takeKeyboard();
    // Where the window manager is to keep the window: on top, on every workspace, demanding
    // attention; and which other program's window it is to give the keyboard back to.
    void askForDesktopPlace();
    // Asks for the keyboard to go back, before the notice goes: to the window of this program
    // that had it before the notice took it, to the dialog now open in front of that window, or
    // to the other program's window. False when the notice has nothing to give back.
    bool returnKeyboard();
    // Closes once the window manager has made the window the keyboard goes to active.
    void keyboardMovedTo(WId active);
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
    // The window that last had the keyboard before this one, and whether it was one of ours.
    QPointer<QWindow> m_keyboardBefore;
    bool m_keyboardWasOurs = false;
    // The time of the cook's last key or click in the notice, on the window system's clock.
    quint32 m_userTime = 0;
    // The window the window manager is to make active as the notice closes; 0 when only Qt
    // can tell where the keyboard went.
    WId m_keyboardTarget = 0;
    // Closing waits for the keyboard to have left, once.
    bool m_returningKeyboard = false;
};
