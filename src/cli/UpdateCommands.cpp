/*
 * Drives the update code without a window: lists and probes servers, shows a server's message,
 * applies an update and finds a folder that holds one. The commands that talk to a server build
 * one session object joining the HTTP client, the wait loop, the proxy settings and a view that
 * prints lines. Progress goes to stdout through its buffer, and messages flush that buffer first
 * so the order is kept. Options are parsed in one place, and the session is configured before it
 * is started.
 */
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "app/Proxy.h"
#include "cli/Cli.h"
#include "common/Cp1251.h"
#include "update/CurlHttpClient.h"
#include "update/FileSearch.h"
#include "update/SleepLoop.h"
#include "update/UpdateFiles.h"
#include "update/UpdateSession.h"

namespace snedar::cli {
namespace {

using namespace snedar::update;

// The first entry is a filler, so stages 1 to 4 index the array directly.
const char* const kStages[] = {"", "Загрузка алгоритма", "Загрузка файлов", "Фиксация обновления",
                               "Завершение"};

// A line of UTF-8 prefix and Windows-1251 text, into stdout's buffer: a
// script of many blocks prints a line for each, written out in large pieces.
void printLine(std::string_view utf8Prefix, const std::string& cp1251Text) {
    // Static to keep its memory between calls, so printLine must not run in two threads at once.
    static std::string line;
    line.assign(utf8Prefix);
    // Bytes below 0x80 mean the same in both encodings, so plain ASCII is appended without
    // conversion.
    if (std::all_of(cp1251Text.begin(), cp1251Text.end(),
                    [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
        line += cp1251Text;
    else
        line += toUtf8(cp1251Text);
    line += '\n';
    std::fwrite(line.data(), 1, line.size(), stdout);
}

// Messages go to stderr after the lines printed before them.
class FlushingMessages : public MessageSeam {
public:
    explicit FlushingMessages(MessageSeam* to) : m_to(to) {}
    void showMessage(const std::string& text, const std::string& caption) override {
        std::fflush(stdout);
        // Without a target the text is dropped, but stdout has still been flushed.
        if (m_to)
            m_to->showMessage(text, caption);
    }

private:
    MessageSeam* m_to;
};

// What the window would show, as lines on stdout.
class PrintedView : public UpdateView {
public:
    // With progress off, panels, stages and block names are silent; the end page is shown either
    // way. The context and the platform are held by reference and must outlive the view.
    explicit PrintedView(Context& c, const Platform& platform, bool progress)
        : m_c(c), m_platform(platform), m_progress(progress) {}
    void setPanel(int panel, const std::string& text) override {
        if (m_progress)
            printLine(std::to_string(panel) + ": ", text);
    }
    void showStage(int stage, int image) override {
        // The range test also guards the index into kStages.
        if (!m_progress || stage < 1 || stage > 4)
            return;
        const char* state = image == kStageDone ? "готово" : image == kStageFailed ? "ошибка" : "выполняется";
        m_c.out(cp1251(std::string("Этап ") + std::to_string(stage) + " " + kStages[stage] + ": " + state));
    }
    void showBlockName(const std::string& name) override {
        if (m_progress)
            printLine("Блок: ", name);
    }
    // A failed update says on stderr what it left, after the message of what failed.
    void showEndPage(const UpdateEnd& end) override {
        if (end.kind == UpdateEnd::Kind::Completed)
            return;
        std::string text = end.aborted ? "Обновление прервано" : "Обновление не выполнено";
        // For applied blocks A and B and unfinished C, the text names "A, B" as applied and C as
        // not completed, then asks for a restart. NotDone says instead that the database files are
        // unchanged.
        if (end.kind == UpdateEnd::Kind::NotDone) {
            text += ": файлы базы данных не изменились";
        } else {
            text += ", выполнено частично";
            std::string applied;
            for (const auto& b : end.applied)
                applied += (applied.empty() ? "" : ", ") + toUtf8(b);
            if (!applied.empty())
                text += "; применены блоки: " + applied;
            if (!end.unfinished.empty())
                text += "; блок " + toUtf8(end.unfinished) + " выполнен не до конца";
            text += "; перезапустите программу";
        }
        // This is the session's own platform, so the message passes through FlushingMessages and
        // follows the progress lines.
        m_platform.message(cp1251(text));
    }

private:
    Context& m_c;
    const Platform& m_platform;
    bool m_progress;
};

struct Options {
    std::string server; // Windows-1251
    std::string local;  // UTF-8
    bool noPause = false;
    int stall = 30;
    // Zero stands for "not given"; the session then keeps its own limit.
    long long maxSize = 0;
    bool ok = true;
};

// Walks all the arguments even after a bad one, so each unexpected one is reported. An option
// whose value is missing falls through to the last branch and is reported there. The local options
// are accepted only when allowLocal is set.
Options parse(Context& c, bool allowLocal) {
    Options o;
    for (std::size_t i = 0; i < c.args.size(); ++i) {
        const std::string& a = c.rawArgs[i];
        bool hasValue = i + 1 < c.args.size();
        if (a == "--server" && hasValue) {
            // The server is taken from the converted arguments and the folder from the raw ones;
            // both share an index, so the increment skips the value in both.
            o.server = c.args[++i];
        } else if (a == "--local" && hasValue && allowLocal) {
            o.local = c.rawArgs[++i];
        } else if (a == "--no-pause" && allowLocal) {
            o.noPause = true;
        } else if (a == "--max-size" && hasValue) {
            o.maxSize = std::atoll(c.rawArgs[++i].c_str());
            // Text that does not start with a number converts to 0, so this test refuses it
            // together with zero and negative sizes.
            if (o.maxSize <= 0)
                o.ok = false;
        } else if (a == "--stall-timeout" && hasValue) {
            o.stall = std::atoi(c.rawArgs[++i].c_str());
            if (o.stall <= 0)
                o.ok = false;
        } else {
            usageError("unexpected argument: " + a);
            o.ok = false;
        }
    }
    return o;
}

// Works on a copy, so the caller's platform keeps its own message target.
Platform withMessages(Platform p, MessageSeam* messages) {
    p.messages = messages;
    return p;
}

// A session as the window would hold it: proxy settings from proxy.inf.
struct Session {
    FlushingMessages messages;
    Platform platform;
    SleepLoop loop;
    CurlHttpClient http{loop};
    PrintedView view;
    UpdateSession session;
    Session(Context& c, bool progress, int stall)
        : messages(c.platform.messages), platform(withMessages(c.platform, &messages)),
          view(c, platform, progress), session(c.appFolder, platform, http, loop, view) {
        http.setStallSeconds(stall);
        app::ProxySettings p;
        (void)app::readProxyFile(c.appFolder, p); // without proxy.inf there is no proxy
        session.proxy = {p.host, p.port, p.use};
    }
};

int servers(Context& c) {
    if (!c.args.empty())
        return usage("servers takes no arguments");
    auto list = loadServerList(c.appFolder);
    // No value means the file could not be opened; an empty list is printed as nothing and counts
    // as success.
    if (!list) {
        c.platform.message(cp1251("Не удается открыть файл \"" + c.appFolder + "/db/savable.inf\""));
        return kFailed;
    }
    for (const auto& l : *list)
        c.out(l);
    return kDone;
}

int probe(Context& c) {
    Options o = parse(c, false);
    // The parser knows --server, but a probe covers the whole list, so the option is refused here.
    if (!o.ok || !o.server.empty())
        return kUsage;
    Session s(c, false, o.stall);
    s.session.probeServers();
    const auto& servers = s.session.probeList();
    const auto& times = s.session.timeList();
    // The two lists are matched by index; a server without a time still gets its line, with
    // nothing after the tab.
    for (std::size_t i = 0; i < servers.size(); ++i)
        c.out(servers[i] + "\t" + (i < times.size() ? times[i] : std::string()));
    // A negative index means no server was chosen, and the closing line is left out.
    if (s.session.chosenProbe() >= 0)
        c.out(s.session.currentServer());
    return servers.empty() ? kFailed : kDone;
}

int message(Context& c) {
    Options o = parse(c, false);
    if (!o.ok)
        return kUsage;
    Session s(c, false, o.stall);
    // With --server given, the server list is not loaded, so the message can be fetched without
    // one.
    if (o.server.empty()) {
        if (!s.session.loadServers())
            return kFailed;
    } else {
        s.session.setCurrentServer(o.server);
    }
    if (!s.session.fetchMessage())
        return kFailed;
    for (const auto& l : s.session.body())
        c.out(l);
    return kDone;
}

int update(Context& c) {
    Options o = parse(c, true);
    // The two tests are equal when both options are given or neither is, so exactly one source is
    // accepted.
    if (!o.ok || o.server.empty() == o.local.empty())
        return usage("update needs --server URL or --local DIR");
    Session s(c, true, o.stall);
    if (o.maxSize > 0)
        s.session.maxFileBytes = o.maxSize;
    // The source and its options have to be set before start runs the session.
    if (!o.local.empty()) {
        s.session.localUpdate = true;
        s.session.localFolder = o.local;
        if (o.noPause)
            s.session.localPauseMs = 0;
    } else {
        s.session.setCurrentServer(o.server);
    }
    bool done = s.session.start();
    std::fflush(stdout);
    // A true result from start is not enough: the last of the four stages must have been reached
    // as well.
    return done && s.session.stageReached() == 4 ? kDone : kFailed;
}

// "Найти автоматически" without the window: the folder of the first index.db found.
class FirstFind : public FileSearchEvents {
public:
    explicit FirstFind(FileSearch& s) : m_search(s) {}
    std::string folder;
    void fileFound(const std::string& f, const std::string&) override {
        folder = f;
        m_search.stop();
    }

private:
    FileSearch& m_search;
};

int locate(Context& c) {
    std::string from;
    if (c.args.size() == 2 && c.rawArgs[0] == "--from") {
        from = c.rawArgs[1];
    } else if (!c.args.empty()) {
        usageError("locate-update takes only --from DIR");
        return kUsage;
    } else {
        // Without --from the search starts at the root of the file system that holds the
        // application folder.
        from = FileSearch::fileSystemRoot(c.appFolder);
    }
    FileSearch search;
    FirstFind events(search);
    // The result is read right after run returns, by which time the callback has set the folder if
    // there was a match.
    search.run(from, "index.db", events, nullptr);
    if (events.folder.empty()) {
        c.platform.message(cp1251("Обновление (файл index.db) не найдено в " + from));
        return kFailed;
    }
    std::printf("%s\n", events.folder.c_str());
    return kDone;
}

const bool registered =
    registerCommand(
        {"servers", "servers                 the update servers of db/savable.inf, a line each", servers}) &&
    registerCommand(
        {"probe", "probe                   probe every update server: ADDRESS<TAB>TICKS, then the chosen one",
         probe}) &&
    registerCommand({"message", "message [--server URL] the update server's message", message}) &&
    registerCommand(
        {"update",
         "update --server URL | --local DIR [--no-pause] [--stall-timeout S] [--max-size BYTES]  apply the "
         "update script (files up to BYTES, 1 GiB when not given)",
         update}) &&
    registerCommand(
        {"locate-update",
         "locate-update [--from DIR]  the first folder holding index.db on the application's file system",
         locate});

} // namespace
} // namespace snedar::cli
