/*
 * Builds a file in a temporary one and renames it over the target at commit. Bytes pass through
 * write, which lays out text, and put, which gathers them in a buffer before they reach the
 * descriptor. m_length counts buffered bytes as well, so it serves as the file offset for
 * startPart and dropPart. open must succeed first; the other steps return false without a
 * descriptor, and again after commit has closed it.
 */
#include "update/StreamedFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstring>

#include "common/AtomicWrite.h"

namespace snedar::update {
namespace {

constexpr std::size_t kBuffer = 1 << 16;

} // namespace

StreamedFile::StreamedFile(std::string target, bool asText) : m_target(std::move(target)), m_text(asText) {}

StreamedFile::~StreamedFile() {
    if (m_fd >= 0)
        ::close(m_fd);
    if (!m_temp.empty() && !m_committed)
        ::unlink(m_temp.c_str());
}

bool StreamedFile::open() {
    mode_t mode = 0644;
    struct stat st {};
    // lstat looks at the link itself: a target that is a link skips these checks, keeps mode 0644,
    // and is replaced by the rename instead of followed.
    if (::lstat(m_target.c_str(), &st) == 0 && !S_ISLNK(st.st_mode)) {
        if (!S_ISREG(st.st_mode) || (st.st_mode & 0222) == 0 || ::access(m_target.c_str(), W_OK) != 0)
            return false;
        mode = st.st_mode & 07777;
    }
    m_fd = createTempBeside(m_target, mode, m_temp);
    if (m_fd < 0) {
        m_temp.clear();
        return false;
    }
    m_buffer.reserve(kBuffer);
    return ::fchmod(m_fd, mode) == 0;
}

bool StreamedFile::flush() {
    if (m_buffer.empty())
        return true;
    bool ok = writeAllBytes(m_fd, std::string_view(m_buffer.data(), m_buffer.size()));
    m_buffer.clear();
    return ok;
}

bool StreamedFile::put(const char* data, std::size_t size) {
    m_length += size;
    // Flushing first keeps the bytes in order: a piece of kBuffer or more, which bypasses the
    // buffer, finds it empty here.
    if (m_buffer.size() + size > kBuffer && !flush())
        return false;
    if (size >= kBuffer)
        return writeAllBytes(m_fd, std::string_view(data, size));
    m_buffer.append(data, size);
    return true;
}

bool StreamedFile::write(const char* data, std::size_t size) {
    if (m_fd < 0)
        return false;
    m_received += size;
    if (!m_text)
        return put(data, size);
    // Runs of plain bytes go as they are; each line end becomes CR LF.
    std::size_t start = 0;
    for (std::size_t i = 0; i < size; ++i) {
        const char c = data[i];
        if (c != '\r' && c != '\n') {
            m_afterCr = false;
            continue;
        }
        if (i > start && !put(data + start, i - start))
            return false;
        start = i + 1;
        // m_afterCr lasts between calls, so a CR LF split over two pieces stays one line end:
        // "a\r" then "\nb" gives "a\r\nb".
        if (c == '\n' && m_afterCr) {
            m_afterCr = false; // the LF of a CR LF already written
            continue;
        }
        m_afterCr = c == '\r';
        if (!put("\r\n", 2))
            return false;
        m_lineOpen = false;
    }
    if (size > start) {
        if (!put(data + start, size - start))
            return false;
        m_lineOpen = true;
    }
    return true;
}

bool StreamedFile::copyFrom(const std::string& path) {
    // The copy goes straight to the descriptor, so what is still buffered has to be written before
    // it.
    if (m_fd < 0 || !flush())
        return false;
    int in = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    char buf[kBuffer];
    char last = '\n';
    bool any = false;
    for (;;) {
        const long n = readSome(in, buf, sizeof buf);
        if (n == 0)
            break;
        if (n < 0 || !writeAllBytes(m_fd, std::string_view(buf, static_cast<std::size_t>(n)))) {
            ::close(in);
            return false;
        }
        m_length += static_cast<std::uint64_t>(n);
        last = buf[n - 1];
        any = true;
    }
    ::close(in);
    // A lone CR at the end counts as a line end too, and an LF that starts the next write is then
    // a line end of its own.
    m_lineOpen = any && last != '\n' && last != '\r';
    m_afterCr = false;
    return true;
}

bool StreamedFile::endLine() {
    if (!m_lineOpen)
        return true;
    m_lineOpen = false;
    return put("\r\n", 2);
}

bool StreamedFile::startPart() {
    if (m_fd < 0 || !endLine())
        return false;
    // Taken after endLine, so dropPart keeps the CR LF that closed the part before.
    m_partStart = m_length;
    m_received = 0;
    return true;
}

bool StreamedFile::dropPart() {
    if (m_fd < 0 || !flush())
        return false;
    m_length = m_partStart;
    m_lineOpen = false;
    m_afterCr = false;
    // ftruncate does not move the file offset; without lseek the next write would leave a gap of
    // zero bytes.
    return ::ftruncate(m_fd, static_cast<off_t>(m_length)) == 0 &&
           ::lseek(m_fd, static_cast<off_t>(m_length), SEEK_SET) >= 0;
}

bool StreamedFile::commit() {
    // fsync comes before the rename so that the target's name does not reach the disk ahead of its
    // contents.
    if (m_fd < 0 || (m_text && !endLine()) || !flush() || ::fsync(m_fd) != 0)
        return false;
    int fd = m_fd;
    m_fd = -1;
    if (::close(fd) != 0 || ::rename(m_temp.c_str(), m_target.c_str()) != 0)
        return false;
    m_committed = true;
    // Syncing the folder makes the rename itself last through a crash. Its result is not checked,
    // as the target has already been replaced.
    int dfd = ::open(folderOf(m_target).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

} // namespace snedar::update
