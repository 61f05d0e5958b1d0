/*
 * Opens a shared library at the first request for a symbol and hands out function addresses from
 * it; required turns a failed lookup into an abort.
 */
#include "lazy/LazyLibrary.h"

#include <cstdio>
#include <cstdlib>
#include <dlfcn.h>
#include <mutex>

namespace snedar::lazy {
namespace {
std::mutex& openMutex() {
    static std::mutex m;
    return m;
}
} // namespace

void* LazyLibrary::handle() {
    // The curl worker thread and the window thread may both make a first call.
    const std::lock_guard<std::mutex> lock(openMutex());
    // m_tried is set whatever dlopen returns, so a failed load is neither repeated nor reported
    // again, and later calls get the same null handle.
    if (!m_tried) {
        m_tried = true;
        m_handle = ::dlopen(m_soname, RTLD_NOW | RTLD_LOCAL);
        if (!m_handle)
            std::fprintf(stderr, "snedar: %s\n", ::dlerror());
    }
    return m_handle;
}

void* LazyLibrary::symbol(const char* name) {
    void* h = handle();
    if (!h)
        return nullptr;
    void* f = ::dlsym(h, name);
    if (!f)
        std::fprintf(stderr, "snedar: %s: %s\n", m_soname, ::dlerror());
    return f;
}

void* LazyLibrary::required(const char* name) {
    void* f = symbol(name);
    if (!f)
        std::abort();
    return f;
}

} // namespace snedar::lazy
