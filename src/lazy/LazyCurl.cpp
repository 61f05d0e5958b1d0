// libcurl's functions as the update and the exchange call them, loaded with
// their first call: the commands and windows that never go on the network do
// not load libcurl and the TLS, Kerberos and LDAP libraries behind it.
#define CURL_DISABLE_TYPECHECK
#include <cstdarg>
#include <curl/curl.h>

#include "lazy/LazyLibrary.h"

namespace {
snedar::lazy::LazyLibrary curl("libcurl.so.4");
} // namespace

extern "C" {

// The calls that come first report a missing library as their own failure.
CURLcode curl_global_init(long flags) {
    SNEDAR_LAZY_CALL(curl, curl_global_init, CURLE_FAILED_INIT, flags);
}
CURL* curl_easy_init(void) {
    SNEDAR_LAZY_CALL(curl, curl_easy_init, nullptr);
}
CURLM* curl_multi_init(void) {
    SNEDAR_LAZY_CALL(curl, curl_multi_init, nullptr);
}
struct curl_slist* curl_slist_append(struct curl_slist* list, const char* data) {
    SNEDAR_LAZY_CALL(curl, curl_slist_append, nullptr, list, data);
}
const char* curl_easy_strerror(CURLcode code) {
    SNEDAR_LAZY_CALL(curl, curl_easy_strerror, "libcurl.so.4 ?", code);
}

void curl_global_cleanup(void) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_global_cleanup);
}
void curl_slist_free_all(struct curl_slist* list) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_slist_free_all, list);
}
void curl_free(void* p) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_free, p);
}
char* curl_easy_escape(CURL* handle, const char* text, int length) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_easy_escape, handle, text, length);
}
CURLcode curl_easy_perform(CURL* handle) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_easy_perform, handle);
}
void curl_easy_cleanup(CURL* handle) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_easy_cleanup, handle);
}

// The value's type follows from the option's number, as libcurl reads it.
CURLcode curl_easy_setopt(CURL* handle, CURLoption option, ...) {
    static const auto real = reinterpret_cast<decltype(&curl_easy_setopt)>(curl.required("curl_easy_setopt"));
    va_list ap;
    va_start(ap, option);
    CURLcode r;
    if (option < CURLOPTTYPE_OBJECTPOINT)
        r = real(handle, option, va_arg(ap, long));
    else if (option < CURLOPTTYPE_OFF_T)
        r = real(handle, option, va_arg(ap, void*)); // a pointer to data or to a function
    else if (option < CURLOPTTYPE_BLOB)
        r = real(handle, option, va_arg(ap, curl_off_t));
    else
        r = real(handle, option, va_arg(ap, void*));
    va_end(ap);
    return r;
}

// Every information item is written through a pointer.
CURLcode curl_easy_getinfo(CURL* handle, CURLINFO info, ...) {
    static const auto real =
        reinterpret_cast<decltype(&curl_easy_getinfo)>(curl.required("curl_easy_getinfo"));
    va_list ap;
    va_start(ap, info);
    const CURLcode r = real(handle, info, va_arg(ap, void*));
    va_end(ap);
    return r;
}

CURLMcode curl_multi_add_handle(CURLM* multi, CURL* handle) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_multi_add_handle, multi, handle);
}
CURLMcode curl_multi_remove_handle(CURLM* multi, CURL* handle) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_multi_remove_handle, multi, handle);
}
CURLMcode curl_multi_poll(CURLM* multi, struct curl_waitfd extra[], unsigned int count, int timeoutMs,
                          int* ready) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_multi_poll, multi, extra, count, timeoutMs, ready);
}
CURLMcode curl_multi_wakeup(CURLM* multi) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_multi_wakeup, multi);
}
CURLMcode curl_multi_perform(CURLM* multi, int* running) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_multi_perform, multi, running);
}
CURLMcode curl_multi_cleanup(CURLM* multi) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_multi_cleanup, multi);
}
CURLMsg* curl_multi_info_read(CURLM* multi, int* queued) {
    SNEDAR_LAZY_CALL_REQUIRED(curl, curl_multi_info_read, multi, queued);
}

} // extern "C"
