#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace snedar {

struct WriteResult {
    bool ok = false;
    std::string error; // what failed, for the developer; the user sees the caller's message
};

// Replaces path with the given lines (CR LF after each) so that a crash at any
// moment leaves either the old or the new file: the lines go to a temporary
// file of its own, created afresh in the same folder (never through a symbolic
// link), are flushed to disk, and the temporary file is renamed over the old
// one. On failure the old file stays. Every write makes its own temporary
// name, so two writers never share one.
[[nodiscard]] WriteResult atomicWriteLines(const std::string& path, const std::vector<std::string>& lines);

// The same for content already laid out as bytes.
[[nodiscard]] WriteResult atomicWriteBytes(const std::string& path, const std::string& bytes);

// The same for content too large to lay out at once: write puts it into the
// temporary file's descriptor and says whether it could.
[[nodiscard]] WriteResult atomicWriteWith(const std::string& path, const std::function<bool(int fd)>& write);
// Writes all of bytes to fd, going on after short writes; false on an error.
[[nodiscard]] bool writeAllBytes(int fd, std::string_view bytes);
// read(2) that goes on after a signal: the bytes read, 0 at the end, -1 on an error.
[[nodiscard]] long readSome(int fd, char* buffer, std::size_t size);

// The folder of path: "." for a bare name, "/" for a file at the root.
std::string folderOf(const std::string& path);

// The lock file that serialises the changes of path: path + ".lock".
std::string lockFilePath(const std::string& path);

// An advisory lock (flock) on the lock file beside path, held while the object
// lives: every read-modify-write of a shared file takes it first, so two
// processes (the program and snedar-cli, two windows) queue instead of one
// losing the other's change. Waits for the lock. When the lock file cannot be
// made (a read-only folder) the object holds nothing; the write that follows
// fails on its own and reports it.
class FileLock {
public:
    explicit FileLock(const std::string& path);
    ~FileLock();
    FileLock(const FileLock&) = delete;
    FileLock& operator=(const FileLock&) = delete;

    bool held() const { return m_fd >= 0; }

private:
    int m_fd = -1;
};

// A temporary file for a later rename over target: created exclusively beside
// target, not following links, with the given mode. Returns the open
// descriptor (or -1 with errno set) and stores its path in tempOut.
int createTempBeside(const std::string& target, unsigned mode, std::string& tempOut);

// Removes the temporary files that writes killed before their rename left in
// folder: those of the file name, or every one when name is empty. Only for
// folders where the caller's lock keeps out every other writer meanwhile.
void removeStaleTemps(const std::string& folder, const std::string& name = {});

} // namespace snedar
