// Preloaded into the tests that check a tool run loses no output when the
// waiting thread is held up (a preempted or stalled virtual CPU) inside the
// one poll that watches a child's pipes and its process descriptor.
//
// The kernel looks at the descriptors of one poll one after another. A
// thread stalled between its look at the pipes and its look at the process
// descriptor can see the process gone while the last output it wrote sits
// unseen in a pipe; a runner that then reaps the child and closes the pipes
// loses that output. On an idle machine the gap lasts nanoseconds and the
// loss is rare; here every poll over pipes and other descriptors gets a gap
// of 300 to 500 µs, so a fault shows in a few thousand runs.
//
// Needs libc and libdl alone and is never built with the sanitizers: in the
// sanitizer tree it sits between their interceptors and libc, and it is
// loaded into every tool the tests start.

// glibc's checked inline poll would stand in the way of the definitions here.
#undef _FORTIFY_SOURCE
#include <dlfcn.h>
#include <poll.h>
#include <signal.h>
#include <sys/stat.h>
#include <time.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>

// glibc marks the set of poll and ppoll write-only, so g++ takes every read
// of it in the definitions below for a read of memory never written.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmaybe-uninitialized"
#endif

// How many polls were split with a stall: a test reads it through dlsym, so
// it cannot pass while the library is loaded but not in the way of the calls.
extern "C" __attribute__((visibility("default"))) unsigned long glyvora_poll_stalls;
unsigned long glyvora_poll_stalls = 0;

namespace {

using PpollFn = int (*)(pollfd *, nfds_t, const timespec *, const sigset_t *);
using PollFn = int (*)(pollfd *, nfds_t, int);

// Larger sets (an event loop's) pass through; a runner's sets are small.
constexpr nfds_t kMaxDescriptors = 16;

// Looked up on first use by whichever thread comes first; all find the same
// function. No guarded static: that would need the C++ runtime.
template<typename Fn>
Fn real(Fn *slot, const char *name)
{
    Fn fn = __atomic_load_n(slot, __ATOMIC_ACQUIRE);
    if (!fn) {
        fn = reinterpret_cast<Fn>(dlsym(RTLD_NEXT, name));
        __atomic_store_n(slot, fn, __ATOMIC_RELEASE);
    }
    return fn;
}

PpollFn realPpollFn = nullptr;
PollFn realPollFn = nullptr;

PpollFn realPpoll()
{
    return real(&realPpollFn, "ppoll");
}

PollFn realPoll()
{
    return real(&realPollFn, "poll");
}

// Marks the pipes; true when the set has pipes and other descriptors, the
// only sets where the order of the looks can matter to a runner.
bool splitSet(const pollfd *fds, nfds_t n, bool *isPipe)
{
    if (n > kMaxDescriptors)
        return false;
    int pipes = 0, others = 0;
    for (nfds_t i = 0; i < n; ++i) {
        struct stat st;
        isPipe[i] = fds[i].fd >= 0 && fstat(fds[i].fd, &st) == 0 && S_ISFIFO(st.st_mode);
        if (isPipe[i])
            ++pipes;
        else if (fds[i].fd >= 0) // the kernel skips negative ones
            ++others;
    }
    return pipes > 0 && others > 0;
}

// A different length each time, so that the gap meets the child's last
// write and its exit at every point of their own timing.
void stall()
{
    thread_local uint32_t state = uint32_t(reinterpret_cast<uintptr_t>(&state)) ^ uint32_t(getpid()) ^ 0x9e3779b9u;
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    timespec pause{0, 300000 + long(state % 200001)};
    while (nanosleep(&pause, &pause) != 0 && errno == EINTR) {
    }
    __atomic_fetch_add(&glyvora_poll_stalls, 1, __ATOMIC_RELAXED);
}

// One look at the pipes or at the rest, returning at once; that part's
// revents are written into fds.
bool look(pollfd *fds, nfds_t n, const bool *isPipe, bool pipes, const sigset_t *mask)
{
    pollfd part[kMaxDescriptors];
    for (nfds_t i = 0; i < n; ++i) {
        part[i] = fds[i];
        if (isPipe[i] != pipes)
            part[i].fd = -1;
    }
    const timespec now{0, 0};
    if (realPpoll()(part, n, &now, mask) < 0)
        return false;
    for (nfds_t i = 0; i < n; ++i) {
        if (part[i].fd >= 0)
            fds[i].revents = part[i].revents;
    }
    return true;
}

// What one poll returns when the thread stalls between the two looks.
int looksWithStall(pollfd *fds, nfds_t n, const bool *isPipe, const sigset_t *mask)
{
    for (nfds_t i = 0; i < n; ++i)
        fds[i].revents = 0;
    if (!look(fds, n, isPipe, true, mask))
        return -1;
    stall();
    if (!look(fds, n, isPipe, false, mask))
        return -1;
    int ready = 0;
    for (nfds_t i = 0; i < n; ++i)
        ready += fds[i].revents != 0;
    return ready;
}

int64_t nowNs()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec;
}

// timeout: null waits without limit. The blocking wait is the real one; the
// looks are made again after each wake, so that the gap is there whenever
// the child's last write and its exit come close together.
int stalledPoll(pollfd *fds, nfds_t n, const bool *isPipe, const timespec *timeout, const sigset_t *mask)
{
    const int64_t deadline = timeout ? nowNs() + int64_t(timeout->tv_sec) * 1000000000 + timeout->tv_nsec : 0;
    for (;;) {
        const int ready = looksWithStall(fds, n, isPipe, mask);
        if (ready != 0)
            return ready;
        timespec left{};
        if (timeout) {
            const int64_t ns = deadline - nowNs();
            if (ns <= 0)
                return 0;
            left = {time_t(ns / 1000000000), long(ns % 1000000000)};
        }
        const int woken = realPpoll()(fds, n, timeout ? &left : nullptr, mask);
        if (woken <= 0)
            return woken;
    }
}

} // namespace

extern "C" __attribute__((visibility("default"))) int ppoll(pollfd *fds, nfds_t n, const timespec *timeout,
                                                            const sigset_t *mask)
{
    bool isPipe[kMaxDescriptors];
    if (!splitSet(fds, n, isPipe))
        return realPpoll()(fds, n, timeout, mask);
    return stalledPoll(fds, n, isPipe, timeout, mask);
}

extern "C" __attribute__((visibility("default"))) int poll(pollfd *fds, nfds_t n, int timeoutMs)
{
    bool isPipe[kMaxDescriptors];
    if (!splitSet(fds, n, isPipe))
        return realPoll()(fds, n, timeoutMs);
    const timespec timeout{timeoutMs / 1000, long(timeoutMs % 1000) * 1000000};
    return stalledPoll(fds, n, isPipe, timeoutMs < 0 ? nullptr : &timeout, nullptr);
}
