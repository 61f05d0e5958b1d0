#pragma once

// Fakes and real peers for the update tests.

#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "common/Cp1251.h"
#include "update/HttpClient.h"
#include "update/UpdateView.h"

namespace snedar::test {

using update::HttpClient;
using update::HttpError;
using update::HttpOutcome;
using update::HttpReply;
using update::HttpRequest;

// No clock runs here: time passes only when somebody calls tick. Stopping empties the callback, so
// an empty tick means a stopped timer, and callers must test it before the call. The interval
// keeps its last value after a stop.
class FakeTimer : public update::TickTimer {
public:
    void start(int intervalMs, std::function<void()> onTick) override {
        interval = intervalMs;
        tick = std::move(onTick);
    }
    void stop() override { tick = nullptr; }
    int interval = 0;
    std::function<void()> tick;
};

// Replies by address; a reply may take some ticks of the timer.
class FakeHttp : public HttpClient {
public:
    // The defaults describe a successful reply with an empty body that arrives at once. Ticks is
    // the number of timer callbacks that pass before the reply is ready.
    struct Canned {
        int status = 200;
        std::string body;
        std::string cookie;
        int ticks = 0;
        HttpError error = HttpError::None;
    };
    explicit FakeHttp(FakeTimer* timer = nullptr) : m_timer(timer) {}
    std::map<std::string, Canned> replies;
    std::vector<HttpRequest> requests;

    HttpReply get(const HttpRequest& request, update::HttpEvents*) override {
        requests.push_back(request);
        m_aborted = false;
        HttpReply r;
        auto it = replies.find(request.url);
        Canned c = it == replies.end() ? Canned{404, "Not Found", {}, 0, HttpError::None} : it->second;
        for (int i = 0; i < c.ticks && !m_aborted && m_timer && m_timer->tick; ++i)
            m_timer->tick();
        if (m_aborted) {
            r.error = HttpError::Aborted;
            return r;
        }
        if (c.error != HttpError::None) {
            r.error = c.error;
            r.errorText = "fake error";
            return r;
        }
        r.status = c.status;
        r.outcome = c.status >= 400 ? HttpOutcome::Failed : HttpOutcome::Ok;
        r.cookie = c.cookie;
        r.received = static_cast<std::int64_t>(c.body.size());
        if (request.sink && r.outcome == HttpOutcome::Ok) {
            if (!c.body.empty() && !request.sink(c.body.data(), c.body.size())) {
                r.outcome = HttpOutcome::Error;
                r.error = HttpError::WriteFailed;
            }
        } else {
            r.body = c.body;
        }
        return r;
    }
    void abort() override { m_aborted = true; }
    bool busy() const override { return false; }

private:
    FakeTimer* m_timer;
    bool m_aborted = false;
};

class RecordingView : public update::UpdateView {
public:
    std::vector<std::string> panels[2]; // UTF-8
    std::vector<std::pair<int, int>> stages;
    std::vector<std::string> blocks;
    std::string current;
    bool slowWarning = false;
    bool restart = false;
    bool messageFetchedFlag = false;
    std::string message;
    void setPanel(int panel, const std::string& text) override { panels[panel & 1].push_back(toUtf8(text)); }
    void showCurrentServer(const std::string& a) override { current = a; }
    void showSlowWarning(bool s) override { slowWarning = s; }
    void showStage(int stage, int image) override { stages.emplace_back(stage, image); }
    void showBlockName(const std::string& n) override { blocks.push_back(n); }
    void showEndPage(const update::UpdateEnd& e) override {
        end = e;
        ++ends;
        restart = e.kind == update::UpdateEnd::Kind::Completed;
    }
    update::UpdateEnd end;
    int ends = 0;
    void showMessage(const std::string& m) override { message = toUtf8(m); }
    void messageFetched() override { messageFetchedFlag = true; }
};

// Binding with port 0 makes the system choose an unused port, and getsockname tells which. The
// socket is closed again so that the process started next can bind the port itself.
inline int freePort() {
    int s = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(s, reinterpret_cast<sockaddr*>(&a), sizeof a);
    socklen_t len = sizeof a;
    ::getsockname(s, reinterpret_cast<sockaddr*>(&a), &len);
    ::close(s);
    return ntohs(a.sin_port);
}

// Only the parent returns from here. The child becomes the given program or leaves at once with
// 127, so it can't go on running a second copy of the tests. The first element must be a path,
// since execv doesn't search PATH. The caller has to wait for the returned process.
inline pid_t spawn(const std::vector<std::string>& argv) {
    pid_t pid = ::fork();
    if (pid == 0) {
        std::vector<char*> v;
        for (const auto& a : argv)
            v.push_back(const_cast<char*>(a.c_str()));
        // execv finds the end of the arguments by this null pointer.
        v.push_back(nullptr);
        ::execv(v[0], v.data());
        ::_exit(127);
    }
    return pid;
}

// A file that can't be opened gives an empty string and no error, which TestServer relies on when
// it checks the port. Binary mode leaves line ends untouched.
inline std::string readFile(const std::string& path) {
    std::ifstream f(path, std::ios::binary);
    std::ostringstream s;
    s << f.rdbuf();
    return s.str();
}

// The tests' update server on 127.0.0.1 serving root (web space: root/snedup/...).
class TestServer {
public:
    explicit TestServer(std::string root) : m_root(std::move(root)) {
        // The port and log files live beside the served folder and not in it: root /tmp/x uses
        // /tmp/x.srv. They are therefore never part of the web space.
        m_dir = m_root + ".srv";
        std::filesystem::create_directories(m_dir);
        m_pid = spawn({"/usr/bin/python3", std::string(SNEDAR_SOURCE_DIR) + "/tests/servers/update_server.py",
                       m_root, m_dir + "/port", m_dir + "/log"});
        // The port file is the sign that the server is up. The wait ends after 500 rounds of 10
        // ms, about five seconds.
        for (int i = 0; i < 500 && !std::filesystem::exists(m_dir + "/port"); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        // A missing, empty or non-numeric file turns into 0 here and ends in the exception below.
        m_port = std::atoi(readFile(m_dir + "/port").c_str());
        if (m_port <= 0)
            throw std::runtime_error("update server did not start");
    }
    ~TestServer() {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
        std::error_code ec;
        // The folder goes only after the server has ended, as the server keeps its log there. The
        // error_code form reports a failure without throwing, which a destructor must not do.
        std::filesystem::remove_all(m_dir, ec);
    }
    // The path has to bring its own leading slash, because it is appended directly to the port
    // number.
    std::string base(const std::string& path = {}) const {
        return "http://127.0.0.1:" + std::to_string(m_port) + path;
    }
    int port() const { return m_port; }
    // Every request: "PATH<TAB>VIA".
    std::vector<std::string> log() const {
        // The file is read anew on each call, so the result holds what the server has logged up to
        // now.
        std::vector<std::string> out;
        std::istringstream in(readFile(m_dir + "/log"));
        std::string l;
        while (std::getline(in, l))
            out.push_back(l);
        return out;
    }

private:
    std::string m_root, m_dir;
    pid_t m_pid = -1;
    int m_port = 0;
};

// Debian's tinyproxy on 127.0.0.1, in the foreground.
class TestProxy {
public:
    // The folder must exist already; the configuration and the proxy's log are both put there.
    explicit TestProxy(const std::string& dir) {
        m_port = freePort();
        std::ofstream c(dir + "/tinyproxy.conf");
        c << "Port " << m_port << "\nListen 127.0.0.1\nAllow 127.0.0.1\nTimeout 30\nMaxClients 10\n"
          << "LogFile \"" << dir << "/tinyproxy.log\"\nLogLevel Info\n";
        // Closing flushes the text, so the proxy finds a complete configuration when it starts.
        c.close();
        // Staying in the foreground keeps the proxy in the very process whose id is stored, which
        // is the one the destructor signals and waits for.
        m_pid = spawn({"/usr/bin/tinyproxy", "-d", "-c", dir + "/tinyproxy.conf"});
        // Ready when it accepts connections.
        for (int i = 0; i < 300; ++i) {
            // Each try takes a new socket, since one whose connect has failed can't portably be
            // used again. 300 tries with 10 ms between them give the proxy about three seconds.
            int s = ::socket(AF_INET, SOCK_STREAM, 0);
            sockaddr_in a{};
            a.sin_family = AF_INET;
            a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
            a.sin_port = htons(static_cast<uint16_t>(m_port));
            bool ok = ::connect(s, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0;
            ::close(s);
            if (ok)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        }
        throw std::runtime_error("tinyproxy did not start");
    }
    ~TestProxy() {
        ::kill(m_pid, SIGTERM);
        ::waitpid(m_pid, nullptr, 0);
    }
    int port() const { return m_port; }

private:
    pid_t m_pid = -1;
    int m_port = 0;
};

// An ARJ archive made by Debian's arj from files (name, raw bytes), in folder.
inline void makeArj(const std::string& folder, const std::string& archive,
                    const std::vector<std::pair<std::string, std::string>>& files) {
    // arj runs inside this scratch folder so that the archive holds the names as given and not
    // their full paths. The folder must be an absolute path, because the command changes directory
    // before it uses it. Names go into the shell command between single quotes and so must not
    // contain one.
    std::string work = folder + "/.arjwork";
    std::filesystem::create_directories(work);
    std::string cmd = "cd '" + work + "' && arj a -y '" + folder + "/" + archive + "'";
    for (const auto& [name, bytes] : files) {
        // A name may include subfolders: "a/b.txt" needs the folder a before the file can be
        // written.
        std::filesystem::create_directories(std::filesystem::path(work + "/" + name).parent_path());
        // The unnamed stream is closed at the end of this statement, so the bytes are on disk
        // before arj reads them.
        std::ofstream(work + "/" + name, std::ios::binary) << bytes;
        cmd += " '" + name + "'";
    }
    cmd += " >/dev/null";
    if (std::system(cmd.c_str()) != 0)
        throw std::runtime_error("arj a failed");
    std::filesystem::remove_all(work);
}

} // namespace snedar::test
