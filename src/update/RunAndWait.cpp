/*
 * Starts one child program with posix_spawnp and loops until it has ended, letting the host's
 * events run between passes. The loop reads the child's output and asks waitpid without blocking,
 * so neither a full pipe nor a long run holds up the window.
 */
#include "update/RunAndWait.h"

#include <cerrno>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace snedar::update {

RunResult RunAndWait(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir, EventPump* pump, bool captureOutput) {
    // Every return before the spawn has succeeded leaves started false and exitCode at -1.
    RunResult r;
    int out[2] = {-1, -1};
    // Both ends close in the child on exec; only the copy that dup2 makes as descriptor 1 stays
    // open there.
    if (captureOutput && ::pipe2(out, O_CLOEXEC) != 0)
        return r;
    posix_spawn_file_actions_t fa;
    posix_spawn_file_actions_init(&fa);
    posix_spawn_file_actions_addopen(&fa, 0, "/dev/null", O_RDONLY, 0);
    if (captureOutput)
        posix_spawn_file_actions_adddup2(&fa, out[1], 1);
    else
        posix_spawn_file_actions_addopen(&fa, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&fa, 2, "/dev/null", O_WRONLY, 0);
    if (!workDir.empty())
        posix_spawn_file_actions_addchdir_np(&fa, workDir.c_str());

    std::vector<char*> argv;
    argv.push_back(const_cast<char*>(program.c_str()));
    for (const auto& a : args)
        argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    pid_t pid = -1;
    int rc = posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent must give up its write end, or read would never report the end of the pipe.
    if (captureOutput)
        ::close(out[1]);
    if (rc != 0) {
        if (captureOutput)
            ::close(out[0]);
        return r;
    }
    r.started = true;
    bool reading = captureOutput;
    for (;;) {
        if (reading) {
            pollfd p{out[0], POLLIN, 0};
            // The 10 ms limit paces the loop while output is read; once the pipe has ended, the
            // sleep below does.
            if (::poll(&p, 1, 10) > 0) {
                char buf[4096];
                ssize_t n = ::read(out[0], buf, sizeof buf);
                if (n > 0)
                    r.output.append(buf, static_cast<std::size_t>(n));
                else if (n == 0 || errno != EINTR)
                    reading = false;
            }
        }
        int status = 0;
        pid_t w = ::waitpid(pid, &status, WNOHANG);
        if (w == pid) {
            // A child ended by a signal has no exit status, so it gives -1.
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        if (w < 0 && errno != EINTR)
            break;
        if (pump)
            pump->processEvents();
        if (!reading)
            ::usleep(2000);
    }
    if (captureOutput) {
        // Whatever the child left in the pipe after its end.
        char buf[4096];
        ssize_t n;
        while ((n = ::read(out[0], buf, sizeof buf)) > 0)
            r.output.append(buf, static_cast<std::size_t>(n));
        ::close(out[0]);
    }
    return r;
}

} // namespace snedar::update
