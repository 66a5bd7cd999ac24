#include "platform/timage.h"

#include <QPainter>

void TCanvas::draw(int x, int y, const QPixmap &pixmap)
{
    if (pixmap.isNull())
        return;
    QPixmap &picture = m_image.m_picture;
    if (picture.isNull()) {
        const qreal ratio = pixmap.devicePixelRatio();
        picture = QPixmap(m_image.size() * ratio);
        picture.setDevicePixelRatio(ratio);
        picture.fill(Qt::black);
    }
    {
        QPainter painter(&picture);
        painter.setCompositionMode(QPainter::CompositionMode_Source);
        painter.drawPixmap(x, y, pixmap);
    }
    m_image.update();
}

TImage::TImage(QWidget *parent)
    : QWidget(parent)
{
    setAttribute(Qt::WA_OpaquePaintEvent, false);
}

void TImage::setPicture(const QPixmap &picture)
{
    m_picture = picture;
    update();
}

void TImage::paintEvent(QPaintEvent *)
{
    if (m_picture.isNull())
        return;
    QPainter painter(this);
    painter.drawPixmap(0, 0, m_picture);
}
