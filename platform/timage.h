// An image control: shows its picture at the picture's own size, top left, and repaints itself
// whenever the picture changes. Drawing goes through its canvas.
#pragma once

#include <QPixmap>
#include <QWidget>

class TImage;

class TCanvas {
public:
    explicit TCanvas(TImage &image)
        : m_image(image)
    {
    }
    // Opaque, at the pixmap's own size; the first drawing gives the image a picture of the
    // control's size, at the pixel ratio of what is drawn so that it stays crisp.
    void draw(int x, int y, const QPixmap &pixmap);
    // Gives back the drawing tools; the image already shows what was drawn.
    void refresh() { }

private:
    TImage &m_image;
};

class TImage : public QWidget {
    Q_OBJECT
public:
    explicit TImage(QWidget *parent = nullptr);

    const QPixmap &picture() const { return m_picture; }
    void setPicture(const QPixmap &picture);
    TCanvas &canvas() { return m_canvas; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TCanvas;
    QPixmap m_picture;
    TCanvas m_canvas { *this };
};
