#include "app/start.h"

#include "app/application.h"
#include "app/desktopcheck.h"
#include "app/errordisplay.h"
#include "app/terminationsignals.h"
#include "countdown/formmaintimer.h"
#include "platform/executablefolder.h"
#include "platform/messagebox.h"
#include "platform/singlestrip.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <memory>

namespace {

// Qt looks for plugins in the program's own folder too, which others may be able to add to, and
// loads what it finds there into the program, root's among them. The program keeps none there.
// Qt takes it into its search only as the application is made, after dropping every folder that
// was listed before and no longer is: listed for that moment through QT_PLUGIN_PATH, and then
// taken off, the folder is dropped before the first plugin is looked for.
void keepPluginsOutOfProgramFolder()
{
    const QString folder
        = QDir(QFile::decodeName(platform::executableFolder().c_str())).canonicalPath();
    if (folder.isEmpty())
        return;
    const bool wasSet = qEnvironmentVariableIsSet("QT_PLUGIN_PATH");
    const QByteArray before = qgetenv("QT_PLUGIN_PATH");
    qputenv("QT_PLUGIN_PATH", QFile::encodeName(folder) + (before.isEmpty() ? "" : ":" + before));
    QStringList paths = QCoreApplication::libraryPaths();
    if (wasSet)
        qputenv("QT_PLUGIN_PATH", before);
    else
        qunsetenv("QT_PLUGIN_PATH");
    paths.removeAll(folder);
    QCoreApplication::setLibraryPaths(paths);
}

} // namespace

int startProgram(int argc, char *argv[], const StartSteps &steps)
{
    requireDesktop();
    // Through shared memory each repaint of the same few pixels first waits for the X server to
    // let go of them: two more wakeups a second while counting, for windows this small.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
    keepPluginsOutOfProgramFolder();
    QApplication app(argc, argv);
    desktopStarted();
    // The strip that runs comes back instead; this start ends before it has read or saved
    // anything.
    if (platform::bringBackRunningStrip())
        return 0;
    if (steps.applicationMade)
        steps.applicationMade(app);
    runHandler([&app, &steps] {
        prepareApplication(app);
        if (steps.applicationPrepared)
            steps.applicationPrepared(app);
        // Destroyed before the application, so that its last save can still show an error.
        std::unique_ptr<TFormMainTimer> window(new TFormMainTimer);
        FormMainTimer = window.get();
        closeOnTerminationSignals(window.get());
        platform::setMessageBoxOwner(window.get());
        platform::answerLaterStarts(window.get());
        saveSettingsAtEveryEnd(app, window.get());
        if (steps.windowMade)
            steps.windowMade(*window);
        window->show();
        if (steps.run)
            steps.run(app, *window);
        else
            app.exec();
        window.reset();
        FormMainTimer = nullptr;
    });
    return 0;
}
