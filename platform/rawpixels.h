// Pictures kept as raw 32-bit pixels, row by row in this machine's byte order and nothing else:
// drawn and written at build time, embedded uncompressed, and taken at start without decoding
// or painting anything. The size and format are the reader's to know.
#pragma once

#include <QFile>
#include <QImage>
#include <QResource>
#include <QString>
#include <cstring>

namespace platform {

inline bool writeRawPixels(const QImage &image, const QString &path)
{
    QFile output(path);
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    bool written = image.depth() == 32 && output.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < image.height(); ++y)
        written = output.write(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes)
            == rowBytes;
    return written && output.flush();
}

// The embedded picture at that resource path; a null image where there is none of that size.
inline QImage readRawPixels(const QString &resourcePath, QSize size, QImage::Format format)
{
    const QResource pixels(resourcePath);
    if (pixels.compressionAlgorithm() != QResource::NoCompression
        || pixels.size() != qint64(size.width()) * size.height() * 4)
        return {};
    // Copied: an image's rows must be aligned, the resource's bytes need not be.
    QImage image(size, format);
    if (!image.isNull())
        std::memcpy(image.bits(), pixels.data(), size_t(pixels.size()));
    return image;
}

} // namespace platform
