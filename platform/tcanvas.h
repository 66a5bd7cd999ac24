// What is drawn on an image control: drawings put on its picture, and only where the picture
// then differs is repainted.
#pragma once

#include <QImage>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QSize>

#include <memory>
#include <vector>

class TImage;

class TCanvas {
public:
    // A rectangle of the picture's pixels, from left and top up to right and bottom.
    struct Box {
        int left, top, right, bottom;
        bool isEmpty() const { return left >= right || top >= bottom; }
    };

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
    // Ends a hold and repaints at once: a tick's drawings then reach the screen in the same
    // pass of the event loop, not in a second one. Without a hold the image already shows (or
    // will show, once the event loop runs) what was drawn.
    void refresh();

private:
    friend class TImage;
    // A drawing copied pixel for pixel: where it lies on the picture, in the picture's pixels.
    struct Copy {
        QPoint origin;
        Box covered; // within the picture
        qint64 key; // its pixels: QImage::cacheKey
        QImage image;
        const uchar *bits;
        qsizetype bytesPerLine;
    };
    // Where the picture is known to show a drawing: each of its pixels is the drawing's pixel at
    // the same place relative to origin. Pieces never overlap. Redrawing a drawing where it
    // already shows then costs no comparing of pixels.
    struct Piece {
        Box area;
        QPoint origin;
        qint64 key;
    };
    // How a cell of one drawing differs from the same cell of another, once compared: the
    // drawings' pixels never change under their keys.
    struct Change {
        qint64 shownKey = 0;
        qint64 drawnKey = 0;
        QPoint shownAt; // the cell's place in each drawing
        QPoint drawnAt;
        QSize size;
        Box changed {}; // within the cell; empty when the two are the same there
        quint64 rows = 0; // which rows of changed differ, the first 64; beyond, all of them
    };
    static constexpr int maxPieces = 32;
    static constexpr int changeSlots = 256;
    static constexpr int changeProbes = 4; // slots a change may take, from where its hash points
    // Takes note of what kind of picture the image now has.
    void pictureChanged();
    void forget();
    Box applyCopies();
    // Puts the copy on the picture within area, where no later copy covers it.
    Box place(const Copy &copy, const Box &area);
    Box copyCell(const Copy &copy, const Box &cell, const Piece *shown);
    void repaint(const Box &changed, bool now = false);

    TImage &m_image;
    qreal m_ratio = 0; // the picture's, 0 without one
    bool m_plain = false; // a picture that copies can be put on
    Box m_bounds {};
    bool m_holding = false;
    std::vector<Copy> m_copies; // held, not yet on the picture
    // What the canvas knows, made at its first copy: most images (a glyph store, a dialog's
    // picture) are never drawn on.
    struct Memory {
        Piece pieces[maxPieces];
        int pieceCount = 0;
        Piece scratch[maxPieces * 4 + 1]; // the pieces while a copy cuts them
        Change changes[changeSlots] {};
        unsigned nextEvicted = 0;
    };
    std::unique_ptr<Memory> m_memory;
    uchar *m_target = nullptr; // the picture's pixels while copies are put on it
    qsizetype m_targetBytesPerLine = 0;
    Box m_touched {}; // where drawings that were not copies changed the picture during a hold
};
