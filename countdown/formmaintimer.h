// The main timer strip: hosts the countdown, the glyphs of the time display, the menu, and the
// program's start (its creation) and end (its destruction).
#pragma once

#include "countdown/countdown.h"
#include "countdown/digitstrip.h"

#include <QWidget>

class Announcement;
class QLabel;
class QMenu;
class QMouseEvent;
class TImage;
class TdxButton;
class TdxToolButton;

class TFormMainTimer : public QWidget {
    Q_OBJECT
public:
    explicit TFormMainTimer(QWidget *parent = nullptr);
    ~TFormMainTimer() override;

    void StartCountdown(int32_t seconds);
    void StopCountdown();
    bool IsCountdownRunning() const;
    void DrawRemainTime();
    // Draws with this window's glyphs on any image.
    void DrawTimeChar(TImage &image, int slot, char character);

    const CountdownState &countdownState() const { return m_countdown.state(); }
    // The time left and the start value in words, for a screen reader that asks.
    QString spokenTimes() const;

    void FormCreate();
    void FormDestroy();
    void Timer1Timer();
    void ImageTimerMouseDown(QMouseEvent *event);
    void dxToolButton1Click();
    void dxToolButton2Click();
    void dxButton1Click();
    void N1Click();
    void N3Click();
    void N5Click();
    void N6Click();

protected:
    void contextMenuEvent(QContextMenuEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void buildLayout();
    void connectCountdown();
    void popupMenu(const QPoint &globalPosition);
    void popupMenuBelow();
    void chooseFirstMenuItem();

    Countdown m_countdown;
    digitstrip::GlyphStore m_glyphs { this };
    QWidget *PanelBack = nullptr;
    QWidget *PanelBg = nullptr;
    TImage *ImageTimer = nullptr;
    QLabel *LStdTime = nullptr;
    QLabel *Label2 = nullptr;
    TdxButton *dxButton1 = nullptr;
    TdxToolButton *dxToolButton2 = nullptr;
    TdxToolButton *dxToolButton1 = nullptr;
    QMenu *PopupMenu1 = nullptr;
    // Tells a screen reader what a press did where the button cannot: the countdown stopped.
    Announcement *m_told = nullptr;

    bool m_chooseFirstItem = false;
    // A right press on the time display drags when the mouse moves, else opens the menu.
    QPoint m_pressWindowPos;
    // The close button or "종료", rather than a signal or the session, ends the program.
    bool m_endAskedByUser = false;
};

extern TFormMainTimer *FormMainTimer;
