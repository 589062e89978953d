#pragma once

#include <QString>

#include <functional>

// The core library has no widgets, yet one of its failures must reach the user
// as a modal alert from wherever it happens: a pattern the regular-expression
// helpers cannot compile ("RegEx Error: "), deep inside a parse or a search.
// Every other failure of the core (a tool that fails, a file that cannot be
// read or written) comes back to the caller as a value, and the window that
// asked shows it, most often through here too. main() installs a sink that
// shows a message box; tests install one that records what was said.
namespace AlertSink {

using Sink = std::function<void(const QString &message, const QString &explanation)>;

// Installs the sink; returns the previous one so a test can put it back.
Sink install(Sink sink);

// Hands an alert to the installed sink. Without a sink the alert goes to the
// log, so nothing is silently lost in a program that never installed one.
void show(const QString &message, const QString &explanation = QString());

} // namespace AlertSink
