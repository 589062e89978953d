#pragma once

class QWidget;

// The standard edit and window commands. They act on whatever the user is
// working in (the focused text field, the active window) instead of on a
// handler of the program, and they are available exactly when that widget
// or window can carry them out, which is asked anew each time.
enum class StandardCommand {
    Undo,
    Redo,
    Cut,
    Copy,
    Paste,
    Delete,
    SelectAll,
    Close,
    Minimize,
    Zoom,
    BringAllToFront,
};

namespace StandardCommands {

// Whether `command` can run now on the focused widget (edit commands) or the
// active window (window commands); either may be null.
bool canPerform(StandardCommand command, QWidget *focusWidget, QWidget *activeWindow);
// Runs it; does nothing when canPerform() says no.
void perform(StandardCommand command, QWidget *focusWidget, QWidget *activeWindow);

} // namespace StandardCommands
