/*
 * Copies a file and expands it on the way when it begins with the SZDD magic. ExpandFile reads the
 * source whole, passes it through expandSzdd if isSzdd recognises it, and hands the finished bytes
 * to atomicWriteBytes last. libmspack works on memory here: expandSzdd gives it a callback table
 * and two MemFile descriptors that stay on its stack for the whole call. The 64 MiB cap applies
 * separately to the source and to the expanded content.
 */
#include "exchange/Szdd.h"

#include <cstdarg>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <sstream>

#include <mspack.h>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"

namespace snedar {
namespace {

constexpr char kMagic[8] = {'S', 'Z', 'D', 'D', '\x88', '\xF0', '\x27', '\x33'};
constexpr std::size_t kMaxCopy = 64u << 20;

// libmspack reads and writes through an mspack_system; this one works on
// memory, so nothing half-expanded ever reaches the disk. The "file names"
// handed to the library are the addresses of these descriptors.
struct MemFile {
    // Exactly one of in and out is set, which makes the descriptor a source or a destination.
    // Neither string is owned, so both must outlive the library calls.
    const std::string* in = nullptr;
    std::string* out = nullptr;
    std::size_t limit = 0;
    std::size_t pos = 0;
    bool overflow = false;
};

mspack_file* memOpen(mspack_system*, const char* name, int mode) {
    auto* f = reinterpret_cast<MemFile*>(const_cast<char*>(name));
    // Read mode needs a descriptor with an input string and every other mode one without; a
    // mismatch fails the open.
    if ((mode == MSPACK_SYS_OPEN_READ) != (f->in != nullptr))
        return nullptr;
    f->pos = 0;
    return reinterpret_cast<mspack_file*>(f);
}
void memClose(mspack_file*) {}
int memRead(mspack_file* file, void* buffer, int bytes) {
    auto* f = reinterpret_cast<MemFile*>(file);
    if (!f->in || bytes < 0)
        return -1;
    // memSeek refuses targets past the end, so pos never exceeds the size and the subtraction
    // cannot wrap. With 10 bytes and pos at 8, a request for 6 yields 2 and the next yields 0, the
    // end of the data.
    const std::size_t n = std::min<std::size_t>(bytes, f->in->size() - f->pos);
    std::memcpy(buffer, f->in->data() + f->pos, n);
    f->pos += n;
    return static_cast<int>(n);
}
int memWrite(mspack_file* file, void* buffer, int bytes) {
    auto* f = reinterpret_cast<MemFile*>(file);
    if (!f->out || bytes < 0)
        return -1;
    // Tested before the append, so the output never grows beyond limit, though it may fill it
    // exactly.
    if (f->out->size() + bytes > f->limit) {
        f->overflow = true;
        return -1;
    }
    f->out->append(static_cast<const char*>(buffer), bytes);
    return bytes;
}
int memSeek(mspack_file* file, off_t offset, int mode) {
    auto* f = reinterpret_cast<MemFile*>(file);
    const std::size_t size = f->in ? f->in->size() : f->out->size();
    off_t base = mode == MSPACK_SYS_SEEK_START ? 0
                 : mode == MSPACK_SYS_SEEK_CUR ? off_t(f->pos)
                                               : off_t(size);
    // A target equal to the size is accepted as the end of the data. From pos 4 an offset of -5
    // gives -1, which fails and leaves pos where it was.
    const off_t to = base + offset;
    if (to < 0 || static_cast<std::size_t>(to) > size)
        return -1;
    f->pos = static_cast<std::size_t>(to);
    return 0;
}
off_t memTell(mspack_file* file) {
    return static_cast<off_t>(reinterpret_cast<MemFile*>(file)->pos);
}
void memMessage(mspack_file*, const char*, ...) {}
void* memAlloc(mspack_system*, std::size_t bytes) {
    return std::malloc(bytes);
}
void memFree(void* p) {
    std::free(p);
}
// The library passes the source first, memmove the destination, hence the swapped arguments.
void memCopy(void* src, void* dst, std::size_t bytes) {
    std::memmove(dst, src, bytes);
}

mspack_system memorySystem() {
    mspack_system s{};
    s.open = memOpen;
    s.close = memClose;
    s.read = memRead;
    s.write = memWrite;
    s.seek = memSeek;
    s.tell = memTell;
    s.message = memMessage;
    s.alloc = memAlloc;
    s.free = memFree;
    s.copy = memCopy;
    return s;
}

std::optional<std::string> readWhole(const std::string& path, std::size_t limit) {
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return std::nullopt;
    std::string data;
    char buf[65536];
    // A short last block makes read report failure although gcount still holds its bytes, so both
    // are tested.
    while (in.read(buf, sizeof buf) || in.gcount() > 0) {
        data.append(buf, static_cast<std::size_t>(in.gcount()));
        if (data.size() > limit)
            return std::nullopt;
    }
    // Reaching the end of the file sets only eof and fail; bad means a real read error, and a
    // partial content must not pass for the whole.
    if (in.bad())
        return std::nullopt;
    return data;
}

} // namespace

bool isSzdd(const std::string& bytes) {
    return bytes.size() >= sizeof kMagic && std::memcmp(bytes.data(), kMagic, sizeof kMagic) == 0;
}

std::optional<std::string> expandSzdd(const std::string& bytes, std::size_t maxBytes) {
    if (!isSzdd(bytes))
        return std::nullopt;
    mspack_system sys = memorySystem();
    msszdd_decompressor* d = mspack_create_szdd_decompressor(&sys);
    if (!d)
        return std::nullopt;
    MemFile in{&bytes, nullptr, 0};
    std::string expanded;
    MemFile out{nullptr, &expanded, maxBytes};
    std::optional<std::string> result;
    if (msszddd_header* h = d->open(d, reinterpret_cast<const char*>(&in))) {
        // The header states the length; refuse a bomb before expanding it.
        if (h->length >= 0 && static_cast<std::size_t>(h->length) <= maxBytes &&
            d->extract(d, h, reinterpret_cast<const char*>(&out)) == MSPACK_ERR_OK && !out.overflow &&
            expanded.size() == static_cast<std::size_t>(h->length))
            result = std::move(expanded);
        // The header came from this decompressor, so it is closed before the decompressor is
        // destroyed.
        d->close(d, h);
    }
    mspack_destroy_szdd_decompressor(d);
    return result;
}

ExpandResult ExpandFile(const std::string& source, const std::string& destination) {
    ExpandResult r;
    auto data = readWhole(source, kMaxCopy);
    if (!data) {
        r.error = cp1251("Не удается прочитать файл ") + fromUtf8(source).text;
        return r;
    }
    // Data carrying the magic that cannot be expanded are an error and are not copied as they
    // stand, so the destination is left untouched.
    if (isSzdd(*data)) {
        auto expanded = expandSzdd(*data, kMaxCopy);
        if (!expanded) {
            r.error = cp1251("Не удается распаковать файл ") + fromUtf8(source).text;
            return r;
        }
        data = std::move(expanded);
    }
    auto w = atomicWriteBytes(destination, *data);
    if (!w.ok) {
        r.error = cp1251("Не удается записать файл ") + fromUtf8(destination).text;
        return r;
    }
    r.ok = true;
    return r;
}

} // namespace snedar
