#include "app/application.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QImageReader>
#include <QLibraryInfo>
#include <QTranslator>

void prepareApplication(QApplication &app)
{
    // The title goes on the main window; a display name would be appended to every caption.
    app.setApplicationName(QStringLiteral("tivoro-timer"));
    app.setDesktopFileName(QStringLiteral("tivoro-timer"));

    auto *translator = new QTranslator(&app);
    if (translator->load(
            QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);

    // The forms name Windows' Korean faces, which Linux does not have.
    for (const char *face : { "굴림", "돋움" })
        QFont::insertSubstitution(QString::fromUtf8(face), QStringLiteral("NanumGothic"));
    app.setFont(baseFont());
    app.setWindowIcon(applicationIcon());
}

QIcon applicationIcon()
{
    // Drawn at build time (res/makeicon.cpp). Read as PNG and nothing else: left to guess, the
    // reader would load every image plugin Qt has to ask each of them.
    QIcon icon;
    for (const int size : { 16, 32, 48 }) {
        QImageReader reader(QStringLiteral(":/icon/icon-%1.png").arg(size), "png");
        reader.setAutoDetectImageFormat(false);
        icon.addPixmap(QPixmap::fromImage(reader.read()));
    }
    return icon;
}

QFont baseFont()
{
    QFont font(QStringLiteral("굴림"));
    font.setPixelSize(12);
    return font;
}
