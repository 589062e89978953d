#pragma once

#include "fontbuild/cancellablerun.h"
#include "fontbuild/fontbuildjob.h"

#include <QStringList>

#include <functional>

class QObject;
class QWidget;
class WindowShell;

// What the main window asks of the outside world. Empty members take the
// program's own: the record built by FontRecordBuilder::makeRecord and
// the glyph data read with the real font tools. Tests put a counting, slow or
// failing builder here.
struct MainWindowServices
{
    // The record of the face; runs on a worker thread. nullptr when none
    // could be made, with `alert` filled: the window shows it.
    FontBuildJob::RecordBuilder buildRecord;
    // Runs the glyph-data tools; called from worker threads.
    ToolExecutor runTool;
    // A style chosen again whose file is unchanged is shown from memory.
    bool useBuildCache = true;
    // The program around the window (the application); may be null.
    WindowShell *shell = nullptr;
    // File > Select Font File...: the files the user picks, none when
    // cancelled. Empty: the program's open-file dialog.
    std::function<QStringList(QWidget *parent)> chooseFontFiles;
};

// A build job as the window makes its own, from the services; the
// application's splash build is made the same way, so the window can take it
// over.
inline FontBuildJob *makeBuildJob(const MainWindowServices &services, QObject *parent)
{
    FontBuildJob::Options options;
    options.useCache = services.useBuildCache;
    return new FontBuildJob(options, services.buildRecord, services.runTool, parent);
}
