#pragma once

#include <chrono>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "common/Platform.h"
#include "update/HttpClient.h"
#include "update/UpdateFiles.h"
#include "update/UpdateNames.h"
#include "update/UpdateView.h"

namespace snedar::update {

class StreamedFile;

enum class FileKind { Data, Service };

// The update window's logic without its widgets: server choice and probing,
// the server's message, and the script that changes db/.
class UpdateSession : private HttpEvents {
public:
    ~UpdateSession() override;
    // appFolder UTF-8; the references must outlive the session.
    UpdateSession(std::string appFolder, const Platform& platform, HttpClient& http, TickTimer& timer,
                  UpdateView& view);

    // Loads the server list and makes line 1 current. False (after the message)
    // when there is no server: the window closes.
    [[nodiscard]] bool loadServers();

    ProxyFields proxy;
    bool localUpdate = false;
    std::string localFolder; // UTF-8, as typed

    const std::string& currentServer() const { return m_current; }
    void setCurrentServer(const std::string& address);

    // Probing.
    [[nodiscard]] bool probeServer(const std::string& address);
    void probeServers();
    void probeTick();
    void chooseServer(int index);
    // "Отменить" of the probing page: ends the probe running and the rest of the run.
    void cancelProbing();
    const std::vector<std::string>& probeList() const { return m_probeList; }
    const std::vector<std::string>& timeList() const { return m_timeList; }
    int ticks() const { return m_ticks; }
    // The position chosen by the last probe run, -1 when none.
    int chosenProbe() const { return m_chosen; }
    int cutOffTicks = 500;

    // The server's message: proxy.inf written, then fetchMessage.
    void connectToServer();
    [[nodiscard]] bool fetchMessage();
    const std::vector<std::string>& body() const { return m_body; }

    // The update. start is false when it could not start (the port).
    [[nodiscard]] bool start();
    [[nodiscard]] bool runScript();
    [[nodiscard]] bool applyBlock(const std::string& name);
    [[nodiscard]] bool fetchFile(FileKind kind, const std::string& name);
    [[nodiscard]] bool addToCatalog(const std::string& name);
    [[nodiscard]] bool deleteDbFile(const std::string& name);
    // "Прервать": the request in progress ends with an error, and the update
    // with it before its next command; the end page follows.
    void abort();
    // The stage the last update reached (4 when it completed).
    int stageReached() const { return m_stage; }
    // How the last update ended.
    const UpdateEnd& lastEnd() const { return m_end; }
    int localPauseMs = 2000;
    // The largest file a command may bring, downloaded, copied or unpacked.
    std::int64_t maxFileBytes = std::int64_t(1) << 30;

private:
    // HttpEvents: the status texts.
    void onConnect() override;
    void onConnectionFailed() override;
    void onDisconnect() override;
    void onInvalidHost() override;
    void onStatus(const std::string& text, int status) override;
    void onPacketRecvd(std::int64_t received, std::int64_t total) override;
    void onPacketSent(std::int64_t sent, std::int64_t total) override;
    void onSuccess() override;
    void onFailure() override;

    // The proxy for the next request; nothing (after the message) when the port is not a number.
    [[nodiscard]] std::optional<HttpProxy> requestProxy();
    [[nodiscard]] std::optional<HttpReply> fetch(const std::string& cp1251Name,
                                                 std::function<bool(const char*, std::size_t)> sink = {});
    void reportError(const HttpReply& r, const std::string& cp1251Name);
    // The file for a command, from the server or the local folder, streamed
    // into out; false (after the message) on failure.
    [[nodiscard]] bool commandFile(const std::string& name, StreamedFile& out);
    // A message for the user, kept as the reason the end page gives.
    void tell(const std::string& text);
    bool refused(ScriptCommand command, const std::string& name);
    // The entry of base.inf that names the same file as name ignoring letter case.
    std::optional<std::string> listedVolume(const std::string& name);
    [[nodiscard]] bool fetchScript();
    void indexScript();
    void loadRecords();
    void loadJournal();
    [[nodiscard]] bool writeJournal();
    void clearJournal();
    [[nodiscard]] bool commitCatalog();
    [[nodiscard]] bool writeRecord();
    void unrecordPending();
    [[nodiscard]] bool flushRecords();
    [[nodiscard]] bool runCommand(ScriptCommand command, const std::string& arg);
    [[nodiscard]] bool finish(bool completed);
    void stage(int s, int image);
    std::string db(const std::string& cp1251Name) const;
    // Appends to db/cp1251File under its lock; false when it cannot be opened or written.
    // A single line already there in any letter case is not added again.
    [[nodiscard]] bool appendLines(const std::string& cp1251File, const std::vector<std::string>& lines);
    [[nodiscard]] bool writeLastUp();

    std::string m_app;
    Platform m_platform;
    HttpClient& m_http;
    TickTimer& m_timer;
    UpdateView& m_view;

    std::vector<std::string> m_servers;
    std::string m_current;
    std::vector<std::string> m_probeList;
    std::vector<std::string> m_timeList;
    int m_ticks = 0;
    bool m_cutOff = false;
    int m_chosen = -1;
    bool m_probeCancelled = false;
    std::vector<std::string> m_body;
    std::vector<std::string> m_script;
    // Where each block name first and last stands in the script, and for each
    // block line the next line of the same name (npos after the last). Names
    // are views of the script's lines, or of m_names, which lives as long.
    struct BlockPlace {
        std::size_t first, last;
        bool applied = false; // this run
    };
    std::unordered_map<std::string_view, BlockPlace> m_blockPlaces;
    std::vector<std::size_t> m_nextStart;
    std::deque<std::string> m_names; // names recorded before this run, and any other
    // Blocks recorded in upgrade.inf before this run, and blocks not of the
    // script applied meanwhile; the script's own carry their flag in m_blockPlaces.
    std::unordered_set<std::string_view> m_applied;
    // Applied but not yet written to upgrade.inf.
    std::vector<std::string_view> m_pending;
    // upgrade.inf as this run last read or wrote it, and how it stood on the
    // disk then: unchanged since, it is not read again.
    std::string m_recordBytes;
    struct FileState {
        bool exists = false;
        std::uint64_t inode = 0, size = 0;
        std::int64_t mtimeNs = 0;
        bool operator==(const FileState&) const = default;
    };
    std::optional<FileState> m_recordState;
    // db/upgrade.run in memory: the catalog appends of blocks not yet recorded.
    struct JournalEntry {
        std::string block, command;
        std::uint64_t sizeBefore = 0; // base.lst's size before the append
        bool in = false;              // the lines are in base.lst
        bool staged = false;          // the lines wait in m_staged
    };
    std::vector<JournalEntry> m_journal;
    std::size_t m_journalLeft = 0;       // entries left by earlier runs, at the front
    std::size_t m_blockJournalStart = 0; // the entries of the block being applied start here
    // Catalog lines of the blocks applied since the last flush, appended to
    // base.lst together at the flush; broken when a failed command's lines
    // could not be taken out again.
    std::unique_ptr<StreamedFile> m_staged;
    bool m_stagedBroken = false;
    std::chrono::steady_clock::time_point m_lastFlush;
    std::string m_block; // the block being applied
    int m_stage = 0;
    bool m_aborted = false;
    std::uint64_t m_changes = 0; // commands of this run that changed db/
    std::uint64_t m_changesAtBlockStart = 0;
    std::vector<std::string_view> m_appliedThisRun;
    std::string m_lastMessage;
    UpdateEnd m_end;
};

} // namespace snedar::update
