#pragma once

#include "fontbuild/cancellablerun.h"
#include "fontbuild/fontbuildjob.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class FontCatalog;
class QWidget;

class WindowShell;

// A build the application started before the main window existed, handed to
// the window's first style choice: the job (the window takes it over), the
// face it was asked to build and what it reported before the window listened.
struct StartedBuild
{
    std::unique_ptr<FontBuildJob> job;
    FontFace face;
    bool started = false;
    bool progressed = false;
    QString progressText;
    int progressDone = 0;
    int progressTotal = 0;
};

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
    // The build of the last-used face the application started during the
    // splash, taken once, by the window's first style choice. The window takes
    // the job over: while it is still building the face chosen the window
    // waits for it rather than building the face again; any other face
    // supersedes it like a newer choice. Empty: no such build.
    std::function<StartedBuild()> takeStartBuild;
    // The fonts the application listed at start to find the last-used face:
    // the first font menu is made from them instead of listing them again.
    std::function<std::unique_ptr<FontCatalog>()> takeStartCatalog;
};
