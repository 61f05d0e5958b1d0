#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>

// The HTTP client of the update window and what it needs of its host.
namespace snedar::update {

// What the client reports while a request runs. Called on the thread that
// issued the request, from inside get(); every method may be left as is.
class HttpEvents {
public:
    virtual ~HttpEvents() = default;
    virtual void onConnect() {}
    virtual void onConnectionFailed() {}
    virtual void onDisconnect() {}
    virtual void onInvalidHost() {}
    // The status line of a reply (ASCII), with its status number.
    virtual void onStatus(const std::string& text, int status) { (void)text, (void)status; }
    virtual void onPacketRecvd(std::int64_t received, std::int64_t total) { (void)received, (void)total; }
    virtual void onPacketSent(std::int64_t sent, std::int64_t total) { (void)sent, (void)total; }
    virtual void onSuccess() {}
    virtual void onFailure() {}
};

struct HttpProxy {
    std::string host; // empty: no proxy
    int port = 0;
};

struct HttpRequest {
    std::string url; // complete and already percent-encoded
    HttpProxy proxy;
    // When set, the body goes here piece by piece as it arrives (on the
    // transfer's own thread) instead of into HttpReply::body, so that a large
    // file never sits in memory; false stops the transfer (HttpError::WriteFailed).
    std::function<bool(const char* data, std::size_t size)> sink;
};

enum class HttpOutcome {
    Ok,     // a reply with a status below 400
    Failed, // a reply with a status of 400 or above; its body is kept
    Error,  // no complete reply: see error
};

enum class HttpError {
    None,
    InvalidHost,
    ConnectionFailed,
    Aborted,
    Stalled, // nothing arrived for the stall time
    TooSlow, // less than the floor rate for the floor time
    Busy,
    TooLarge,    // the body went past the size limit
    WriteFailed, // the sink refused the body
    Other,
};

struct HttpReply {
    HttpOutcome outcome = HttpOutcome::Error;
    HttpError error = HttpError::None;
    std::string errorText; // the client's own text, for the user
    int status = 0;
    std::string statusLine; // of the final reply, as received ("HTTP/1.1 404 Not Found")
    std::string body;       // bytes as received (none when the request had a sink)
    std::string cookie;     // value of the final reply's Set-Cookie line, empty when none
    std::int64_t received = 0;
};

// One request at a time. get() returns when the reply is complete or the
// request has ended with an error; while it waits, the host's events run.
class HttpClient {
public:
    virtual ~HttpClient() = default;
    [[nodiscard]] virtual HttpReply get(const HttpRequest& request, HttpEvents* events) = 0;
    // Ends the request in progress (from an event handler or a timer); a no-op when idle.
    virtual void abort() = 0;
    virtual bool busy() const = 0;
};

// How the issuing thread waits for a transfer running elsewhere: a window
// program runs a local event loop, a command-line tool simply sleeps.
class TransferWait {
public:
    virtual ~TransferWait() = default;
    // Returns after wake() (also one that came before the call) or a short
    // time, having let the host's pending events run.
    virtual void wait() = 0;
    // Any thread.
    virtual void wake() = 0;
};

// A repeating timer on the issuing thread (the probe's tick counter).
class TickTimer {
public:
    virtual ~TickTimer() = default;
    virtual void start(int intervalMs, std::function<void()> onTick) = 0;
    virtual void stop() = 0;
};

} // namespace snedar::update
