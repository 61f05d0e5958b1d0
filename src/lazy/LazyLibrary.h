#pragma once

namespace snedar::lazy {

// A system library opened on its first use rather than at program start, so
// that a command or window that never needs it does not pay for loading it
// and everything behind it.
class LazyLibrary {
public:
    explicit LazyLibrary(const char* soname) : m_soname(soname) {}
    LazyLibrary(const LazyLibrary&) = delete;
    LazyLibrary& operator=(const LazyLibrary&) = delete;

    // The address of a function of the library, or nullptr when the library
    // or the name is missing (told once on stderr).
    void* symbol(const char* name);
    // For a call that cannot report a failure: ends the program when the
    // library is missing, which only a broken installation brings about.
    void* required(const char* name);

private:
    void* handle();

    const char* m_soname;
    void* m_handle = nullptr;
    bool m_tried = false;
};

} // namespace snedar::lazy

// One forwarding function: the first call looks the real one up.
#define SNEDAR_LAZY_CALL(library, name, failure, ...)                                                        \
    static const auto real = reinterpret_cast<decltype(&name)>(library.symbol(#name));                       \
    if (!real)                                                                                               \
        return failure;                                                                                      \
    return real(__VA_ARGS__)

#define SNEDAR_LAZY_CALL_REQUIRED(library, name, ...)                                                        \
    static const auto real = reinterpret_cast<decltype(&name)>(library.required(#name));                     \
    return real(__VA_ARGS__)
