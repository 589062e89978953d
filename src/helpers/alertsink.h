#pragma once

#include <QString>

#include <functional>

// The core library has no widgets, yet some of its failures must reach the user
// as a modal alert ("RegEx Error: ", tool failures). The windows install a sink
// that shows a message box; tests install one that records what was said.
namespace AlertSink {

using Sink = std::function<void(const QString &message, const QString &explanation)>;

// Installs the sink; returns the previous one so a test can put it back.
Sink install(Sink sink);

// Hands an alert to the installed sink. Without a sink the alert goes to the
// log, so nothing is silently lost in a program that never installed one.
void show(const QString &message, const QString &explanation = QString());

} // namespace AlertSink
