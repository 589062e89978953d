// The window's first style choice and the build the application began during
// the splash: when the choice is the face being built, the window takes that
// build over instead of building the face a second time.

#include "mainwindow/mainwindow.h"

#include "fontbuild/fontbuildjob.h"
#include "mainwindow/windowshell.h"

#include <utility>

FontBuildJob *MainWindow::makeBuildJob(const MainWindowServices &services, QObject *parent)
{
    FontBuildJob::Options options;
    options.useCache = services.useBuildCache;
    return new FontBuildJob(options, services.buildRecord, services.runTool, parent);
}

void MainWindow::requestBuild(const FontFace &face)
{
    // Only the opening's choice can be the face the splash started on.
    if (const std::function<StartedBuild()> take = std::exchange(m_services.takeStartBuild, {})) {
        StartedBuild handed = take();
        if (handed.job) {
            // The window's own job was never asked for anything: nothing of
            // it runs, so it goes at once. The one taken over keeps the build
            // numbers it gave, so a later choice supersedes it as usual.
            delete m_job;
            m_job = handed.job.release();
            m_job->setParent(this);
            connectBuildJob();
            if (handed.face == face && m_job->isBusy()) {
                // Its notices so far went out before anyone listened.
                if (handed.started)
                    buildStarted(m_job->currentBuild());
                if (handed.progressed)
                    buildProgress(handed.progressText, handed.progressDone, handed.progressTotal);
                if (m_services.shell)
                    m_services.shell->trace(QStringLiteral("start-build-taken"));
                return;
            }
            // Another face, or a build that ended before the window was there
            // to show it: requested the usual way. A complete build of this
            // face comes back from the job's memory; anything else, an alert
            // included, is built again and shown once.
        }
    }
    m_job->request(face);
}
