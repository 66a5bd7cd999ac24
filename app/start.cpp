#include "app/start.h"

#include "app/application.h"
#include "app/desktopcheck.h"
#include "app/errordisplay.h"
#include "countdown/formmaintimer.h"
#include "platform/messagebox.h"
#include "platform/singlestrip.h"
#include "platform/windowservices.h"

#include <QApplication>
#include <memory>

int startProgram(int argc, char *argv[], const StartSteps &steps)
{
    requireDesktop();
    // Through shared memory each repaint of the same few pixels first waits for the X server to
    // let go of them: two more wakeups a second while counting, for windows this small.
    if (qEnvironmentVariableIsEmpty("QT_XCB_NO_MITSHM"))
        qputenv("QT_XCB_NO_MITSHM", "1");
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
        platform::closeOnTerminationSignals(window.get());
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
