// Turns the embedded icon pictures into raw pixels at build time, so that the program builds its
// icon without decoding PNG at every start (and without touching the PNG and zlib libraries).
//   tivoro-icon-pixels INPUT.png OUTPUT.argb
// The output holds the picture's premultiplied ARGB32 pixels row by row in this machine's byte
// order, the layout of QImage::Format_ARGB32_Premultiplied; the size comes from the file name.
#include <QFile>
#include <QImage>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 3) {
        std::fprintf(stderr, "usage: tivoro-icon-pixels INPUT.png OUTPUT.argb\n");
        return 2;
    }
    const QImage image = QImage(QString::fromLocal8Bit(argv[1]))
                             .convertToFormat(QImage::Format_ARGB32_Premultiplied);
    if (image.isNull() || image.width() != image.height()) {
        std::fprintf(stderr, "tivoro-icon-pixels: %s is not a square picture\n", argv[1]);
        return 1;
    }
    QFile output(QString::fromLocal8Bit(argv[2]));
    const qsizetype rowBytes = qsizetype(image.width()) * 4;
    bool written = output.open(QIODevice::WriteOnly);
    for (int y = 0; written && y < image.height(); ++y)
        written = output.write(reinterpret_cast<const char *>(image.constScanLine(y)), rowBytes)
            == rowBytes;
    if (!written) {
        std::fprintf(stderr, "tivoro-icon-pixels: cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
