#include "app/application.h"

#include "app/gstate.h"
#include "countdown/formmaintimer.h"
#include "settings/cmain.h"

#include <QApplication>
#include <QFont>
#include <QIcon>
#include <QLibraryInfo>
#include <QPainter>
#include <QSessionManager>
#include <QTranslator>
#include <cstdio>
#include <cstdlib>
#include <exception>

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

namespace {

void saveWithStripPlace()
{
    if (!FormMainTimer)
        return;
    GState.MainX = FormMainTimer->x();
    GState.MainY = FormMainTimer->y();
    try {
        CMainObject.SaveSettings();
    } catch (const std::exception &error) {
        std::fprintf(stderr, "tivoro-timer: %s.\n", error.what());
    }
}

} // namespace

void saveSettingsAtEveryEnd(QApplication &app)
{
    // Once the strip is gone, it has saved for itself.
    std::atexit(saveWithStripPlace);
    QObject::connect(&app, &QGuiApplication::commitDataRequest, &app,
        [](QSessionManager &) { saveWithStripPlace(); });
}

QIcon applicationIcon()
{
    QIcon icon;
    for (const int size : { 16, 32, 48 }) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(size / 32.0, size / 32.0);
        painter.setPen(Qt::NoPen);
        // Three overlapping discs, multiplied where they overlap, over a soft grey shadow.
        painter.setBrush(QColor(0, 0, 0, 60));
        for (const QPointF centre : { QPointF(17, 11), QPointF(12, 20), QPointF(22, 20) })
            painter.drawEllipse(centre, 9, 9);
        painter.setCompositionMode(QPainter::CompositionMode_Multiply);
        const std::pair<QPointF, QColor> discs[] = {
            { { 16, 10 }, QColor(0, 230, 255) },
            { { 11, 19 }, QColor(255, 240, 0) },
            { { 21, 19 }, QColor(255, 40, 40) },
        };
        for (const auto &[centre, color] : discs) {
            painter.setBrush(color);
            painter.drawEllipse(centre, 9, 9);
        }
        painter.end();
        icon.addPixmap(pixmap);
    }
    return icon;
}

QFont baseFont()
{
    QFont font(QStringLiteral("굴림"));
    font.setPixelSize(12);
    return font;
}
