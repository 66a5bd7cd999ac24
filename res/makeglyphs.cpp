// Draws the time display's glyph tiles once, at build time, at a pixel ratio of 1: the program
// embeds them, so that its strip shows the first frame without painting them.
//   tivoro-make-glyphs OUTPUT-FOLDER
// writes, for each glyph, the file glyphs::builtFileName() names: its pixels row by row in the
// layout of QImage::Format_RGB32 on this machine; the size comes from the glyph.
#include "countdown/glyphs.h"
#include "platform/rawpixels.h"

#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <cstdio>

int main(int argc, char *argv[])
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: tivoro-make-glyphs OUTPUT-FOLDER\n");
        return 2;
    }
    // Pixmaps need an application; a build has no display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QString folder = QFile::decodeName(argv[1]);
    for (const char character : QByteArray("0123456789: -")) {
        const QImage image = glyphs::render(character, 1).toImage();
        const QString path = folder + QLatin1Char('/') + glyphs::builtFileName(character);
        if (image.format() != QImage::Format_RGB32 || !platform::writeRawPixels(image, path)) {
            std::fprintf(stderr, "tivoro-make-glyphs: cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
