#include "fontinfo/toolprocess.h"

#include <QFile>
#include <QStandardPaths>

#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <sched.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace {

void closeFd(int &fd)
{
    if (fd >= 0)
        ::close(fd);
    fd = -1;
}

// A pipe whose ends are not standard input, output or error: in a process
// that had one of those closed, an end numbered 0 to 2 would be overwritten
// by the child's own set-up before it is duplicated.
bool makePipe(int ends[2])
{
    if (::pipe2(ends, O_CLOEXEC) != 0)
        return false;
    for (int i = 0; i < 2; ++i) {
        if (ends[i] > 2)
            continue;
        const int moved = ::fcntl(ends[i], F_DUPFD_CLOEXEC, 3);
        ::close(ends[i]);
        ends[i] = moved;
    }
    if (ends[0] >= 0 && ends[1] >= 0)
        return true;
    closeFd(ends[0]);
    closeFd(ends[1]);
    return false;
}

// What the child needs, prepared by the parent: the child only reads it,
// and writes execError when the program cannot be started.
struct ChildSetUp
{
    const char *path;
    char *const *argv;
    char *const *envp;
    int out;
    int err;
    int execError = 0;
};

// The kernel's form of a signal action, for the raw calls below.
struct KernelSigaction
{
    void *handler;
    unsigned long flags;
    void *restorer;
    unsigned long mask;
};

// The child before it becomes the tool. It shares the parent's memory
// (which waits, suspended) and starts with every signal blocked, so only
// system calls are made here, none through code that could take a lock or
// touch the sanitizers' bookkeeping. Handlers of the parent's are put back
// to their defaults before signals are let through, as none of them may run
// in this copy; SIGPIPE is set to its default even where the parent ignores
// it, since the tool should end on a closed pipe as it would in a shell.
__attribute__((no_sanitize("address", "undefined"))) int becomeTool(void *data)
{
    auto *setUp = static_cast<ChildSetUp *>(data);
    // Standard input first: where the parent had standard output or error
    // closed, the null device opens in that place, which the pipes take next.
    const long in = ::syscall(SYS_openat, AT_FDCWD, "/dev/null", O_RDONLY, 0);
    if (in < 0 || (in != STDIN_FILENO && ::syscall(SYS_dup3, in, STDIN_FILENO, 0) < 0)
        || ::syscall(SYS_dup3, setUp->out, STDOUT_FILENO, 0) < 0
        || ::syscall(SYS_dup3, setUp->err, STDERR_FILENO, 0) < 0) {
        setUp->execError = errno ? errno : EBADF;
        ::syscall(SYS_exit, 127);
    }
    // Nothing of ours beyond the three: a descriptor some library opened
    // without close-on-exec is none of the tool's business. Kernels before
    // 5.9 lack the call; close-on-exec then covers our own.
    ::syscall(SYS_close_range, 3U, ~0U, 0U);
    for (int sig = 1; sig < 65; ++sig) {
        KernelSigaction action{};
        if (::syscall(SYS_rt_sigaction, sig, nullptr, &action, 8) != 0)
            continue;
        if (sig != SIGPIPE && (action.handler == reinterpret_cast<void *>(SIG_DFL)
                               || action.handler == reinterpret_cast<void *>(SIG_IGN)))
            continue;
        KernelSigaction reset{};
        reset.handler = reinterpret_cast<void *>(SIG_DFL);
        ::syscall(SYS_rt_sigaction, sig, &reset, nullptr, 8);
    }
    const unsigned long none = 0;
    ::syscall(SYS_rt_sigprocmask, SIG_SETMASK, &none, nullptr, 8);
    ::syscall(SYS_execve, setUp->path, setUp->argv, setUp->envp);
    setUp->execError = errno;
    ::syscall(SYS_exit, 127);
    return 127;
}

} // namespace

ToolProcess::~ToolProcess()
{
    if (m_pid > 0) {
        kill();
        reap();
    }
    closeAll();
}

bool ToolProcess::start(const QString &program, const QStringList &arguments)
{
    // A name without a folder is looked up in PATH, as a shell would,
    // without one.
    const QString resolved = program.contains(QLatin1Char('/')) ? program : QStandardPaths::findExecutable(program);
    if (resolved.isEmpty())
        return false;
    const QByteArray path = QFile::encodeName(resolved);
    std::vector<QByteArray> words;
    words.reserve(arguments.size() + 1);
    words.push_back(QFile::encodeName(program));
    for (const QString &a : arguments)
        words.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    // Every descriptor is made close-on-exec, so that a tool that another
    // thread starts meanwhile cannot hold one of our pipes open and keep us
    // waiting for an end of file.
    int out[2] = {-1, -1};
    int err[2] = {-1, -1};
    if (!makePipe(out))
        return false;
    if (!makePipe(err)) {
        closeFd(out[0]);
        closeFd(out[1]);
        return false;
    }

    ChildSetUp setUp{path.constData(), argv.data(), environ, out[1], err[1]};
    // The child runs on this stack, in this memory, until it has become the
    // tool (CLONE_VFORK holds this thread until then): nothing is copied
    // and nothing is mapped or unmapped for it, which with many threads
    // starting tools at once costs every core a flush of its address cache.
    alignas(64) char childStack[32 * 1024];
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    int pidfd = -1;
    pid_t pid = ::clone(becomeTool, childStack + sizeof childStack, CLONE_VM | CLONE_VFORK | CLONE_PIDFD | SIGCHLD,
                        &setUp, &pidfd);
    if (pid < 0 && errno == EINVAL) {
        // A kernel before 5.2 has no pidfd; ended() then asks waitid.
        pidfd = -1;
        pid = ::clone(becomeTool, childStack + sizeof childStack, CLONE_VM | CLONE_VFORK | SIGCHLD, &setUp);
    }
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
    closeFd(out[1]);
    closeFd(err[1]);
    if (pid > 0 && setUp.execError != 0) {
        // It has already exited: reaped here, as it never ran.
        while (::waitpid(pid, nullptr, 0) < 0 && errno == EINTR) {
        }
        pid = -1;
    }
    if (pid <= 0) {
        closeFd(pidfd);
        closeFd(out[0]);
        closeFd(err[0]);
        return false;
    }
    m_pid = pid;
    m_out = out[0];
    m_err = err[0];
    m_exitFd = pidfd;
    return true;
}

void ToolProcess::closeOut()
{
    closeFd(m_out);
}

void ToolProcess::closeErr()
{
    closeFd(m_err);
}

bool ToolProcess::ended() const
{
    if (m_pid <= 0)
        return true;
    siginfo_t info{};
    // WNOWAIT leaves the child to reap().
    if (::waitid(P_PID, id_t(m_pid), &info, WEXITED | WNOHANG | WNOWAIT) != 0)
        return errno != EINTR;
    return info.si_pid != 0;
}

std::optional<int> ToolProcess::reap()
{
    if (m_pid <= 0)
        return std::nullopt;
    int status = 0;
    pid_t waited = -1;
    while ((waited = ::waitpid(m_pid, &status, 0)) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    closeFd(m_exitFd);
    if (waited < 0)
        return std::nullopt;
    return status;
}

void ToolProcess::kill()
{
    if (m_pid > 0)
        ::kill(m_pid, SIGKILL);
}

void ToolProcess::closeAll()
{
    closeFd(m_out);
    closeFd(m_err);
    closeFd(m_exitFd);
}
