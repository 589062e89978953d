#pragma once

#include <QByteArray>
#include <QStringList>

#include <optional>

#include <sys/types.h>

// One started tool with both of its output pipes in our own hands, so that
// whoever waits for it can read each pipe to its end before it reaps the
// child: nothing the tool wrote before it exited can be left unread.
//
// The child gets standard input from the null device, our two pipes as
// standard output and error, and no other descriptor of ours; it is started
// directly (no shell), with the default handling of SIGPIPE and no blocked
// signals, whatever the starting thread had.
//
// Not copyable; the destructor kills and reaps a child still there, and
// closes every descriptor, so no path out of a run leaves a process, a zombie
// or a descriptor behind.
class ToolProcess
{
public:
    ToolProcess() = default;
    ~ToolProcess();
    ToolProcess(const ToolProcess &) = delete;
    ToolProcess &operator=(const ToolProcess &) = delete;

    // Starts the program; false when it could not be (no such program, not
    // executable, out of descriptors or processes).
    bool start(const QString &program, const QStringList &arguments);

    // The read ends of the child's standard output and error, -1 once closed.
    int outFd() const { return m_out; }
    int errFd() const { return m_err; }
    void closeOut();
    void closeErr();

    // A descriptor that becomes readable when the child has ended (a pidfd),
    // or -1 where the kernel has none; then ended() must be asked instead.
    int exitFd() const { return m_exitFd; }
    // Whether the child has ended, without reaping it.
    bool ended() const;

    // Collects the child's status, waiting for it if need be. Call it after
    // the child has ended or was killed; afterwards the process is gone.
    // Returns the wait status (for WIFEXITED and the like), or nothing when
    // the status was no longer there to collect: the kernel discards it
    // while SIGCHLD is ignored, and another waiter of the process may have
    // taken it. How the tool ended is then unknown, never a success.
    std::optional<int> reap();
    void kill();

private:
    void closeAll();

    pid_t m_pid = -1;
    int m_out = -1;
    int m_err = -1;
    int m_exitFd = -1;
};
