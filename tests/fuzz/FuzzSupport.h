#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "common/Platform.h"

// Shared by every harness: a throwaway application folder for the process,
// input splitting, a reference line splitter and a property check that stops
// the run the way a crash does.

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size);

namespace snedar::fuzz {

// The process's application folder (db/, comment/, kalory/ made), removed at exit.
const std::string& appFolder();
std::string path(const std::string& relative);
void put(const std::string& relative, std::string_view bytes);
void drop(const std::string& relative);
std::string slurp(const std::string& relative);
bool exists(const std::string& relative);
// Empties the folder again (keeps its sub-folders).
void reset();

[[noreturn]] void fail(const char* what, const char* file, int line);

// The input cut at each "\0\xFE" into at most maxParts parts (the last takes the rest).
std::vector<std::string_view> split(std::string_view data, std::size_t maxParts);
inline constexpr std::string_view kSeparator{"\0\xFE", 2};

// Lines as the readers must see them: each ends at CR LF, a lone LF or a lone CR.
std::vector<std::string> referenceLines(std::string_view bytes);
// A CR LF after every line.
std::string crlfJoin(const std::vector<std::string>& lines);

// A small deterministic choice from the bytes (for option bits).
std::uint32_t pick(std::string_view bytes);

// Seams that record and never block: messages are counted, the clock runs,
// random draws come from a fixed sequence, confirms say OK, input boxes give
// the preset answer.
class QuietPlatform : public MessageSeam,
                      public ConfirmSeam,
                      public InputSeam,
                      public ShellSeam,
                      public EventPump,
                      public ClockSeam,
                      public RandomSeam {
public:
    int messages = 0;
    std::vector<std::string> opened;
    std::string inputAnswer;
    std::uint64_t seed = 1;

    Platform platform();
    void showMessage(const std::string&, const std::string&) override { ++messages; }
    bool confirm(const std::string&, const std::string&) override { return true; }
    std::optional<std::string> inputBox(const std::string&, const std::string&, const std::string&) override {
        return inputAnswer;
    }
    void openDocument(const std::string& t) override { opened.push_back(t); }
    void processEvents() override {}
    std::uint64_t tickMs() override { return m_tick += 7; }
    std::uint64_t timeOfDayMs() override { return m_tick % 1000; }
    void randomize(std::uint64_t s) override { seed = s | 1; }
    int random(int range) override;

private:
    std::uint64_t m_tick = 0;
};

} // namespace snedar::fuzz

#define FUZZ_CHECK(cond)                                                                                     \
    do {                                                                                                     \
        if (!(cond))                                                                                         \
            ::snedar::fuzz::fail(#cond, __FILE__, __LINE__);                                                 \
    } while (0)
