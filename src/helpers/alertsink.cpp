/*
 * Keeps one process-wide sink behind a mutex: install swaps it, and show calls a copy of it.
 */
#include "helpers/alertsink.h"

#include <QDebug>
#include <QMutex>

namespace {

QMutex &sinkMutex()
{
    static QMutex mutex;
    return mutex;
}

AlertSink::Sink &currentSink()
{
    static AlertSink::Sink sink;
    return sink;
}

} // namespace

AlertSink::Sink AlertSink::install(Sink sink)
{
    QMutexLocker lock(&sinkMutex());
    Sink previous = std::move(currentSink());
    currentSink() = std::move(sink);
    return previous;
}

void AlertSink::show(const QString &message, const QString &explanation)
{
    Sink sink;
    {
        QMutexLocker lock(&sinkMutex());
        // Called outside the lock, so a sink that raises another alert does not block on the
        // mutex.
        sink = currentSink();
    }
    if (sink)
        sink(message, explanation);
    else
        qWarning().noquote() << message << explanation;
}
