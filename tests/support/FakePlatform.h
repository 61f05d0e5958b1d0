#pragma once

#include <deque>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar::test {

// Recorders for the platform seams: every message shown and every address opened.
class FakePlatform : public MessageSeam,
                     public ConfirmSeam,
                     public InputSeam,
                     public ShellSeam,
                     public RegistrySeam,
                     public EventPump,
                     public ClockSeam,
                     public RandomSeam,
                     public ProcessSeam {
public:
    struct Shown {
        std::string text;    // Windows-1251
        std::string caption; // Windows-1251
    };
    std::vector<Shown> messages;
    std::vector<std::string> opened; // UTF-8
    std::vector<std::pair<std::string, std::string>> registry;
    std::deque<bool> confirmAnswers;                     // empty: OK
    std::deque<std::optional<std::string>> inputAnswers; // empty: cancel
    int pumped = 0;
    std::uint64_t now = 0;
    std::uint64_t tickStep = 1;    // each tickMs() call advances the clock by this
    std::deque<int> randomAnswers; // empty: 0
    std::vector<std::vector<std::string>> runs;
    int runExitCode = 0;
    bool detachedStartFails = false; // startDetached reports the program could not start

    Platform platform();
    // Message texts converted to UTF-8, for readable assertions.
    std::vector<std::string> messageTexts() const;

    void showMessage(const std::string& text, const std::string& caption) override;
    bool confirm(const std::string& text, const std::string& caption) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
    void openDocument(const std::string& utf8Target) override;
    void setValue(const std::string& key, const std::string& utf8Value) override;
    void processEvents() override;
    std::uint64_t tickMs() override;
    std::uint64_t timeOfDayMs() override;
    void randomize(std::uint64_t seed) override;
    int random(int range) override;
    int runAndWait(const std::string& program, const std::vector<std::string>& args,
                   const std::string& workDir) override;
    bool startDetached(const std::string& program, const std::vector<std::string>& args) override;
};

} // namespace snedar::test
