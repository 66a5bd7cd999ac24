// An image control: shows its picture at the picture's own size, top left, and repaints itself
// whenever the picture changes, only where its pixels changed. Drawing goes through its canvas.
#pragma once

#include "platform/tcanvas.h"

#include <QImage>
#include <QPixmap>
#include <QWidget>
#include <functional>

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
    bool copyToWindowBuffer(const QRegion &region);
    QImage m_picture;
    TCanvas m_canvas { *this };
    std::function<QString()> m_spokenName;
};
