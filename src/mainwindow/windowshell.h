#pragma once

#include <QString>
#include <QStringList>

// What the main window asks of the program around it; the application
// implements it. Without one (a window made by a test on its own) the window
// counts as starting while it is being built, and the rest does nothing.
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
};
