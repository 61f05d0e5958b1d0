#pragma once

#include <cstdint>
#include <string>

namespace snedar::update {

// A file written piece by piece, as a download arrives, under a temporary name
// beside its target (created exclusively, never through a link) and renamed
// over the target only when complete and flushed: memory stays flat whatever
// the size, and a failure or a crash leaves the old file as it was. Text is
// laid out with CR LF after every line as it goes (CR, LF and CR LF end a line).
class StreamedFile {
public:
    StreamedFile(std::string target, bool asText);
    ~StreamedFile(); // removes the temporary file unless committed
    StreamedFile(const StreamedFile&) = delete;
    StreamedFile& operator=(const StreamedFile&) = delete;

    // False when the temporary file cannot be made, or the target is not a
    // regular writable file.
    [[nodiscard]] bool open();
    [[nodiscard]] bool write(const char* data, std::size_t size);
    // The bytes of another file, as they stand (the old part of a file appended to).
    [[nodiscard]] bool copyFrom(const std::string& path);
    // Ends an unended last line, so that what follows starts a line of its own.
    [[nodiscard]] bool endLine();
    // Bytes handed to write() since open or the last startPart.
    std::uint64_t received() const { return m_received; }
    // Several pieces in one file (the catalog lines of many commands): each
    // starts on a line of its own and counts its bytes from zero, and
    // dropPart takes the one begun last out again.
    [[nodiscard]] bool startPart();
    [[nodiscard]] bool dropPart();
    [[nodiscard]] bool commit();
    // Everything written so far is in the temporary file (to be read from there).
    [[nodiscard]] bool flushed() { return m_fd >= 0 && flush(); }
    const std::string& temporaryPath() const { return m_temp; }

private:
    [[nodiscard]] bool flush();
    [[nodiscard]] bool put(const char* data, std::size_t size);

    std::string m_target;
    std::string m_temp;
    bool m_text;
    int m_fd = -1;
    bool m_committed = false;
    bool m_afterCr = false;  // the last byte written was a CR (its LF may follow)
    bool m_lineOpen = false; // bytes since the last line end
    std::uint64_t m_received = 0;
    std::uint64_t m_length = 0; // bytes laid out, buffered ones too
    std::uint64_t m_partStart = 0;
    std::string m_buffer;
};

} // namespace snedar::update
