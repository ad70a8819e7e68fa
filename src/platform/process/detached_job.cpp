/*
 * Runs a list of wait, start and delete steps in a forked child in a new session. RunJob copies
 * the steps into PreparedStep records and reads the descriptor limit before forking. After the
 * fork the child only closes descriptors, resets signals, changes folder and walks the steps with
 * system calls. With detached set, the child forks again and exits, leaving the job to the
 * grandchild.
 */
#include "platform/process/detached_job.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>

namespace {

// Everything the child touches is prepared before the fork: after it only async-signal-safe
// calls may run, since another thread may have held the allocator's lock.
struct PreparedStep {
    JobStep::Kind kind;
    int seconds;
    const char* path;
    char* argv[2];
};

void CloseInheritedFds(int maxFd) {
#if defined(__GLIBC__) && (__GLIBC__ > 2 || (__GLIBC__ == 2 && __GLIBC_MINOR__ >= 34))
    if (close_range(3, ~0U, 0) == 0) {
        return;
    }
#endif
    // Without close_range, or when it fails, each descriptor from 3 up to maxFd is closed one by
    // one.
    for (int fd = 3; fd < maxFd; ++fd) {
        close(fd);
    }
}

void ResetSignals() {
    sigset_t none;
    sigemptyset(&none);
    // Blocked signals and an ignored SIGPIPE or SIGCHLD would otherwise carry through execv into
    // the started programs.
    sigprocmask(SIG_SETMASK, &none, nullptr);
    signal(SIGPIPE, SIG_DFL);
    signal(SIGCHLD, SIG_DFL);
}

void SleepSeconds(int seconds) {
    timespec left{.tv_sec = seconds, .tv_nsec = 0};
    // A signal cuts the sleep short; nanosleep leaves the remaining time in left, so the loop
    // resumes rather than starting over.
    while (nanosleep(&left, &left) != 0 && errno == EINTR) {
    }
}

void StartProgram(const PreparedStep& step) {
    const pid_t child = fork();
    if (child == 0) {
        execv(step.path, step.argv);
        _exit(127);
    }
}

[[noreturn]] void RunPrepared(const PreparedStep* steps, std::size_t count, const char* folder,
                              int maxFd) {
    CloseInheritedFds(maxFd);
    ResetSignals();
    if (folder[0] != '\0' && chdir(folder) != 0) {
        _exit(1);
    }
    for (std::size_t i = 0; i < count; ++i) {
        const PreparedStep& step = steps[i];
        switch (step.kind) {
            case JobStep::Kind::Wait:
                SleepSeconds(step.seconds);
                break;
            case JobStep::Kind::Start:
                StartProgram(step);
                break;
            case JobStep::Kind::Delete:
                unlink(step.path);
                break;
        }
    }
    _exit(0);
}

}  // namespace

bool RunJob(const std::vector<JobStep>& steps, const std::string& workingFolder, bool detached) {
    std::vector<std::string> paths;
    // Reserving keeps the strings in place, so the pointers taken with data() stay valid in the
    // child.
    paths.reserve(steps.size());
    std::vector<PreparedStep> prepared;
    prepared.reserve(steps.size());
    for (const JobStep& step : steps) {
        paths.push_back(step.path);
        char* path = paths.back().data();
        prepared.push_back({step.kind, step.seconds, path, {path, nullptr}});
    }
    rlimit limit{};
    // The soft limit, capped at 65,536, bounds the fallback close loop; with no limit or a failing
    // call, the cap itself is used.
    const int maxFd = getrlimit(RLIMIT_NOFILE, &limit) == 0 && limit.rlim_cur != RLIM_INFINITY
                          ? static_cast<int>(std::min<rlim_t>(limit.rlim_cur, 65'536))
                          : 65'536;

    const pid_t first = fork();
    if (first < 0) {
        return false;
    }
    if (first == 0) {
        setsid();
        if (detached) {
            // The grandchild runs the job; its parent ends now, so nothing waits for the job
            // and it survives this process.
            const pid_t second = fork();
            if (second != 0) {
                // The parent waiting below sees 0 once the grandchild exists, or 1 when that fork
                // failed.
                _exit(second < 0 ? 1 : 0);
            }
        }
        RunPrepared(prepared.data(), prepared.size(), workingFolder.c_str(), maxFd);
    }
    int status = 0;
    // Retries when a signal interrupts the wait; without detached, this blocks until every step
    // has run.
    while (waitpid(first, &status, 0) < 0) {
        if (errno != EINTR) {
            return false;
        }
    }
    return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}
