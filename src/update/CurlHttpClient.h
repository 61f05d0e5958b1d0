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
    // A body larger than this ends with HttpError::TooLarge.
    void setMaxBodyBytes(std::int64_t bytes) { m_maxBody = bytes; }

private:
    TransferWait& m_wait;
    void* m_multi = nullptr; // CURLM*, kept so that abort() can wake its poll
    std::mutex m_multiMutex;
    std::atomic<bool> m_busy{false};
    std::atomic<bool> m_abort{false};
    int m_stallSeconds = 30;
    std::int64_t m_maxBody = std::int64_t(1) << 30;
};

} // namespace snedar::update
