#include "update/UpdateSession.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <dirent.h>
#include <future>
#include <optional>
#include <thread>
#include <unordered_set>
#include <utility>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/TextFile.h"
#include "update/Extractor.h"
#include "update/StreamedFile.h"

namespace snedar::update {
namespace {

std::string t(const char* utf8) {
    return cp1251(utf8);
}

// A '#' anywhere in the line makes it a block name; only the exact line "#end" is excepted, as it
// closes a block.
bool isBlockName(const std::string& line) {
    return line.find('#') != std::string::npos && line != "#end";
}

// The whole file in one piece (a volume of many megabytes, read once).
std::optional<std::string> readWhole(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::string out;
    // The size is only a hint that saves regrowing the string; the loop below reads to the end of
    // the file whatever fstat said.
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.reserve(static_cast<std::size_t>(st.st_size));
    char buf[1 << 16];
    for (;;) {
        ssize_t n = ::read(fd, buf, sizeof buf);
        if (n == 0)
            break;
        if (n < 0) {
            if (errno == EINTR)
                continue;
            ::close(fd);
            return std::nullopt; // also a folder given for a file
        }
        out.append(buf, static_cast<std::size_t>(n));
    }
    ::close(fd);
    return out;
}

// Runs work on a helper thread while the host's events run: converting and
// writing a large file takes longer than a window may go without answering.
template <class F> auto whilePumping(const Platform& p, F work) -> decltype(work()) {
    // The work runs off the host's thread, so it must leave the view and the message boxes alone
    // and hand its result back. It may refer to the caller's locals, because this function does
    // not return before the work has ended; get() also passes on an exception thrown by it.
    auto result = std::async(std::launch::async, std::move(work));
    while (result.wait_for(std::chrono::milliseconds(2)) != std::future_status::ready)
        p.pumpEvents();
    return result.get();
}

// Waits while the host's events run, without spinning.
void pause(const Platform& p, int ms, const bool& aborted) {
    auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
    while (std::chrono::steady_clock::now() < end && !aborted) {
        p.pumpEvents();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
}

// A small file replaced through a temporary one, not flushed to the disk: a
// date that a power failure may take back.
bool writeUnflushed(const std::string& path, const std::string& bytes) {
    std::string temp;
    int fd = createTempBeside(path, 0644, temp);
    if (fd < 0)
        return false;
    bool ok = ::write(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    ok = ::close(fd) == 0 && ok && ::rename(temp.c_str(), path.c_str()) == 0;
    if (!ok)
        ::unlink(temp.c_str());
    return ok;
}

// Files up to this size are read and written on the calling thread: a helper
// thread for each small file of a long script would cost more than the file.
constexpr std::int64_t kSmallFile = 1 << 20;

} // namespace

UpdateSession::UpdateSession(std::string appFolder, const Platform& platform, HttpClient& http,
                             TickTimer& timer, UpdateView& view)
    : m_app(std::move(appFolder)), m_platform(platform), m_http(http), m_timer(timer), m_view(view) {}

UpdateSession::~UpdateSession() = default;

std::string UpdateSession::db(const std::string& cp1251Name) const {
    return dataFilePath(m_app + "/db", cp1251Name);
}

bool UpdateSession::loadServers() {
    auto list = loadServerList(m_app);
    if (!list || list->empty()) {
        m_platform.message(t("Обновление невозможно:Нет информации о сервере"));
        return false;
    }
    m_servers = *list;
    setCurrentServer(m_servers.front());
    return true;
}

void UpdateSession::setCurrentServer(const std::string& address) {
    m_current = address;
    m_view.showCurrentServer(address);
}

std::optional<HttpProxy> UpdateSession::requestProxy() {
    HttpProxy p;
    if (!proxy.use)
        return p;
    auto port = parsePort(proxy.port);
    if (!port) {
        tell("'" + proxy.port + t("' не является целым числом"));
        return std::nullopt;
    }
    p.host = proxy.host;
    p.port = *port;
    return p;
}

std::optional<HttpReply> UpdateSession::fetch(const std::string& cp1251Name,
                                              std::function<bool(const char*, std::size_t)> sink) {
    if (m_aborted)
        return std::nullopt;
    auto p = requestProxy();
    if (!p)
        return std::nullopt;
    HttpRequest req;
    req.url = updateAddress(m_current, cp1251Name);
    req.proxy = *p;
    req.sink = std::move(sink);
    return m_http.get(req, this);
}

void UpdateSession::tell(const std::string& text) {
    m_lastMessage = text;
    m_platform.message(text);
}

void UpdateSession::reportError(const HttpReply& r, const std::string& name) {
    // The invalid host has its own message; an abort is the user's own doing.
    if (r.outcome == HttpOutcome::Ok || r.error == HttpError::InvalidHost || r.error == HttpError::Aborted)
        return;
    const std::string file = t("Файл ") + name + t(" не получен: ");
    std::string detail = r.errorText.empty() ? std::string() : " (" + r.errorText + ")";
    if (r.outcome == HttpOutcome::Failed) {
        std::string line = r.statusLine.empty() ? std::to_string(r.status) : r.statusLine;
        tell(file + t("сервер ответил ошибкой ") + std::to_string(r.status) +
             (r.status == 404 ? t(", такого файла на сервере нет") : std::string()) + " (" + line + ")");
        return;
    }
    switch (r.error) {
    case HttpError::Stalled:
        tell(t("Сервер перестал присылать данные: ") + file + t("загрузка прервана") + detail);
        break;
    case HttpError::TooSlow:
        tell(file +
             t("сервер присылает данные слишком медленно, загрузка прервана. Попробуйте позже "
               "или выберите другой сервер") +
             detail);
        break;
    case HttpError::TooLarge:
        tell(file + t("он больше допустимых ") + cp1251(sizeForUser(maxFileBytes)) +
             t(", загрузка прервана"));
        break;
    case HttpError::WriteFailed:
        tell(t("Не могу записать файл: ") + name);
        break;
    case HttpError::ConnectionFailed:
        tell(file + t("не удается соединиться с сервером. Проверьте подключение к сети") + detail);
        break;
    default:
        tell(file + t("ошибка связи с сервером") + detail);
    }
}

// Status texts.
void UpdateSession::onConnect() {
    m_view.setPanel(1, t("Соединение..."));
}
void UpdateSession::onConnectionFailed() {
    m_view.setPanel(1, t("Соединение невозможно"));
}
void UpdateSession::onDisconnect() {
    m_view.setPanel(1, t("Отсоединение..."));
}
void UpdateSession::onInvalidHost() {
    tell(t("Программа не находит сервер, попытайтесь еще раз"));
}
void UpdateSession::onStatus(const std::string& text, int status) {
    m_view.setPanel(1, text);
    if (status == 404)
        m_view.setPanel(1, t("Объект не найден"));
}
void UpdateSession::onPacketRecvd(std::int64_t received, std::int64_t total) {
    m_view.setPanel(1, std::to_string(received) + t(" из ") + std::to_string(total) + t(" принято"));
}
void UpdateSession::onPacketSent(std::int64_t sent, std::int64_t total) {
    m_view.setPanel(1, std::to_string(sent) + t(" из ") + std::to_string(total) + t(" передано"));
}
void UpdateSession::onSuccess() {
    m_view.setPanel(1, t("Файл получен"));
}
void UpdateSession::onFailure() {
    m_view.setPanel(1, t("Загрузка невозможна"));
}

// ---- probing

bool UpdateSession::probeServer(const std::string& address) {
    m_body.clear();
    auto p = requestProxy();
    if (!p)
        return false;
    m_ticks = 0;
    m_cutOff = false;
    m_view.showTicks(0);
    m_timer.start(5, [this] { probeTick(); });
    m_probeList.push_back(address);
    m_view.probeLists(m_probeList, m_timeList);
    HttpRequest req;
    req.url = updateAddress(address, "sorry.inf");
    req.proxy = *p;
    HttpReply r = m_http.get(req, this);
    m_timer.stop();
    // A server that could not be reached has no time: it would otherwise look the fastest.
    if (!m_cutOff)
        m_timeList.push_back(r.outcome == HttpOutcome::Error ? std::string() : std::to_string(m_ticks));
    m_view.probeLists(m_probeList, m_timeList);
    return true;
}

void UpdateSession::probeTick() {
    if (m_cutOff)
        return;
    ++m_ticks;
    m_view.showTicks(m_ticks);
    if (m_ticks > cutOffTicks) {
        m_cutOff = true;
        m_timeList.push_back(std::string());
        m_timer.stop();
        m_http.abort();
    }
}

void UpdateSession::probeServers() {
    m_view.showProbing(true);
    m_view.enableContinueProbe(false);
    m_view.showSlowWarning(false);
    m_probeList.clear();
    m_timeList.clear();
    m_probeCancelled = false;
    m_chosen = -1;
    m_view.probeLists(m_probeList, m_timeList);
    auto list = loadServerList(m_app);
    if (!list || list->empty()) {
        m_platform.message(t("Нет информации о доступных серверах"), t("Выполнение режима невозможно"));
        m_view.showProbing(false);
        return;
    }
    m_servers = *list;
    for (std::size_t i = 0; i < m_servers.size() && i < 51; ++i) {
        if (m_servers[i].empty())
            continue;
        m_view.probing(m_servers[i]);
        if (!probeServer(m_servers[i])) {
            m_view.showProbing(false); // the port: nothing was asked
            return;
        }
        if (m_probeCancelled)
            return;
    }
    if (m_probeList.empty())
        return;
    int best = 3000;
    int chosen = -1;
    for (std::size_t i = 0; i < m_timeList.size(); ++i) {
        if (m_timeList[i].empty())
            continue;
        int v = std::atoi(m_timeList[i].c_str());
        if (v < best) {
            best = v;
            chosen = static_cast<int>(i);
        }
    }
    m_chosen = chosen;
    if (chosen >= 0)
        m_current = m_probeList[static_cast<std::size_t>(chosen)];
    m_view.showCurrentServer(m_current);
    if (chosen >= 0 && best > 100)
        m_view.showSlowWarning(true);
    m_view.enableContinueProbe(true);
}

void UpdateSession::chooseServer(int index) {
    if (index < 0 || index >= static_cast<int>(m_probeList.size()))
        return;
    setCurrentServer(m_probeList[static_cast<std::size_t>(index)]);
}

void UpdateSession::cancelProbing() {
    // Set before the abort, so that Pingserver sees it when the running probe returns and does not
    // go on to the next server.
    m_probeCancelled = true;
    m_timer.stop();
    m_http.abort();
    m_view.showProbing(false);
}

// ---- the message

void UpdateSession::connectToServer() {
    m_view.showProbing(false);
    // The fields typed still serve this run; only the next start loses them.
    if (!writeProxyFile(m_app, proxy))
        m_platform.message(t("Не могу записать файл: ") + "proxy.inf");
    (void)fetchMessage(); // a failure is told by the request itself, and the server page stays
}

bool UpdateSession::fetchMessage() {
    m_body.clear();
    auto reply = fetch("message.inf");
    if (!reply)
        return false;
    if (reply->outcome == HttpOutcome::Error) {
        reportError(*reply, "message.inf");
        return false;
    }
    m_body = splitLines(reply->body);
    if (!reply->cookie.empty())
        m_platform.message(t("Cookie:\r\n") + reply->cookie);
    std::string joined;
    for (std::size_t i = 0; i < m_body.size(); ++i) {
        if (i)
            joined += "\r\n";
        joined += m_body[i];
    }
    m_view.showMessage(joined);
    m_view.messageFetched();
    return true;
}

// ---- the update

void UpdateSession::stage(int s, int image) {
    if (image == kStageRunning)
        m_stage = s;
    m_view.showStage(s, image);
}

bool UpdateSession::writeLastUp() {
    return writeUnflushed(m_app + "/lastup.upg", joinLines({shortDate(std::time(nullptr))}));
}

bool UpdateSession::start() {
    m_aborted = false;
    m_stage = 0;
    if (!localUpdate && !requestProxy())
        return false; // the server page stays
    // One update at a time in a folder: a second program or snedar-cli would apply the same blocks twice.
    int fd = ::open((m_app + "/db/update.lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
    if (fd >= 0 && ::flock(fd, LOCK_EX | LOCK_NB) != 0) {
        ::close(fd);
        m_platform.message(t("Обновление уже выполняется другой копией программы"));
        return false;
    }
    m_view.showProgressPage();
    (void)writeLastUp(); // written again at the end, which tells a failure
    bool done = runScript();
    if (fd >= 0)
        ::close(fd);
    return done;
}

bool UpdateSession::finish(bool completed) {
    m_end = {};
    m_end.aborted = m_aborted;
    m_end.applied.assign(m_appliedThisRun.begin(), m_appliedThisRun.end());
    m_end.reason = m_lastMessage;
    if (completed)
        m_end.kind = UpdateEnd::Kind::Completed;
    else if (m_changes > 0)
        m_end.kind = UpdateEnd::Kind::Partial;
    else
        m_end.kind = UpdateEnd::Kind::NotDone;
    if (!completed && m_changes > 0 && m_changesAtBlockStart != m_changes)
        m_end.unfinished = m_block;
    m_view.showEndPage(m_end);
    return completed;
}

bool UpdateSession::fetchScript() {
    if (localUpdate) {
        auto path = dataFilePath(localFolder, "index.db");
        auto text = readWhole(path);
        if (!text) {
            tell(t("Не удается открыть файл \"") + cp1251(path) + "\"");
            return false;
        }
        m_script = splitLines(*text);
        return true;
    }
    auto reply = fetch("index.db");
    if (!reply)
        return false;
    if (!reply->cookie.empty()) {
        tell(t("Cookie:\r\n") + reply->cookie);
        return false;
    }
    if (reply->outcome != HttpOutcome::Ok) {
        reportError(*reply, "index.db");
        return false;
    }
    m_script = splitLines(reply->body);
    return true;
}

// Each block's places, once: looking them up again for every block would make
// a long script take the square of its length.
void UpdateSession::indexScript() {
    m_blockPlaces.clear();
    m_blockPlaces.reserve(m_script.size() / 2 + 1);
    m_nextStart.assign(m_script.size(), std::string::npos);
    for (std::size_t i = 0; i < m_script.size(); ++i) {
        if (!isBlockName(m_script[i]))
            continue;
        auto [it, first] = m_blockPlaces.try_emplace(m_script[i], BlockPlace{i, i});
        if (!first) {
            m_nextStart[it->second.last] = i;
            it->second.last = i;
        }
    }
}

namespace {

std::optional<std::uint64_t> fileSize(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode))
        return std::nullopt;
    return static_cast<std::uint64_t>(st.st_size);
}

} // namespace

void UpdateSession::loadRecords() {
    m_applied.clear();
    m_pending.clear();
    m_names.clear();
    m_recordState.reset();
    const std::string upgrade = m_app + "/db/upgrade.inf";
    {
        FileLock lock(upgrade);
        m_recordBytes = readWhole(upgrade).value_or(std::string());
        struct stat st {};
        if (::stat(upgrade.c_str(), &st) != 0)
            m_recordState = FileState{};
        else if (S_ISREG(st.st_mode))
            m_recordState = FileState{true, st.st_ino, static_cast<std::uint64_t>(st.st_size),
                                      st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    }
    for (auto& l : splitLines(m_recordBytes))
        m_names.push_back(std::move(l));
    m_applied.reserve(m_names.size());
    for (const auto& l : m_names)
        m_applied.insert(l);
    loadJournal();
    m_lastFlush = std::chrono::steady_clock::now();
}

bool UpdateSession::runScript() {
    m_changes = 0;
    m_changesAtBlockStart = 0;
    m_appliedThisRun.clear();
    m_lastMessage.clear();
    m_block.clear();
    stage(1, kStageRunning);
    if (!fetchScript()) {
        stage(1, kStageFailed);
        return finish(false);
    }
    stage(1, kStageDone);
    stage(2, kStageRunning);
    indexScript();
    loadRecords();

    const int max = static_cast<int>(m_script.size()) + 1;
    m_view.setProgressMax(max);
    for (std::size_t i = 0; i < m_script.size(); ++i) {
        if (isBlockName(m_script[i]) && !applyBlock(m_script[i])) {
            // The blocks completed before the failure stay recorded.
            const std::string failed = m_lastMessage;
            (void)flushRecords(); // tells its own failure; the end page gives the one that stopped the run
            m_lastMessage = failed;
            stage(2, kStageFailed);
            return finish(false);
        }
        m_view.setProgress(static_cast<int>(i));
    }
    if (!flushRecords()) {
        stage(2, kStageFailed);
        return finish(false);
    }
    stage(2, kStageDone);
    stage(3, kStageRunning);
    if (!writeLastUp())
        m_platform.message(t("Не могу записать файл: ") + "lastup.upg");
    stage(3, kStageDone);
    stage(4, kStageRunning);
    m_view.setProgress(max);
    return finish(true);
}

// db/upgrade.run: block name, then the command and base.lst's size before the
// append, in pairs. The entries of a flush are written before base.lst, so
// that after a kill at any moment a size other than the recorded one tells the
// lines are in, and applying the block again does not append them twice.
void UpdateSession::loadJournal() {
    m_journal.clear();
    const std::string path = m_app + "/db/upgrade.run";
    FileLock lock(path);
    auto lines = readLines(path).value_or(std::vector<std::string>());
    bool dropped = false;
    for (std::size_t i = 0; i + 1 < lines.size(); i += 2) {
        // Recorded by a run killed before it cleared their entries.
        if (m_applied.count(lines[i])) {
            dropped = true;
            continue;
        }
        const std::string& entry = lines[i + 1];
        const auto tab = entry.rfind('\t');
        std::uint64_t size = 0;
        const char* first = entry.data() + (tab == std::string::npos ? 0 : tab + 1);
        const char* last = entry.data() + entry.size();
        auto [end, ec] = std::from_chars(first, last, size);
        if (tab == std::string::npos || ec != std::errc() || end != last || first == last)
            continue;
        m_journal.push_back({lines[i], entry.substr(0, tab), size});
    }
    // Told apart once, before this run appends anything.
    const auto catalog = fileSize(m_app + "/db/base.lst");
    for (auto& e : m_journal)
        e.in = catalog && *catalog != e.sizeBefore;
    m_journalLeft = m_journal.size();
    m_blockJournalStart = m_journal.size();
    if (dropped)
        (void)writeJournal(); // entries left are cleared again at the next run's start
}

bool UpdateSession::writeJournal() {
    const std::string path = m_app + "/db/upgrade.run";
    FileLock lock(path);
    if (m_journal.empty())
        return ::unlink(path.c_str()) == 0 || errno == ENOENT;
    std::vector<std::string> lines;
    lines.reserve(m_journal.size() * 2);
    for (const auto& e : m_journal) {
        lines.push_back(e.block);
        lines.push_back(e.command + '\t' + std::to_string(e.sizeBefore));
    }
    return atomicWriteLines(path, lines).ok;
}

// The entries of the blocks just recorded go; those of earlier runs and of a
// block that stopped half-way stay.
void UpdateSession::clearJournal() {
    if (m_journal.empty())
        return;
    const std::unordered_set<std::string_view> recorded(m_pending.begin(), m_pending.end());
    const std::size_t before = m_journal.size();
    std::vector<JournalEntry> kept;
    for (std::size_t i = 0; i < m_journal.size(); ++i) {
        if (!recorded.count(m_journal[i].block))
            kept.push_back(std::move(m_journal[i]));
        else if (i < m_journalLeft)
            --m_journalLeft;
    }
    m_journal = std::move(kept);
    m_blockJournalStart = m_journal.size();
    if (m_journal.size() != before)
        (void)writeJournal(); // entries left are cleared again at the next run's start
}

// The catalog lines staged since the last flush go to the end of base.lst in
// one write of the catalog, after their journal entries.
bool UpdateSession::commitCatalog() {
    if (!m_staged && !m_stagedBroken)
        return true;
    std::unique_ptr<StreamedFile> staged = std::move(m_staged);
    const bool broken = std::exchange(m_stagedBroken, false);
    const std::string path = m_app + "/db/base.lst";
    enum class Outcome { Appended, ListFailed, Unjournaled };
    const Outcome outcome = broken ? Outcome::ListFailed : whilePumping(m_platform, [&] {
        if (!staged->endLine() || !staged->flushed())
            return Outcome::ListFailed;
        FileLock lock(path);
        const auto size = fileSize(path);
        if (!size)
            return Outcome::ListFailed;
        for (auto& e : m_journal) {
            if (e.staged)
                e.sizeBefore = *size;
        }
        if (!writeJournal())
            return Outcome::Unjournaled; // unjournaled lines would be appended again
        StreamedFile catalog(path, false);
        return catalog.open() && catalog.copyFrom(path) && catalog.endLine() &&
                       catalog.copyFrom(staged->temporaryPath()) && catalog.commit()
                   ? Outcome::Appended
                   : Outcome::ListFailed;
    });
    for (auto& e : m_journal) {
        if (e.staged)
            e.in = outcome == Outcome::Appended;
        e.staged = false;
    }
    if (outcome == Outcome::Unjournaled) {
        tell(t("Не могу записать файл: ") + "upgrade.run");
        return false;
    }
    if (outcome == Outcome::ListFailed) {
        m_view.setPanel(0, t("Ошибка открытия base.lst"));
        tell(t("Не могу записать файл: ") + "base.lst");
        return false;
    }
    return true;
}

// Appends the pending names to upgrade.inf. Read again under the lock only
// when it changed since this run last saw it (another update recorded blocks).
bool UpdateSession::writeRecord() {
    const std::string upgrade = m_app + "/db/upgrade.inf";
    FileLock lock(upgrade);
    auto state = [&]() -> std::optional<FileState> {
        struct stat st {};
        if (::stat(upgrade.c_str(), &st) != 0)
            return FileState{};
        if (!S_ISREG(st.st_mode))
            return std::nullopt;
        return FileState{true, st.st_ino, static_cast<std::uint64_t>(st.st_size),
                         st.st_mtim.tv_sec * 1000000000LL + st.st_mtim.tv_nsec};
    };
    std::vector<std::string> added;
    added.reserve(m_pending.size());
    const auto now = state();
    if (now && m_recordState && *now == *m_recordState) {
        for (const auto& name : m_pending)
            added.emplace_back(name);
    } else {
        m_recordBytes = readWhole(upgrade).value_or(std::string());
        const std::vector<std::string> lines = splitLines(m_recordBytes);
        const std::unordered_set<std::string_view> there(lines.begin(), lines.end());
        for (const auto& name : m_pending) {
            if (!there.count(name))
                added.emplace_back(name);
        }
    }
    std::string bytes = m_recordBytes;
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        bytes += "\r\n";
    bytes += joinLines(added);
    m_recordState.reset();
    if (!atomicWriteBytes(upgrade, bytes).ok)
        return false;
    m_recordBytes = std::move(bytes);
    m_recordState = state();
    return true;
}

void UpdateSession::unrecordPending() {
    for (const auto& name : m_pending) {
        auto places = m_blockPlaces.find(name);
        if (places != m_blockPlaces.end() && places->first.data() == name.data())
            places->second.applied = false;
        else
            m_applied.erase(name);
    }
    m_pending.clear();
}

// Records the blocks applied since the last time. A block applied but not yet
// recorded when the program is killed is applied again next time, which its
// commands bear: files are replaced by the same, a listed volume is not listed
// again, and the journal keeps catalog lines single until the record is written.
bool UpdateSession::flushRecords() {
    m_lastFlush = std::chrono::steady_clock::now();
    if (!commitCatalog()) {
        // Unrecorded, the blocks run again next time; their journal keeps the catalog lines single.
        unrecordPending();
        return false;
    }
    if (m_pending.empty())
        return true;
    if (!writeRecord()) {
        unrecordPending();
        tell(t("Не могу записать файл: ") + "upgrade.inf");
        return false;
    }
    clearJournal();
    m_pending.clear();
    return true;
}

bool UpdateSession::runCommand(ScriptCommand command, const std::string& arg) {
    switch (command) {
    case ScriptCommand::Delete:
        return deleteDbFile(arg);
    case ScriptCommand::FetchData:
        return fetchFile(FileKind::Data, arg);
    case ScriptCommand::AddToCatalog:
        return addToCatalog(arg);
    case ScriptCommand::FetchService:
        return fetchFile(FileKind::Service, arg);
    }
    return true;
}

bool UpdateSession::applyBlock(const std::string& name) {
    auto places = m_blockPlaces.find(name);
    if ((places != m_blockPlaces.end() && places->second.applied) || m_applied.count(name))
        return true;
    m_block = name;
    m_changesAtBlockStart = m_changes;
    m_blockJournalStart = m_journal.size();
    std::string_view key;
    if (places != m_blockPlaces.end()) {
        key = places->first;
        for (std::size_t i = places->second.first; i != std::string::npos; i = m_nextStart[i]) {
            m_view.showBlockName(name);
            for (std::size_t k = i + 1; k < m_script.size() && m_script[k] != "#end"; ++k) {
                if (m_aborted)
                    return false;
                const std::string& line = m_script[k];
                // Only the first character is the command; a line without one is passed over.
                auto command = commandOfLine(line);
                if (!command)
                    continue;
                if (!runCommand(*command, line.substr(1)) || m_aborted)
                    return false;
                m_view.setProgress(static_cast<int>(k + 1));
            }
        }
        places->second.applied = true;
    } else {
        m_names.push_back(name); // not of this script: kept for the record's view
        key = m_names.back();
        m_applied.insert(key);
    }
    m_pending.push_back(key);
    m_appliedThisRun.push_back(key);
    if (std::chrono::steady_clock::now() - m_lastFlush >= std::chrono::seconds(1))
        return flushRecords();
    return true;
}

bool UpdateSession::refused(ScriptCommand command, const std::string& name) {
    NameCheck c = mayTouch(command, name);
    if (c.allowed)
        return false;
    tell(c.reason);
    return true;
}

bool UpdateSession::commandFile(const std::string& name, StreamedFile& out) {
    if (localUpdate) {
        auto path = dataFilePath(localFolder, name);
        enum class Read { Ok, Missing, TooLarge, WriteFailed };
        Read read = Read::Ok;
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        struct stat st {};
        if (fd < 0 || ::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode))
            read = Read::Missing;
        else if (st.st_size > maxFileBytes)
            read = Read::TooLarge;
        auto copy = [&] {
            char buf[1 << 16];
            for (;;) {
                ssize_t n = ::read(fd, buf, sizeof buf);
                if (n == 0)
                    return Read::Ok;
                if (n < 0) {
                    if (errno == EINTR)
                        continue;
                    return Read::Missing;
                }
                if (static_cast<std::int64_t>(out.received()) + n > maxFileBytes)
                    return Read::TooLarge;
                if (!out.write(buf, static_cast<std::size_t>(n)))
                    return Read::WriteFailed;
            }
        };
        if (read == Read::Ok)
            read = st.st_size <= kSmallFile ? copy() : whilePumping(m_platform, copy);
        if (fd >= 0)
            ::close(fd);
        switch (read) {
        case Read::Missing:
            tell(t("Не удается открыть файл \"") + cp1251(path) + "\"");
            return false;
        case Read::TooLarge:
            tell(t("Файл ") + name + t(" больше допустимых ") + cp1251(sizeForUser(maxFileBytes)));
            return false;
        case Read::WriteFailed:
            tell(t("Не могу записать файл: ") + name);
            return false;
        case Read::Ok:
            break;
        }
        pause(m_platform, localPauseMs, m_aborted);
        return !m_aborted;
    }
    auto reply = fetch(name, [&out](const char* p, std::size_t n) { return out.write(p, n); });
    auto failed = [this] {
        stage(2, kStageFailed);
        m_view.setPanel(0, t("Ошибка соединения"));
        return false;
    };
    if (!reply)
        return failed();
    if (!reply->cookie.empty()) {
        tell(t("Cookie:\r\n") + reply->cookie);
        return failed();
    }
    if (reply->outcome != HttpOutcome::Ok) {
        reportError(*reply, name);
        return failed();
    }
    if (out.received() == 0) {
        // A reply without a body carries no file; an update never sends an empty one.
        tell(t("Сервер прислал пустой файл: ") + name);
        return failed();
    }
    return true;
}

std::optional<std::string> UpdateSession::listedVolume(const std::string& name) {
    for (const auto& l : readLines(m_app + "/db/base.inf").value_or(std::vector<std::string>())) {
        if (sameFileName(l, name))
            return l;
    }
    return std::nullopt;
}

namespace {

// Adds lines (CR LF after each) to a file's bytes, ending an unended last line first.
std::string withLines(std::string bytes, const std::vector<std::string>& lines) {
    // Without this the first new line would be joined to the last old one: "x" first becomes
    // "x\r\n".
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        bytes += "\r\n";
    return bytes + joinLines(lines);
}

std::string nameIn(const std::string& path) {
    return path.substr(path.rfind('/') + 1);
}

} // namespace

bool UpdateSession::fetchFile(FileKind kind, const std::string& name) {
    if (refused(kind == FileKind::Data ? ScriptCommand::FetchData : ScriptCommand::FetchService, name))
        return false;
    m_view.setPanel(0, kind == FileKind::Data ? t("Загрузка файла данных...")
                                              : t("Загрузка служебного файла..."));
    const bool arj = isArchiveName(name);
    const std::string dbFolder = m_app + "/db";
    // A volume listed already in another letter case is that volume: it is
    // replaced and not listed again, and no second file appears beside it.
    const std::string volume = kind == FileKind::Data ? volumeOf(name) : name;
    const std::optional<std::string> listed = kind == FileKind::Data ? listedVolume(volume) : std::nullopt;
    // Replaces the file of that name in any letter case, as the Windows file systems of the data do.
    const std::string target = dataFilePath(dbFolder, listed && !arj ? *listed : name);
    // A killed update's copy of the volume goes: volumes are written by updates
    // only, one at a time in a folder, so none of them is in use.
    if (kind == FileKind::Data)
        removeStaleTemps(dbFolder, nameIn(target));
    // Written under a temporary name as it arrives and renamed when complete:
    // a full disk or a crash never leaves half a file under the real name.
    StreamedFile out(target, !arj);
    if (!out.open()) {
        tell(t("Не могу записать файл: ") + name);
        return false;
    }
    if (!commandFile(name, out))
        return false;
    auto commit = [&] { return out.commit(); };
    if (!(static_cast<std::int64_t>(out.received()) <= kSmallFile ? commit()
                                                                  : whilePumping(m_platform, commit))) {
        tell(t("Не могу записать файл: ") + name);
        return false;
    }
    ++m_changes;
    if (kind == FileKind::Data && arj) {
        m_view.setPanel(1, t("Распаковка данных"));
        UnpackLimits limits;
        limits.maxBytes = maxFileBytes;
        const std::string into = nameIn(dataFilePath(dbFolder, listed ? *listed : volume));
        UnpackResult u =
            unpackArchive(dbFolder, nameIn(target), toUtf8(volume), into, limits, m_platform.pump);
        if (!u.ok) {
            tell(u.message);
            return false;
        }
    }
    if (kind == FileKind::Data && !listed && !appendLines("base.inf", {volume})) {
        m_view.setPanel(0, t("Ошибка открытия base.inf"));
        tell(t("Не могу записать файл: ") + "base.inf");
        return false;
    }
    return true;
}

bool UpdateSession::appendLines(const std::string& file, const std::vector<std::string>& lines) {
    const std::string path = m_app + "/db/" + file;
    FileLock lock(path);
    auto old = readWhole(path);
    if (!old)
        return false;
    // Listed meanwhile, in any letter case, by another writer: not listed twice.
    if (lines.size() == 1) {
        for (const auto& l : splitLines(*old)) {
            if (sameFileName(l, lines.front()))
                return true;
        }
    }
    return atomicWriteBytes(path, withLines(std::move(*old), lines)).ok;
}

bool UpdateSession::addToCatalog(const std::string& name) {
    if (refused(ScriptCommand::AddToCatalog, name))
        return false;
    m_view.setPanel(0, t("Обновление индекса данных..."));
    const std::string path = m_app + "/db/base.lst";
    auto failed = [this] {
        m_view.setPanel(0, t("Ошибка открытия base.lst"));
        tell(t("Не могу записать файл: ") + "base.lst");
        return false;
    };
    if (!fileSize(path))
        return failed();
    // Left by an earlier try of this block, or met before in this block: the lines are not added again.
    const std::string command = "@" + name;
    JournalEntry* entry = nullptr;
    for (std::size_t i = 0; i < m_journal.size() && !entry; ++i) {
        if (i == m_journalLeft)
            i = std::max(i, m_blockJournalStart);
        if (i < m_journal.size() && m_journal[i].block == m_block && m_journal[i].command == command)
            entry = &m_journal[i];
    }
    if (entry && (entry->in || entry->staged)) {
        ++m_changes;
        return true;
    }
    // The fetched lines wait in a file of their own beside the catalog (never
    // in memory) until the next flush writes the catalog anew with them at its end.
    if (!m_staged) {
        m_staged = std::make_unique<StreamedFile>(path, true);
        if (!m_staged->open()) {
            m_staged.reset();
            return failed();
        }
    }
    if (!m_staged->startPart())
        return failed();
    if (!commandFile(name, *m_staged)) {
        m_stagedBroken = !m_staged->dropPart();
        return false;
    }
    if (entry)
        entry->staged = true;
    else
        m_journal.push_back({m_block, command, 0, false, true});
    ++m_changes;
    return true;
}

bool UpdateSession::deleteDbFile(const std::string& name) {
    if (refused(ScriptCommand::Delete, name))
        return false;
    if (::unlink(db(name).c_str()) != 0)
        tell(t("Не могу удалить файл: ") + name);
    else
        ++m_changes;
    return true;
}

void UpdateSession::abort() {
    m_aborted = true;
    m_http.abort();
}

} // namespace snedar::update
