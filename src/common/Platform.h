#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// The seams through which core code reaches the platform. Texts handed across
// them are Windows-1251 (as everything in the core) unless a parameter says UTF-8.
namespace snedar {

class MessageSeam {
public:
    virtual ~MessageSeam() = default;
    // A modal box with an OK button. An empty caption means the application title.
    virtual void showMessage(const std::string& text, const std::string& caption) = 0;
};

class ConfirmSeam {
public:
    virtual ~ConfirmSeam() = default;
    // OK/Cancel; true for OK.
    virtual bool confirm(const std::string& text, const std::string& caption) = 0;
};

class InputSeam {
public:
    virtual ~InputSeam() = default;
    // An input box; nothing when the user cancels.
    virtual std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& initial) = 0;
};

class ShellSeam {
public:
    virtual ~ShellSeam() = default;
    // Opens a file path or an address (UTF-8) with the desktop's default handler.
    virtual void openDocument(const std::string& utf8Target) = 0;
};

class RegistrySeam {
public:
    virtual ~RegistrySeam() = default;
    // key such as "initial/startdir"; value UTF-8.
    virtual void setValue(const std::string& key, const std::string& utf8Value) = 0;
};

class EventPump {
public:
    virtual ~EventPump() = default;
    // Lets pending window messages run; cheap to call often.
    virtual void processEvents() = 0;
};

class ClockSeam {
public:
    virtual ~ClockSeam() = default;
    virtual std::uint64_t tickMs() = 0;
    // Milliseconds of the time of day, for seeding.
    virtual std::uint64_t timeOfDayMs() = 0;
};

class RandomSeam {
public:
    virtual ~RandomSeam() = default;
    virtual void randomize(std::uint64_t seed) = 0;
    // 0 <= result < range (0 when range <= 0).
    virtual int random(int range) = 0;
};

class ProcessSeam {
public:
    virtual ~ProcessSeam() = default;
    // Runs program with args in workDir and waits, pumping events; the exit code, or -1.
    virtual int runAndWait(const std::string& program, const std::vector<std::string>& args,
                           const std::string& workDir) = 0;
    // Starts program anew, detached.
    [[nodiscard]] virtual bool startDetached(const std::string& program,
                                             const std::vector<std::string>& args) = 0;
};

// Everything a core operation may need, passed in; any pointer may be null
// where an operation does not use it.
struct Platform {
    MessageSeam* messages = nullptr;
    ConfirmSeam* confirm = nullptr;
    InputSeam* input = nullptr;
    ShellSeam* shell = nullptr;
    RegistrySeam* registry = nullptr;
    EventPump* pump = nullptr;
    ClockSeam* clock = nullptr;
    RandomSeam* random = nullptr;
    ProcessSeam* process = nullptr;

    void message(const std::string& text, const std::string& caption = {}) const {
        if (messages)
            messages->showMessage(text, caption);
    }
    void pumpEvents() const {
        if (pump)
            pump->processEvents();
    }
};

} // namespace snedar
