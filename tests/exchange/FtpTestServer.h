/*
 * Runs a Python FTP server as a child process for as long as one object lives, so that tests can
 * use a real socket. The constructor makes a temporary folder, turns the options into command-line
 * flags, forks, and then polls a port file in that folder until a number can be read from it.
 * Tests exchange files with the server under root() and read back what it was asked through
 * commands(). The destructor ends the child first and deletes the folder after that.
 */
#pragma once

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

// The ratings server of the tests (ftp_server.py beside this file), started
// on 127.0.0.1 and stopped at destruction. root() holds land/ and reiting/.
struct FtpServerOptions {
    std::vector<std::string> users = {"reader:secret"}; // NAME:PASSWORD, UTF-8
    bool dots = false;
    bool silent = false;
    std::vector<std::string> denyRetr = {}; // names whose RETR is answered 550
    bool noMkdir = false;
    std::vector<std::string> stallRetr = {}; // names whose RETR is never answered
};

class FtpTestServer {
public:
    using Options = FtpServerOptions;
    FtpTestServer() : FtpTestServer(Options{}) {}
    explicit FtpTestServer(Options o) {
        std::string tmpl = (std::filesystem::temp_directory_path() / "snedar-ftp-XXXXXX").string();
        // mkdtemp writes the unique suffix over the X's in place, so it needs the string's own
        // buffer; afterwards tmpl is the real folder name. root() and logPath() build on m_dir, so
        // they are usable only once it is set below.
        if (!mkdtemp(tmpl.data()))
            throw std::runtime_error("mkdtemp failed");
        m_dir = tmpl;
        std::filesystem::create_directories(root() + "/reiting");
        std::filesystem::create_directories(root() + "/land");
        std::vector<std::string> args = {"/usr/bin/python3",
                                         std::string(SNEDAR_SOURCE_DIR) + "/tests/exchange/ftp_server.py",
                                         "--root",
                                         root(),
                                         "--port-file",
                                         m_dir + "/port",
                                         "--log",
                                         logPath()};
        for (const auto& u : o.users) {
            args.push_back("--user");
            args.push_back(u);
        }
        if (o.dots)
            args.push_back("--dots");
        if (o.silent)
            args.push_back("--silent");
        for (const auto& n : o.denyRetr) {
            args.push_back("--deny-retr");
            args.push_back(n);
        }
        if (o.noMkdir)
            args.push_back("--no-mkdir");
        for (const auto& n : o.stallRetr) {
            args.push_back("--stall-retr");
            args.push_back(n);
        }
        m_pid = fork();
        if (m_pid == 0) {
            std::vector<char*> argv;
            for (auto& a : args)
                argv.push_back(a.data());
            // execv finds the end of the arguments by this null pointer; the other pointers refer
            // to the strings in args, which must outlive the call.
            argv.push_back(nullptr);
            execv(argv[0], argv.data());
            // Reached only when execv fails; _exit skips the exit handlers and buffered output
            // inherited from the test process.
            _exit(127);
        }
        // Waits at most 500 times 10 ms, about five seconds. A missing or still empty port file
        // leaves m_port at 0, which keeps the loop going.
        for (int i = 0; i < 500 && m_port == 0; ++i) {
            std::ifstream f(m_dir + "/port");
            if (!(f >> m_port))
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        if (m_port == 0)
            throw std::runtime_error("the test FTP server did not start");
    }
    ~FtpTestServer() {
        // After a failed fork m_pid is -1, and kill(-1) would signal every process the user may
        // signal.
        if (m_pid > 0) {
            kill(m_pid, SIGTERM);
            waitpid(m_pid, nullptr, 0);
        }
        std::error_code ec;
        std::filesystem::remove_all(m_dir, ec);
    }
    FtpTestServer(const FtpTestServer&) = delete;
    FtpTestServer& operator=(const FtpTestServer&) = delete;

    int port() const { return m_port; }
    std::string address() const { return "127.0.0.1:" + std::to_string(m_port); }
    std::string root() const { return m_dir + "/root"; }
    std::string logPath() const { return m_dir + "/commands.log"; }
    // The file of the exchange folder named (UTF-8).
    std::string reiting(const std::string& name) const { return root() + "/reiting/" + name; }

    // Every command the server received, in order (UTF-8).
    std::vector<std::string> commands() const {
        std::vector<std::string> out;
        std::ifstream f(logPath());
        for (std::string l; std::getline(f, l);)
            out.push_back(l);
        return out;
    }
    void clearLog() const { std::ofstream(logPath(), std::ios::trunc); }

private:
    std::string m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};
