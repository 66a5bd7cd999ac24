/*
 * Turns a face name and pixel height into a QFont.
 */
#include "platform/fonts.h"

#include <QFont>
#include <QString>

QFont formFont(const char *face, int pixelSize)
{
    const QString named = QString::fromUtf8(face);
    // Matched exactly: any other spelling goes on unchanged as the family.
    const bool korean = named == QString::fromUtf8("굴림") || named == QString::fromUtf8("돋움");
    QFont font(korean ? QStringLiteral("NanumGothic") : named);
    font.setPixelSize(pixelSize);
    return font;
}

QFont baseFont()
{
    return formFont("굴림", 12);
}
