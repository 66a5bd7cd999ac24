// An image control: shows its picture at the picture's own size, top left, and repaints itself
// whenever the picture changes, only where its pixels changed.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QWidget>
#include <array>
#include <functional>
#include <vector>

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    // A copy as a pixmap; the pixels are held as an image, which drawing changes in place.
    QPixmap picture() const { return QPixmap::fromImage(m_picture); }
    const QImage &pictureImage() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    // The smallest rectangle, in the picture's own pixels, holding every pixel that differs
    // between two pictures of one size; empty when they are the same.
    static QRect changedArea(const QImage &before, const QImage &after);

    // Opaque, at the drawing's own size; the first drawing gives the image a picture of the
    // control's size, at the pixel ratio of what is drawn so that it stays crisp. Only the
    // pixels that came out different are repainted: a blinking colon or a ticking second then
    // costs a small repaint, and drawing what is already there costs none.
    void draw(int x, int y, const QImage &image);
    void draw(int x, int y, const QPixmap &pixmap) { draw(x, y, pixmap.toImage()); }
    // Drawings from hold to refresh are shown together, repainted only where the picture then
    // differs from what it was at hold: tiles that overlap their neighbours' edges change those
    // edges back and forth, which on their own would each cost a repaint.
    void hold();
    // Ends a hold and repaints at once: a tick's drawings then reach the screen in the same
    // pass of the event loop, not in a second one. Without a hold the image already shows (or
    // will show, once the event loop runs) what was drawn.
    void refresh();

    // What a screen reader is told the picture shows, worked out only when a reader asks: a
    // picture redrawn every second then tells nobody anything while it changes. Without it the
    // accessible name; a picture without either is decoration.
    void setSpokenName(std::function<QString()> name) { m_spokenName = std::move(name); }
    QString spokenName() const { return m_spokenName ? m_spokenName() : accessibleName(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // A drawing copied pixel for pixel, held until it is put on the picture; all rectangles
    // are in the picture's pixels.
    struct Copy {
        QPoint origin;
        QRect covered; // within the picture
        QImage image;
    };
    // Where the picture is known to show a drawing (by its cacheKey, placed at origin): drawing
    // it there again then costs no comparing. Areas never overlap.
    struct Shown {
        QRect area;
        QPoint origin;
        qint64 key = 0;
    };

    void pictureReplaced();
    void forget();
    QRect applyCopies();
    QRect place(const Copy &copy, const QRect &area);
    void remember(const QRect &area, const QPoint &origin, qint64 key);
    void repaintPixels(const QRect &changed, bool now);
    bool copyToWindowBuffer(const QRegion &region);

    QImage m_picture;
    bool m_holding = false;
    std::vector<Copy> m_copies; // held, not yet on the picture
    std::array<Shown, 8> m_shown {}; // a time's five tiles, and room to spare
    unsigned m_nextShown = 0; // the slot given up next when every one is taken
    QRect m_touched; // where drawings that were not copies changed the picture during a hold
    std::function<QString()> m_spokenName;
};
