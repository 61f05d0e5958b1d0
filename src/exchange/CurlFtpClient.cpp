/*
 * Runs FTP sessions over libcurl behind the FtpClient interface while the caller's event loop
 * stays alive. A command or transfer sets its options after prepare, then perform runs it on a
 * worker thread while the calling thread pumps events until it ends. One easy and one multi handle
 * live from connect to disconnect, so the control connection and its current folder last across
 * calls. Once that connection is known to be lost or replaced, later calls fail until the next
 * connect.
 */
#include <algorithm>
#include <atomic>
#include <cctype>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <mutex>
#include <thread>

#include <curl/curl.h>
#include <sys/socket.h>

#include "common/Cp1251.h"
#include "exchange/FtpClient.h"

namespace snedar {
namespace {

// A listing is a few bytes per recipe; a file bigger than this limit is
// read to the end and dropped, beyond the hard one the transfer is cut.
constexpr std::size_t kMaxListing = 32u << 20;
constexpr std::size_t kHardLimit = 1u << 20;

// Letters, digits and "-._~" pass; any other byte becomes "%" and two hex digits, a blank "%20".
// Otherwise a "#" or "?" in a file name would be read as URL syntax. The unsigned char matters: a
// negative value from a Windows-1251 letter would index outside hex.
std::string percentEncode(const std::string& raw) {
    static const char* hex = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : raw) {
        if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' ||
            c == '.' || c == '_' || c == '~') {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
    return out;
}

// bytes belongs to the caller and must outlive the transfer, as libcurl holds a pointer to the
// Sink meanwhile.
struct Sink {
    std::string* bytes = nullptr;
    std::size_t limit = 0;
    bool tooLarge = false;
};

// libcurl's write callback. Once tooLarge is set it stays set and no later chunk is appended, so
// bytes never grows past limit. Returning the full length tells libcurl to go on; any other count
// makes it end the transfer with an error.
std::size_t writeSink(char* data, std::size_t size, std::size_t n, void* user) {
    auto* s = static_cast<Sink*>(user);
    const std::size_t len = size * n;
    if (s->tooLarge || s->bytes->size() + len > s->limit) {
        s->tooLarge = true;
        // Reading on keeps the control connection in step; past the hard
        // limit the transfer is cut instead.
        return s->bytes->size() + len > std::max(s->limit, kHardLimit) ? 0 : len;
    }
    s->bytes->append(data, len);
    return len;
}

// Returns 0 for a line that does not start with three digits; the check also means std::stol
// cannot throw here. "550 No such file" gives 550.
long replyCode(const std::string& line) {
    if (line.size() < 3 || !std::isdigit(static_cast<unsigned char>(line[0])) ||
        !std::isdigit(static_cast<unsigned char>(line[1])) ||
        !std::isdigit(static_cast<unsigned char>(line[2])))
        return 0;
    return std::stol(line.substr(0, 3));
}

struct Source {
    const std::string* bytes = nullptr;
    std::size_t pos = 0;
};

// libcurl's read callback, called until it returns 0. That happens by itself once pos reaches the
// end, as the length left is then 0.
std::size_t readSource(char* buffer, std::size_t size, std::size_t n, void* user) {
    auto* s = static_cast<Source*>(user);
    const std::size_t len = std::min(size * n, s->bytes->size() - s->pos);
    std::copy_n(s->bytes->data() + s->pos, len, buffer);
    s->pos += len;
    return len;
}

// The libcurl callbacks run on the worker thread, the rest of the class on the calling one.
// m_lastReply and m_greeted are plain members written by a callback, so they may be read only
// after runWaiting has joined the worker; what must be seen during a transfer is atomic.
class CurlFtpClient final : public FtpClient {
public:
    CurlFtpClient(const Platform& platform, FtpListener* listener)
        : m_platform(platform), m_listener(listener) {
        // A function-local static runs the global set-up once per process, however many clients
        // are made.
        static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
        (void)initialised;
    }
    ~CurlFtpClient() override { disconnect(); }

    FtpResult connect(const FtpLogin& login) override {
        // Any earlier session is closed first, so connect also serves to recover from a lost one.
        // Resetting m_cancel below means that a cancel made before connect has no effect on it.
        disconnect();
        m_lost = false;
        m_cancel = false;
        m_password = login.password;
        m_curl = curl_easy_init();
        m_multi = curl_multi_init();
        if (!m_curl || !m_multi)
            return failure(FtpFault::Other, cp1251("Невозможно соединиться с сервером"));
        const bool v6 = login.host.find(':') != std::string::npos;
        m_base =
            "ftp://" + (v6 ? "[" + login.host + "]" : login.host) + ":" + std::to_string(login.port) + "/";
        CURL* c = m_curl;
        curl_easy_setopt(c, CURLOPT_USERNAME, login.user.c_str());
        curl_easy_setopt(c, CURLOPT_PASSWORD, login.password.c_str());
        // The exchange never goes through a proxy, whatever the environment says.
        curl_easy_setopt(c, CURLOPT_PROXY, "");
        curl_easy_setopt(c, CURLOPT_NOPROXY, "*");
        curl_easy_setopt(c, CURLOPT_PROTOCOLS_STR, "ftp");
        curl_easy_setopt(c, CURLOPT_CONNECTTIMEOUT_MS, login.timeoutMs);
        // This option takes whole seconds, so the time is rounded up: 1500 ms gives 2. The lower
        // bound of 1 keeps a zero out, which libcurl would not take as a short time-out.
        curl_easy_setopt(c, CURLOPT_SERVER_RESPONSE_TIMEOUT, std::max(1L, (login.timeoutMs + 999) / 1000));
        // A data connection that stalls for the same time counts as a time-out too.
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_LIMIT, 1L);
        curl_easy_setopt(c, CURLOPT_LOW_SPEED_TIME, std::max(1L, (login.timeoutMs + 999) / 1000));
        curl_easy_setopt(c, CURLOPT_ACCEPTTIMEOUT_MS, login.timeoutMs);
        // libcurl sends no CWD of its own for a path, so the folder chosen by changeFolder stays
        // in force for later listings and transfers.
        curl_easy_setopt(c, CURLOPT_FTP_FILEMETHOD, static_cast<long>(CURLFTPMETHOD_NOCWD));
        // Passive mode by "PASV", as the ratings servers have always been asked;
        // this libcurl also stalls a second now and then after "EPSV" on loopback.
        curl_easy_setopt(c, CURLOPT_FTP_USE_EPSV, 0L);
        // libcurl runs on a worker thread here, where time-outs by signal would disturb the whole
        // process.
        curl_easy_setopt(c, CURLOPT_NOSIGNAL, 1L);
        // No "SIZE" before "RETR": the file is read whatever its size, within the limits below.
        curl_easy_setopt(c, CURLOPT_IGNORE_CONTENT_LENGTH, 1L);
        // The progress callback is off by default, and cancel depends on it to stop a running
        // transfer.
        curl_easy_setopt(c, CURLOPT_NOPROGRESS, 0L);
        curl_easy_setopt(c, CURLOPT_XFERINFOFUNCTION, &CurlFtpClient::progress);
        curl_easy_setopt(c, CURLOPT_XFERINFODATA, this);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETFUNCTION, &CurlFtpClient::openSocket);
        curl_easy_setopt(c, CURLOPT_OPENSOCKETDATA, this);
        curl_easy_setopt(c, CURLOPT_HEADERFUNCTION, &CurlFtpClient::reply);
        curl_easy_setopt(c, CURLOPT_HEADERDATA, this);
        // libcurl keeps this pointer for the life of the handle. The buffer is a member and the
        // destructor cleans up the handle first, so it lasts long enough.
        curl_easy_setopt(c, CURLOPT_ERRORBUFFER, m_errorBuffer);
        m_resolved = false;
        m_resolvedSignalled = false;
        prepare(m_base);
        // Must come after prepare, which turns NOBODY off. With no body wanted, the call only
        // connects and logs in.
        curl_easy_setopt(c, CURLOPT_NOBODY, 1L);
        return perform(true);
    }

    FtpResult commands(const std::vector<std::string>& lines) override {
        if (auto r = usable(); !r.ok)
            return r;
        prepare(m_base);
        // "*": libcurl takes a refused command for a wedged connection and
        // drops it; the reply is judged here instead, and the connection kept.
        curl_slist* list = nullptr;
        for (const auto& line : lines)
            list = curl_slist_append(list, ("*" + line).c_str());
        curl_easy_setopt(m_curl, CURLOPT_QUOTE, list);
        curl_easy_setopt(m_curl, CURLOPT_NOBODY, 1L);
        FtpResult r = perform(false);
        // The option must be cleared before the list is freed, because libcurl keeps the pointer
        // and would use it in the next call.
        curl_easy_setopt(m_curl, CURLOPT_QUOTE, nullptr);
        curl_slist_free_all(list);
        if (r.ok) {
            // m_lastReply holds the last reply received, so with several lines it is the last one
            // that decides. A code from 400 up is a refusal, but m_lost stays unset and the
            // session can go on.
            const long code = replyCode(m_lastReply);
            if (code >= 400)
                return failure(FtpFault::Reply, m_lastReply, code);
            r.code = code ? code : r.code;
        }
        return r;
    }

    // The name is sent as raw bytes, not percent-encoded, because it goes out in a command and not
    // in a URL.
    FtpResult changeFolder(const std::string& name) override { return command("CWD " + name); }

    FtpResult nameList(std::vector<std::string>& lines) override {
        if (auto r = usable(); !r.ok)
            return r;
        std::string bytes;
        Sink sink{&bytes, kMaxListing};
        prepare(m_base);
        curl_easy_setopt(m_curl, CURLOPT_DIRLISTONLY, 1L);
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &writeSink);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &sink);
        FtpResult r = perform(false);
        if (r.ok && sink.tooLarge)
            r = failure(FtpFault::TooLarge, cp1251("Список файлов сервера слишком велик"));
        std::size_t start = 0;
        // Running to bytes.size() inclusive picks up a last name with no line break. In "a\r\nb"
        // the CR ends "a", the LF finds nothing between itself and start, and the end of the text
        // yields "b". Names are appended to whatever lines already holds.
        for (std::size_t i = 0; i <= bytes.size(); ++i) {
            if (i == bytes.size() || bytes[i] == '\n' || bytes[i] == '\r') {
                if (i > start)
                    lines.push_back(bytes.substr(start, i - start));
                start = i + 1;
            }
        }
        return r;
    }

    FtpResult download(const std::string& remote, std::string& bytes, std::size_t maxBytes) override {
        if (auto r = usable(); !r.ok)
            return r;
        bytes.clear();
        Sink sink{&bytes, maxBytes};
        prepare(m_base + percentEncode(remote));
        curl_easy_setopt(m_curl, CURLOPT_WRITEFUNCTION, &writeSink);
        curl_easy_setopt(m_curl, CURLOPT_WRITEDATA, &sink);
        FtpResult r = perform(false);
        // The size is checked whether or not perform succeeded, since a cut transfer comes back as
        // a plain error. A file over the limit leaves bytes empty; after any other failure it may
        // hold the part received.
        if (sink.tooLarge) {
            bytes.clear();
            r = failure(FtpFault::TooLarge, cp1251("Файл сервера слишком велик: ") + remote);
        }
        return r;
    }

    FtpResult upload(const std::string& remote, const std::string& bytes) override {
        if (auto r = usable(); !r.ok)
            return r;
        // A local is enough, as perform returns only when the transfer is over. READDATA keeps its
        // address afterwards, but prepare switches UPLOAD off, so later calls do not read through
        // it.
        Source source{&bytes, 0};
        prepare(m_base + percentEncode(remote));
        curl_easy_setopt(m_curl, CURLOPT_UPLOAD, 1L);
        curl_easy_setopt(m_curl, CURLOPT_READFUNCTION, &readSource);
        curl_easy_setopt(m_curl, CURLOPT_READDATA, &source);
        curl_easy_setopt(m_curl, CURLOPT_INFILESIZE_LARGE, static_cast<curl_off_t>(bytes.size()));
        return perform(false);
    }

    void disconnect() override {
        if (m_curl || m_multi) {
            // The connection lives in the multi handle's cache: its clean-up
            // sends QUIT on a live connection, bounded by the time-outs above.
            CURL* c = m_curl;
            CURLM* m = m_multi;
            m_curl = nullptr;
            m_multi = nullptr;
            runWaiting([c, m] {
                if (c)
                    curl_easy_cleanup(c);
                if (m)
                    curl_multi_cleanup(m);
            });
        }
        // Overwritten first, since clear alone would leave the characters in the buffer.
        m_password.assign(m_password.size(), '\0');
        m_password.clear();
    }

    // Only sets a flag. progress sees it and aborts a running transfer, and usable refuses new
    // calls until the next connect.
    void cancel() override { m_cancel = true; }

private:
    // Options of one call over the options common to all calls.
    void prepare(const std::string& url) {
        CURL* c = m_curl;
        curl_easy_setopt(c, CURLOPT_URL, url.c_str());
        curl_easy_setopt(c, CURLOPT_NOBODY, 0L);
        curl_easy_setopt(c, CURLOPT_UPLOAD, 0L);
        curl_easy_setopt(c, CURLOPT_DIRLISTONLY, 0L);
        curl_easy_setopt(c, CURLOPT_WRITEFUNCTION, &CurlFtpClient::discard);
        curl_easy_setopt(c, CURLOPT_WRITEDATA, nullptr);
        m_lastReply.clear();
        m_errorBuffer[0] = '\0';
    }

    FtpResult usable() {
        // Tested first, because an aborted transfer also sets m_lost, and the caller should learn
        // of the cancelling and not of a lost connection.
        if (m_cancel)
            return failure(FtpFault::Cancelled, cp1251("Операция прервана"));
        if (!m_curl || m_lost)
            return failure(FtpFault::ConnectionLost, cp1251("Соединение с сервером потеряно"));
        return {true, 0, FtpFault::None, {}, {}};
    }

    // Runs work on its own thread and returns when it is done. Meanwhile the calling thread wakes
    // at least every 10 ms to pass on notices and pump events, so both happen on the caller's
    // thread.
    template <class F> void runWaiting(F&& work) {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        std::thread worker([&] {
            work();
            std::lock_guard<std::mutex> lock(m);
            done = true;
            cv.notify_one();
        });
        for (;;) {
            {
                std::unique_lock<std::mutex> lock(m);
                if (cv.wait_for(lock, std::chrono::milliseconds(10), [&] { return done; }))
                    break;
            }
            deliverEvents();
            m_platform.pumpEvents();
        }
        worker.join();
        // Work that ends within the first wait never reaches the call in the loop, so a notice may
        // still be due.
        deliverEvents();
    }

    void deliverEvents() {
        if (m_resolved && !m_resolvedSignalled) {
            // Set before the call, so that a listener that leads back here is not told twice.
            // connect resets both flags, giving at most one notice per connection.
            m_resolvedSignalled = true;
            if (m_listener)
                m_listener->hostResolved();
        }
    }

    FtpResult perform(bool first) {
        CURLcode code = CURLE_OK;
        CURL* c = m_curl;
        m_greeted = false;
        runWaiting([&] { code = performOnce(c); });
        long reply = 0;
        curl_easy_getinfo(c, CURLINFO_RESPONSE_CODE, &reply);
        // Comes before the result code, because a transfer on a new connection may well have
        // succeeded. Only connect expects a greeting and passes first as true.
        if (!first && m_greeted) {
            // A new login lands back in the login folder: whatever follows
            // would act in the wrong place.
            m_lost = true;
            return failure(FtpFault::ConnectionLost, cp1251("Соединение с сервером потеряно"), reply);
        }
        if (code == CURLE_OK)
            return {true, reply, FtpFault::None, {}, masked(m_lastReply)};
        switch (code) {
        case CURLE_COULDNT_RESOLVE_HOST:
            return failure(FtpFault::InvalidHost, cp1251("Ошибка: немогу найти сервер"));
        case CURLE_COULDNT_CONNECT:
            return failure(FtpFault::ConnectionFailed, cp1251("Невозможно соединиться с сервером"));
        case CURLE_OPERATION_TIMEDOUT:
        case CURLE_FTP_ACCEPT_TIMEOUT:
            // After a time-out or an abort the state of the control connection is unknown, so it
            // is not used again.
            m_lost = true;
            return failure(FtpFault::TimedOut, cp1251("Сервер не отвечает"), reply);
        case CURLE_ABORTED_BY_CALLBACK:
            m_lost = true;
            return failure(FtpFault::Cancelled, cp1251("Операция прервана"), reply);
        default:
            break;
        }
        // The server's own words are preferred, then libcurl's detailed message, then its general
        // text for the code. m_lost stays unset here: if libcurl has to reconnect in the next
        // call, the greeting check above catches it.
        std::string text = m_lastReply.empty()
                               ? std::string(m_errorBuffer[0] ? m_errorBuffer : curl_easy_strerror(code))
                               : m_lastReply;
        return failure(reply >= 400 ? FtpFault::Reply : FtpFault::Other, text, reply);
    }

    // One transfer through the multi handle, polled at short intervals: this
    // libcurl may otherwise sit out a whole second between a passive-mode
    // reply and the data connection, with nothing left to wait for.
    CURLcode performOnce(CURL* c) {
        if (curl_multi_add_handle(m_multi, c) != CURLM_OK)
            return CURLE_FAILED_INIT;
        CURLcode code = CURLE_OK;
        int running = 1;
        while (running) {
            if (curl_multi_perform(m_multi, &running) != CURLM_OK) {
                code = CURLE_FAILED_INIT;
                break;
            }
            // The 5 ms bound makes the loop go round even when no socket reports activity.
            if (running)
                curl_multi_poll(m_multi, nullptr, 0, 5, nullptr);
        }
        int left = 0;
        // The result must be read before the handle is removed, as removal discards its pending
        // message. The connection itself stays in the multi handle's cache for the next call.
        while (CURLMsg* msg = curl_multi_info_read(m_multi, &left)) {
            if (msg->msg == CURLMSG_DONE && msg->easy_handle == c)
                code = msg->data.result;
        }
        curl_multi_remove_handle(m_multi, c);
        return code;
    }

    FtpResult failure(FtpFault fault, std::string text, long reply = 0) const {
        return {false, reply, fault, masked(std::move(text)), masked(m_lastReply)};
    }

    // Nothing the server or the library says may carry the password on.
    std::string masked(std::string text) const {
        // Line breaks, tabs and other control characters become blanks, so the text fits on one
        // line. Without the cast, Windows-1251 letters would be negative where char is signed and
        // be blanked too.
        for (char& ch : text) {
            if (static_cast<unsigned char>(ch) < 0x20)
                ch = ' ';
        }
        if (m_password.size() >= 2) {
            for (auto p = text.find(m_password); p != std::string::npos; p = text.find(m_password, p))
                text.replace(p, m_password.size(), "***");
        }
        if (text.size() > 300)
            text.resize(300);
        return text;
    }

    // A value other than 0 makes libcurl stop with CURLE_ABORTED_BY_CALLBACK, which perform
    // reports as Cancelled.
    static int progress(void* self, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
        return static_cast<CurlFtpClient*>(self)->m_cancel ? 1 : 0;
    }

    // libcurl asks for a socket only once it has an address, so this call shows that the host was
    // resolved. It runs on the worker and therefore only sets the flag; deliverEvents tells the
    // listener.
    static curl_socket_t openSocket(void* self, curlsocktype, curl_sockaddr* address) {
        static_cast<CurlFtpClient*>(self)->m_resolved = true;
        return socket(address->family, address->socktype, address->protocol);
    }

    static std::size_t reply(char* data, std::size_t size, std::size_t n, void* self) {
        auto* me = static_cast<CurlFtpClient*>(self);
        std::string line(data, size * n);
        while (!line.empty() && (line.back() == '\n' || line.back() == '\r'))
            line.pop_back();
        // A reply's last line starts with its status and a blank.
        if (line.size() >= 4 && line[3] == ' ') {
            me->m_lastReply = line.substr(0, 300);
            // A greeting means libcurl opened a new control connection.
            if (line.compare(0, 3, "220") == 0)
                me->m_greeted = true;
        }
        // A smaller count would make libcurl abort the transfer.
        return size * n;
    }

    // The default target between calls; without a write function libcurl would print the data to
    // standard output.
    static std::size_t discard(char*, std::size_t size, std::size_t n, void*) { return size * n; }

    Platform m_platform;
    FtpListener* m_listener;
    CURL* m_curl = nullptr;
    CURLM* m_multi = nullptr;
    std::string m_base;
    std::string m_password;
    std::string m_lastReply;
    char m_errorBuffer[CURL_ERROR_SIZE] = {};
    std::atomic<bool> m_cancel{false};
    std::atomic<bool> m_resolved{false};
    bool m_resolvedSignalled = false;
    // Stays set until the next connect.
    bool m_lost = false;
    bool m_greeted = false;
};

} // namespace

// The listener may be null and is not owned. It must outlive the client, whose destructor can
// still deliver a notice.
std::unique_ptr<FtpClient> makeCurlFtpClient(const Platform& platform, FtpListener* listener) {
    return std::make_unique<CurlFtpClient>(platform, listener);
}

} // namespace snedar
