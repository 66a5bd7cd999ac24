#include "app/application.h"

#include "app/cmain.h"
#include "app/errordisplay.h"
#include "platform/fonts.h"
#include "platform/rawpixels.h"
#include "settings/gstate.h"

#include <QApplication>
#include <QDir>
#include <QFont>
#include <QIcon>
#include <QImage>
#include <QLibraryInfo>
#include <QPointer>
#include <QSessionManager>
#include <QTranslator>
#include <QWidget>
#include <cstdlib>
#include <utility>

void prepareApplication(QApplication &app)
{
    // The title goes on the main window; a display name would be appended to every caption.
    app.setApplicationName(QStringLiteral("tivoro-timer"));
    app.setDesktopFileName(QStringLiteral("tivoro-timer"));

    auto *translator = new QTranslator(&app);
    if (translator->load(
            QStringLiteral("qtbase_ko"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)))
        app.installTranslator(translator);

    // Anything else that names Windows' Korean faces, which Linux does not have.
    for (const char *face : { "굴림", "돋움" })
        QFont::insertSubstitution(QString::fromUtf8(face), QStringLiteral("NanumGothic"));
    app.setFont(baseFont());
    app.setWindowIcon(applicationIcon());
}

namespace {

// Once the strip is gone, it has saved for itself.
QPointer<QWidget> stripToSave;

void saveWithStripPlace()
{
    if (!stripToSave)
        return;
    runHandler([] { CMainObject.SaveSettingsWithStripPlace(stripToSave); }, reportOnStandardError);
}

} // namespace

void saveSettingsAtEveryEnd(QApplication &app, QWidget *strip)
{
    stripToSave = strip;
    std::atexit(saveWithStripPlace);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
        [](QSessionManager &) { saveWithStripPlace(); });
}

QIcon applicationIcon()
{
    // Drawn at build time and embedded as raw premultiplied pixels (res/makeicon.cpp): nothing
    // to decode, no image library to load. The build chooses the sizes: icon-SIZE.argb.
    QIcon icon;
    for (const QString &name : QDir(QStringLiteral(":/icon")).entryList()) {
        const int size = name.section(QLatin1Char('-'), 1).section(QLatin1Char('.'), 0, 0).toInt();
        QImage image = size <= 0 ? QImage()
                                 : platform::readRawPixels(QStringLiteral(":/icon/") + name,
                                     QSize(size, size), QImage::Format_ARGB32_Premultiplied);
        if (!image.isNull())
            icon.addPixmap(QPixmap::fromImage(std::move(image)));
    }
    return icon;
}
