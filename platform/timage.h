// An image control: shows its picture at the picture's own size, top left, and repaints itself
// whenever the picture changes, only where its pixels changed. Drawing goes through its canvas.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

class TImage;

class TCanvas {
public:
    explicit TCanvas(TImage &image)
        : m_image(image)
    {
    }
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
    // Ends a hold; without one the image already shows what was drawn.
    void refresh();

private:
    void keepHeldPicture();
    void repaint(const QRect &changed);

    TImage &m_image;
    bool m_holding = false;
    QImage m_held; // the picture as it was at hold, once a drawing changes it
    QRect m_touched; // where drawings changed it since
};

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
    TCanvas &canvas() { return m_canvas; }
    // What a screen reader is told the picture shows, worked out only when a reader asks: a
    // picture redrawn every second then tells nobody anything while it changes. Without it the
    // accessible name; a picture without either is decoration.
    void setSpokenName(std::function<QString()> name) { m_spokenName = std::move(name); }
    QString spokenName() const { return m_spokenName ? m_spokenName() : accessibleName(); }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TCanvas;
    void pictureReplaced();
    QImage m_picture;
    TCanvas m_canvas { *this };
    std::function<QString()> m_spokenName;
};
