/*
 * Runs one HTTP request at a time with libcurl on a worker thread while the calling thread
 * delivers its events. get() fills a Transfer on its stack and starts the worker; the curl
 * callbacks there write the reply and push events into a locked queue. finishReply() turns curl's
 * result into an outcome, queues the closing events and sets done last. The calling thread drains
 * the queue between waits, joins the worker and only then takes the reply. The multi handle
 * outlives single requests and gives abort() something to wake.
 */
#include "update/CurlHttpClient.h"

#include <curl/curl.h>

#include <chrono>
#include <cstring>
#include <deque>
#include <functional>
#include <thread>

namespace snedar::update {
namespace {

// Shared by all clients, because curl_global_init() sets up the whole process and not one handle.
std::once_flag g_curlInit;

enum class Kind { Connect, ConnectionFailed, Disconnect, InvalidHost, Status, Recvd, Sent, Success, Failure };

// The meaning of a and b depends on the kind: Status carries the code in a; Recvd has the bytes so
// far in a and the expected total in b, 0 while unknown; Sent has the same size in both.
struct Event {
    Kind kind;
    std::int64_t a = 0;
    std::int64_t b = 0;
    std::string text;
};

// What the worker and the issuing thread share for one request.
struct Transfer {
    // The pointers are borrowed: the client and the request own their targets, which must outlive
    // the worker.
    TransferWait* wait = nullptr;
    std::atomic<bool>* abort = nullptr;
    std::int64_t maxBody = 0;
    const std::function<bool(const char*, std::size_t)>* sink = nullptr;
    std::int64_t bodyBytes = 0;

    // Guards events and done, the two fields both threads use while the request runs.
    std::mutex mutex;
    std::deque<Event> events;
    bool done = false;

    // Worker only until done.
    HttpReply reply;
    bool tooLarge = false;
    bool sinkFailed = false;
    bool connected = false;
    // Starts at a value curl does not report, so the first real count differs from it.
    std::int64_t lastRecvd = -1;
    // A reply from which nothing new arrives for this long has stalled.
    std::chrono::steady_clock::duration stallAfter{};
    // The clock starts when the Transfer is made, so connecting and waiting for the first byte
    // count towards a stall too.
    std::chrono::steady_clock::time_point lastData = std::chrono::steady_clock::now();
    bool stalled = false;

    // A wake that comes just before the other side starts to wait must not be lost, since no
    // second one follows while the queue is non-empty. The wake is sent after the lock is
    // released, so the woken thread does not run into a held mutex.
    void push(Event e) {
        bool first;
        {
            std::lock_guard<std::mutex> lock(mutex);
            first = events.empty();
            events.push_back(std::move(e));
        }
        // One wake per batch: the waiting side drains the whole queue.
        if (first)
            wait->wake();
    }
};

// Header data from curl has no terminating zero, so the length is checked before the comparison
// reads k characters.
bool startsWithNoCase(const char* p, std::size_t n, const char* prefix) {
    std::size_t k = std::strlen(prefix);
    return n >= k && strncasecmp(p, prefix, k) == 0;
}

std::string trimmed(const char* p, std::size_t n) {
    while (n > 0 && (p[n - 1] == '\r' || p[n - 1] == '\n' || p[n - 1] == ' ' || p[n - 1] == '\t'))
        --n;
    while (n > 0 && (*p == ' ' || *p == '\t')) {
        ++p;
        --n;
    }
    return std::string(p, n);
}

// Returning less than len makes curl stop with CURLE_WRITE_ERROR; tooLarge and sinkFailed let
// errorOf() tell the causes apart. The limit is checked before the chunk is taken: with maxBody
// 100 and 90 bytes held, a chunk of 20 is refused whole, while one of 10 still fits.
std::size_t onBody(char* p, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t len = size * n;
    if (t->bodyBytes + static_cast<std::int64_t>(len) > t->maxBody) {
        t->tooLarge = true;
        return 0;
    }
    t->bodyBytes += static_cast<std::int64_t>(len);
    // Only the final reply's body is the file: a redirect's or an error page's is not written.
    if (t->sink) {
        if (t->reply.status < 400 && !(*t->sink)(p, len)) {
            t->sinkFailed = true;
            return 0;
        }
        // With a sink, the body of a reply of 400 or above is counted but dropped. Reporting it as
        // consumed lets the transfer end normally, so finishReply() can still see the status.
        return len;
    }
    t->reply.body.append(p, len);
    return len;
}

// curl calls this once per header line, the status line included. Returning anything but len would
// end the transfer.
std::size_t onHeader(char* p, std::size_t size, std::size_t n, void* user) {
    auto* t = static_cast<Transfer*>(user);
    std::size_t len = size * n;
    if (startsWithNoCase(p, len, "HTTP/")) {
        // A new reply (after a redirect or a 100): only the last one counts.
        std::string line = trimmed(p, len);
        int status = 0;
        // In "HTTP/1.1 404 Not Found" the first space is at index 8, and atoi() reads 404 from
        // there and stops at the next space. A line without a space leaves the status at 0.
        auto sp = line.find(' ');
        if (sp != std::string::npos)
            status = std::atoi(line.c_str() + sp + 1);
        t->reply.cookie.clear();
        t->reply.status = status;
        t->reply.statusLine = line;
        // The size limit and the received count then apply to this reply alone.
        t->bodyBytes = 0;
        t->push({Kind::Status, status, 0, line});
    } else if (startsWithNoCase(p, len, "content-length:")) {
        // Room for the whole body at once, within the limit.
        long long length = std::atoll(std::string(p + 15, len - 15).c_str());
        // This is only a reservation. A larger announced length is not refused here; onBody()
        // stops the transfer once the bytes really exceed the limit. With a sink nothing is held
        // in memory, so nothing is reserved.
        if (length > 0 && length <= t->maxBody && !t->sink)
            t->reply.body.reserve(static_cast<std::size_t>(length));
    } else if (startsWithNoCase(p, len, "set-cookie:")) {
        // The prefix is 11 characters long. The value is kept whole, attributes included, and a
        // later Set-Cookie line replaces an earlier one.
        t->reply.cookie = trimmed(p + 11, len - 11);
    }
    return len;
}

// A non-zero return makes curl end with CURLE_ABORTED_BY_CALLBACK, for an abort and a stall alike;
// the stalled flag is what tells them apart afterwards.
int onProgress(void* user, curl_off_t dltotal, curl_off_t dlnow, curl_off_t, curl_off_t) {
    auto* t = static_cast<Transfer*>(user);
    if (t->abort->load())
        return 1;
    auto now = std::chrono::steady_clock::now();
    // Tested for a change, not for growth, because the count can start again from a lower value
    // after a redirect.
    if (dlnow != t->lastRecvd && dlnow > 0) {
        t->lastRecvd = dlnow;
        t->lastData = now;
        t->push({Kind::Recvd, dlnow, dltotal, {}});
    } else if (now - t->lastData > t->stallAfter) {
        t->stalled = true;
        return 1;
    }
    return 0;
}

// curl calls this when a connection is ready, new or reused, and before the request goes out. It
// can run again for a redirect, so Connect may be queued more than once in a request.
int onConnected(void* user, char*, char*, int, int) {
    auto* t = static_cast<Transfer*>(user);
    t->connected = true;
    t->push({Kind::Connect, 0, 0, {}});
    return CURL_PREREQFUNC_OK;
}

int onDebug(CURL*, curl_infotype type, char*, std::size_t size, void* user) {
    // Of all the debug data, just the outgoing request headers are reported, as Sent events.
    if (type == CURLINFO_HEADER_OUT) {
        auto* t = static_cast<Transfer*>(user);
        auto n = static_cast<std::int64_t>(size);
        t->push({Kind::Sent, n, n, {}});
    }
    return 0;
}

// One request's handle, with every option and callback set.
CURL* newTransfer(const HttpRequest& request, Transfer& t, char* errbuf, long floorRate, long floorSeconds) {
    // The handle keeps plain pointers to t and errbuf, so both must live until
    // curl_easy_cleanup().
    CURL* easy = curl_easy_init();
    curl_easy_setopt(easy, CURLOPT_URL, request.url.c_str());
    curl_easy_setopt(easy, CURLOPT_ERRORBUFFER, errbuf);
    // Without this curl may use signals for timeouts, which does not work with transfers on a
    // worker thread.
    curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(easy, CURLOPT_BUFFERSIZE, 256L * 1024);
    // The script names every address; only web addresses are followed, also on redirects.
    curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(easy, CURLOPT_MAXREDIRS, 10L);
    curl_easy_setopt(easy, CURLOPT_USERAGENT, "Snedar");
    // The proxy is the window's choice alone, not the environment's.
    curl_easy_setopt(easy, CURLOPT_PROXY, request.proxy.host.c_str());
    // An empty proxy host switches proxying off even if the environment names one, and an empty
    // exception list overrides no_proxy, so a chosen proxy serves all addresses.
    curl_easy_setopt(easy, CURLOPT_NOPROXY, "");
    if (!request.proxy.host.empty())
        curl_easy_setopt(easy, CURLOPT_PROXYPORT, static_cast<long>(request.proxy.port));
    curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT, 30L);
    // A server that trickles a byte now and then holds no update for ever.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, floorRate);
    // curl gives up with CURLE_OPERATION_TIMEDOUT when the speed stays below the limit for this
    // many seconds.
    curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, floorSeconds);
    curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(easy, CURLOPT_WRITEDATA, &t);
    curl_easy_setopt(easy, CURLOPT_HEADERFUNCTION, onHeader);
    curl_easy_setopt(easy, CURLOPT_HEADERDATA, &t);
    // Progress reports are off by default; without this onProgress() would not run and stalls
    // would go unnoticed.
    curl_easy_setopt(easy, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(easy, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(easy, CURLOPT_XFERINFODATA, &t);
    curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, onConnected);
    curl_easy_setopt(easy, CURLOPT_PREREQDATA, &t);
    curl_easy_setopt(easy, CURLOPT_DEBUGFUNCTION, onDebug);
    curl_easy_setopt(easy, CURLOPT_DEBUGDATA, &t);
    // curl calls the debug function only in verbose mode. As onDebug() is set, the output goes
    // there and not to stderr.
    curl_easy_setopt(easy, CURLOPT_VERBOSE, 1L);
    return easy;
}

// Runs the handle to its end or to an abort.
CURLcode perform(CURLM* multi, CURL* easy, const Transfer& t) {
    curl_multi_add_handle(multi, easy);
    CURLcode result = CURLE_OK;
    bool finished = false;
    while (!finished) {
        int running = 0;
        CURLMcode mc = curl_multi_perform(multi, &running);
        if (mc != CURLM_OK) {
            // When the multi handle itself fails, no completion message can be expected, so a
            // result is made up to end the loop.
            result = CURLE_FAILED_INIT;
            break;
        }
        int left = 0;
        while (CURLMsg* m = curl_multi_info_read(multi, &left)) {
            if (m->msg == CURLMSG_DONE) {
                // The message belongs to the multi handle and is no longer valid once the easy
                // handle is removed, so the result is copied now.
                result = m->data.result;
                finished = true;
            }
        }
        if (finished)
            break;
        if (t.abort->load()) {
            result = CURLE_ABORTED_BY_CALLBACK;
            break;
        }
        // The wait ends early on network activity or on the wakeup from abort(). The 200 ms cap
        // keeps curl being driven on a silent connection, so that onProgress() can still notice a
        // stall.
        curl_multi_poll(multi, nullptr, 0, 200, nullptr);
    }
    // All ways out of the loop pass here, because the easy handle must leave the multi handle
    // before the caller frees it.
    curl_multi_remove_handle(multi, easy);
    return result;
}

HttpError errorOf(CURLcode result, const Transfer& t) {
    switch (result) {
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
        return HttpError::InvalidHost;
    case CURLE_COULDNT_CONNECT:
        return HttpError::ConnectionFailed;
    case CURLE_OPERATION_TIMEDOUT:
        // Past the connection, only the floor rate times out.
        return t.connected ? HttpError::TooSlow : HttpError::ConnectionFailed;
    case CURLE_WRITE_ERROR:
        // If neither flag is set, curl failed to write for a reason that did not come from
        // onBody().
        return t.tooLarge ? HttpError::TooLarge : t.sinkFailed ? HttpError::WriteFailed : HttpError::Other;
    default:
        return HttpError::Other;
    }
}

// The reply's outcome from how the transfer ended, and the closing events.
void finishReply(Transfer& t, CURLcode result, const char* errbuf) {
    HttpReply& r = t.reply;
    r.received = t.bodyBytes;
    // Must come before the abort test: a stall also ends with CURLE_ABORTED_BY_CALLBACK and would
    // be reported as Aborted.
    if (t.stalled) {
        r.error = HttpError::Stalled;
        r.errorText = "No data for " +
                      std::to_string(std::chrono::duration_cast<std::chrono::seconds>(t.stallAfter).count()) +
                      " s";
    } else if (t.abort->load() || result == CURLE_ABORTED_BY_CALLBACK) {
        r.error = HttpError::Aborted;
        r.errorText = "Operation aborted";
    } else if (result == CURLE_OK) {
        // A status of 400 or above is a complete reply, not a transfer error: a 404 gives Failed
        // and keeps any body held in memory.
        r.outcome = r.status >= 400 ? HttpOutcome::Failed : HttpOutcome::Ok;
    } else {
        // curl does not fill the error buffer for every failure; the general text for the code
        // stands in then.
        r.errorText = errbuf[0] ? errbuf : curl_easy_strerror(result);
        r.error = errorOf(result, t);
    }
    if (r.outcome == HttpOutcome::Error)
        r.body.clear(); // half a reply is no reply
    if (r.error == HttpError::InvalidHost)
        t.push({Kind::InvalidHost, 0, 0, {}});
    else if (r.error == HttpError::ConnectionFailed)
        t.push({Kind::ConnectionFailed, 0, 0, {}});
    // Disconnect is queued just for a request that had a Connect, and before the final Success or
    // Failure.
    if (t.connected)
        t.push({Kind::Disconnect, 0, 0, {}});
    t.push({r.outcome == HttpOutcome::Ok ? Kind::Success : Kind::Failure, 0, 0, {}});
    {
        // Set after the last push and under the same lock, so a thread that sees done has the
        // closing events in its batch or has already taken them.
        std::lock_guard<std::mutex> lock(t.mutex);
        t.done = true;
    }
    // Needed besides the wake in push(): the other side may have drained the last event before
    // done was set and be waiting again.
    t.wait->wake();
}

void deliver(const Event& e, HttpEvents& events) {
    switch (e.kind) {
    case Kind::Connect:
        events.onConnect();
        break;
    case Kind::ConnectionFailed:
        events.onConnectionFailed();
        break;
    case Kind::Disconnect:
        events.onDisconnect();
        break;
    case Kind::InvalidHost:
        events.onInvalidHost();
        break;
    case Kind::Status:
        events.onStatus(e.text, static_cast<int>(e.a));
        break;
    case Kind::Recvd:
        events.onPacketRecvd(e.a, e.b);
        break;
    case Kind::Sent:
        events.onPacketSent(e.a, e.b);
        break;
    case Kind::Success:
        events.onSuccess();
        break;
    case Kind::Failure:
        events.onFailure();
        break;
    }
}

} // namespace

// The library is loaded at the first request: an update from a folder never needs it.
CurlHttpClient::CurlHttpClient(TransferWait& wait) : m_wait(wait) {}

// The worker uses the multi handle, so the client must not be destroyed while get() is running.
CurlHttpClient::~CurlHttpClient() {
    if (m_multi)
        curl_multi_cleanup(static_cast<CURLM*>(m_multi));
}

// May be called from another thread or from an event handler. With no request running it does
// nothing; otherwise it returns at once, and get() ends later with the Aborted error unless the
// transfer stalled first.
void CurlHttpClient::abort() {
    if (!m_busy)
        return;
    m_abort = true;
    // Keeps the pointer from being read while get() is storing the new handle. curl_multi_wakeup()
    // is made to be called from a thread other than the polling one.
    std::lock_guard<std::mutex> lock(m_multiMutex);
    if (m_multi)
        curl_multi_wakeup(static_cast<CURLM*>(m_multi));
}

// Blocks until the request ends. Events are delivered on the calling thread, but request.sink is
// called on the worker. events may be null; the queue is still drained.
HttpReply CurlHttpClient::get(const HttpRequest& request, HttpEvents* events) {
    // The exchange tests and claims in one step, so of two simultaneous callers one gets Busy. The
    // same goes for a handler that calls get() from inside an event.
    if (m_busy.exchange(true)) {
        HttpReply busy;
        busy.error = HttpError::Busy;
        busy.errorText = "another request is running";
        return busy;
    }
    // An abort of the previous request must not end this one.
    m_abort = false;
    if (!m_multi) {
        std::call_once(g_curlInit, [] { curl_global_init(CURL_GLOBAL_DEFAULT); });
        std::lock_guard<std::mutex> lock(m_multiMutex);
        m_multi = curl_multi_init();
    }
    Transfer t;
    t.wait = &m_wait;
    t.abort = &m_abort;
    t.maxBody = request.sink ? m_maxStreamed : m_maxBody;
    t.sink = request.sink ? &request.sink : nullptr;
    t.stallAfter = std::chrono::seconds(m_stallSeconds);
    auto* multi = static_cast<CURLM*>(m_multi);

    // The worker gets copies, so a handler that calls setFloorRate() during the request affects
    // the next one.
    const long floorRate = m_floorRate, floorSeconds = m_floorSeconds;
    // t and request are captured by reference, which holds because get() does not return before
    // the join.
    std::thread worker([&t, &request, multi, floorRate, floorSeconds] {
        char errbuf[CURL_ERROR_SIZE] = {0};
        CURL* easy = newTransfer(request, t, errbuf, floorRate, floorSeconds);
        CURLcode result = perform(multi, easy, t);
        curl_easy_cleanup(easy);
        finishReply(t, result, errbuf);
    });

    // Events are delivered here, on the issuing thread, between waits.
    for (;;) {
        std::deque<Event> batch;
        bool done;
        {
            std::lock_guard<std::mutex> lock(t.mutex);
            // Swapping keeps the lock short, and handlers then run without it, so a slow one does
            // not block the curl callbacks.
            batch.swap(t.events);
            done = t.done;
        }
        if (events)
            for (const Event& e : batch)
                deliver(e, *events);
        // Tested after delivery, so the closing events reach the handler before the loop ends.
        if (done)
            break;
        m_wait.wait();
    }
    // The worker still uses t for its last wake after setting done, so t may not be emptied or
    // destroyed before this.
    worker.join();
    HttpReply reply = std::move(t.reply);
    // Released last, so a new request cannot start while this one's worker is alive.
    m_busy = false;
    return reply;
}

} // namespace snedar::update
