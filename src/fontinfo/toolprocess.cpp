#include "fontinfo/toolprocess.h"

#include <QFile>

#include <vector>

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <spawn.h>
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

    const QByteArray path = QFile::encodeName(program);
    std::vector<QByteArray> words;
    words.reserve(arguments.size() + 1);
    words.push_back(path);
    for (const QString &a : arguments)
        words.push_back(QFile::encodeName(a));
    std::vector<char *> argv;
    argv.reserve(words.size() + 1);
    for (QByteArray &w : words)
        argv.push_back(w.data());
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_adddup2(&actions, err[1], STDERR_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
    // Nothing of ours beyond the three: a descriptor some library opened
    // without close-on-exec is none of the tool's business.
    posix_spawn_file_actions_addclosefrom_np(&actions, 3);

    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    sigset_t none;
    sigemptyset(&none);
    posix_spawnattr_setsigmask(&attributes, &none);
    sigset_t defaults;
    sigemptyset(&defaults);
    sigaddset(&defaults, SIGPIPE);
    posix_spawnattr_setsigdefault(&attributes, &defaults);
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSIGMASK | POSIX_SPAWN_SETSIGDEF);

    pid_t pid = -1;
    const int failed = ::posix_spawnp(&pid, path.constData(), &actions, &attributes, argv.data(), environ);
    posix_spawnattr_destroy(&attributes);
    posix_spawn_file_actions_destroy(&actions);
    closeFd(out[1]);
    closeFd(err[1]);
    if (failed != 0) {
        closeFd(out[0]);
        closeFd(err[0]);
        return false;
    }
    m_pid = pid;
    m_out = out[0];
    m_err = err[0];
    // Our own child, not yet reaped, so the number cannot name another
    // process. The kernel makes a pidfd close-on-exec. Kernels before 5.3
    // have none; ended() then asks waitid.
    m_exitFd = int(::syscall(SYS_pidfd_open, pid, 0));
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

int ToolProcess::reap()
{
    int status = 0;
    if (m_pid <= 0)
        return status;
    while (::waitpid(m_pid, &status, 0) < 0 && errno == EINTR) {
    }
    m_pid = -1;
    closeFd(m_exitFd);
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
