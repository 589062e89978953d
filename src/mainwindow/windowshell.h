#pragma once

#include "fontbuild/fontbuildjob.h"
#include "platform/fontcatalog.h"
#include "platform/fontface.h"

#include <QString>
#include <QStringList>

#include <memory>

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

// What the main window asks of the program around it; the application
// implements it, and it is the one way up from the window to the application.
// Without one (a window made by a test on its own) the window counts as
// starting while it is being built, and the rest does nothing.
class WindowShell
{
public:
    virtual ~WindowShell() = default;
    // True until the main window has finished opening.
    virtual bool isStarting() const = 0;
    // The main window has finished opening.
    virtual void windowOpened() = 0;
    // "Family - Style" joins the open-recent list.
    virtual void addRecent(const QString &entry) = 0;
    // The open-recent entries, oldest first.
    virtual QStringList recentEntries() const { return {}; }
    // Empties the open-recent list.
    virtual void clearRecent() {}
    // The one way to quit.
    virtual void requestQuit() = 0;
    // A milestone for tests; may do nothing.
    virtual void trace(const QString &event) const = 0;

    // The splash's work, handed over once to the window's opening.
    // The build of the last-used face started during the splash, asked for by
    // the window's first style choice. The window takes the job over: while it
    // is still building the face chosen the window waits for it rather than
    // building the face again; any other face supersedes it like a newer
    // choice. Empty (no job): no such build.
    virtual StartedBuild takeStartBuild() { return {}; }
    // The fonts listed at start to find the last-used face: the first font
    // menu is made from them instead of listing them again. Null: none.
    virtual std::unique_ptr<FontCatalog> takeStartCatalog() { return nullptr; }
};
