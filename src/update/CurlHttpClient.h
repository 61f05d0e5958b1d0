#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>

#include "update/HttpClient.h"

namespace snedar::update {

// HttpClient over libcurl: each request runs on a worker thread while the
// issuing thread waits through TransferWait and receives the events.
class CurlHttpClient : public HttpClient {
public:
    explicit CurlHttpClient(TransferWait& wait);
    ~CurlHttpClient() override;
    CurlHttpClient(const CurlHttpClient&) = delete;
    CurlHttpClient& operator=(const CurlHttpClient&) = delete;

    HttpReply get(const HttpRequest& request, HttpEvents* events) override;
    void abort() override;
    bool busy() const override { return m_busy; }

    // A reply that sends nothing for this long ends with HttpError::Stalled.
    void setStallSeconds(int seconds) { m_stallSeconds = seconds; }
    // A body larger than this ends with HttpError::TooLarge: bodies held in
    // memory (the script, the message) and bodies streamed to a sink (files).
    void setMaxBodyBytes(std::int64_t bytes) { m_maxBody = bytes; }
    void setMaxStreamedBytes(std::int64_t bytes) { m_maxStreamed = bytes; }
    std::int64_t maxStreamedBytes() const { return m_maxStreamed; }
    // A transfer slower than bytesPerSecond for seconds ends with HttpError::TooSlow.
    void setFloorRate(long bytesPerSecond, long seconds) {
        m_floorRate = bytesPerSecond;
        m_floorSeconds = seconds;
    }

private:
    TransferWait& m_wait;
    void* m_multi = nullptr; // CURLM*, kept so that abort() can wake its poll
    std::mutex m_multiMutex;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_abort{false};
    int m_stallSeconds = 30;
    std::int64_t m_maxBody = std::int64_t(64) << 20;
    std::int64_t m_maxStreamed = std::int64_t(1) << 30;
    long m_floorRate = 1024;
    long m_floorSeconds = 60;
};

} // namespace snedar::update
