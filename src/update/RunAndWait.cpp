/*
 * Starts a program and polls until it ends, gathering its output and running the host's events
 * between polls. RunAndWait takes one of two ways to start: posix_spawnp in the plain case, or
 * spawnLimited when a file size limit is set. Both point the child's standard streams at /dev/null
 * or the pipe, and both end in the same waiting loop. The loop drains the pipe while the child
 * runs, because a child that fills it would block and never end.
 */
#include "update/RunAndWait.h"

#include <cerrno>
#include <cstdlib>
#include <fcntl.h>
#include <poll.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

extern char** environ;

namespace snedar::update {

namespace {

// program as execvp would find it, looked up before a fork (the child may only make plain system calls).
std::string onPath(const std::string& program) {
    if (program.find('/') != std::string::npos)
        return program;
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    std::size_t start = 0;
    // With <= a PATH that ends in a colon still yields its last, empty entry, and an empty entry
    // means the current directory: "/a:" tries "/a" and then ".".
    while (start <= dirs.size()) {
        std::size_t colon = dirs.find(':', start);
        if (colon == std::string::npos)
            colon = dirs.size();
        std::string dir = dirs.substr(start, colon - start);
        std::string full = (dir.empty() ? std::string(".") : dir) + "/" + program;
        if (::access(full.c_str(), X_OK) == 0)
            return full;
        start = colon + 1;
    }
    return {};
}

// fork and exec with a file size limit, which posix_spawn cannot set.
int spawnLimited(pid_t* pid, const std::string& program, char* const argv[], int outFd,
                 const std::string& workDir, std::int64_t limit) {
    const std::string exe = onPath(program);
    if (exe.empty())
        return ENOENT;
    pid_t child = ::fork();
    if (child < 0)
        return errno;
    if (child == 0) {
        // From here to execve the child makes only system calls, since a fork copies just the
        // calling thread and locks held by others would stay locked. A failed step ends in exit
        // code 127, which the caller sees as a started program, not as an error of this function.
        int in = ::open("/dev/null", O_RDONLY);
        int null = ::open("/dev/null", O_WRONLY);
        if (in < 0 || null < 0 || ::dup2(in, 0) < 0 || ::dup2(outFd >= 0 ? outFd : null, 1) < 0 ||
            ::dup2(null, 2) < 0)
            ::_exit(127);
        if (!workDir.empty() && ::chdir(workDir.c_str()) != 0)
            ::_exit(127);
        // Soft and hard limit are equal, so an unprivileged program cannot raise its own again.
        rlimit rl{static_cast<rlim_t>(limit), static_cast<rlim_t>(limit)};
        if (::setrlimit(RLIMIT_FSIZE, &rl) != 0)
            ::_exit(127);
        ::execve(exe.c_str(), argv, environ);
        ::_exit(127);
    }
    *pid = child;
    return 0;
}

} // namespace

RunResult RunAndWait(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir, EventPump* pump, RunOptions options) {
    const bool captureOutput = options.captureOutput;
    RunResult r;
    int out[2] = {-1, -1};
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
    int rc = options.fileSizeLimit > 0
                 ? spawnLimited(&pid, program, argv.data(), captureOutput ? out[1] : -1, workDir,
                                options.fileSizeLimit)
                 : posix_spawnp(&pid, program.c_str(), &fa, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&fa);
    // The parent must give up its copy of the write end, or read would never report the end of the
    // output.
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
            // The 10 ms timeout is also the pause of the loop while output is being read; usleep
            // below takes over once reading has stopped.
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
            // A program killed by a signal gives -1, as happens by default when it writes past the
            // file size limit (SIGXFSZ).
            r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            break;
        }
        // The child can no longer be waited for, so exitCode keeps its -1.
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
