/*
 * Plays the outside world for a test, with scripted answers going in and a record of calls coming
 * out. Answers wait in queues and are used up from the front, with a fixed fallback once a queue
 * is empty. Time and random numbers come from the test too, so runs repeat exactly.
 */
#include "support/FakePlatform.h"

#include "common/Cp1251.h"

namespace snedar::test {

// The returned Platform and its copies point back at this object, which must outlive them.
Platform FakePlatform::platform() {
    Platform p;
    p.messages = this;
    p.confirm = this;
    p.input = this;
    p.shell = this;
    p.registry = this;
    p.pump = this;
    p.clock = this;
    p.random = this;
    p.process = this;
    return p;
}

std::vector<std::string> FakePlatform::messageTexts() const {
    std::vector<std::string> out;
    for (const auto& m : messages)
        out.push_back(toUtf8(m.text));
    return out;
}

void FakePlatform::showMessage(const std::string& text, const std::string& caption) {
    messages.push_back({text, caption});
}

bool FakePlatform::confirm(const std::string& text, const std::string& caption) {
    messages.push_back({text, caption});
    // With nothing queued the answer is yes, whereas inputBox then returns no value.
    if (confirmAnswers.empty())
        return true;
    bool a = confirmAnswers.front();
    confirmAnswers.pop_front();
    return a;
}

std::optional<std::string> FakePlatform::inputBox(const std::string&, const std::string&,
                                                  const std::string&) {
    if (inputAnswers.empty())
        return std::nullopt;
    auto a = inputAnswers.front();
    inputAnswers.pop_front();
    return a;
}

void FakePlatform::openDocument(const std::string& utf8Target) {
    opened.push_back(utf8Target);
}

void FakePlatform::setValue(const std::string& key, const std::string& utf8Value) {
    registry.emplace_back(key, utf8Value);
}

void FakePlatform::processEvents() {
    ++pumped;
}

std::uint64_t FakePlatform::tickMs() {
    // Steps before returning: with now at 100 and tickStep at 50, two calls give 150 and 200.
    now += tickStep;
    return now;
}

std::uint64_t FakePlatform::timeOfDayMs() {
    return 12345;
}

void FakePlatform::randomize(std::uint64_t) {}

int FakePlatform::random(int range) {
    // A range of zero or less returns before the modulo and leaves the queue untouched. Otherwise
    // a queued 7 with range 5 gives 2.
    if (randomAnswers.empty() || range <= 0)
        return 0;
    int a = randomAnswers.front();
    randomAnswers.pop_front();
    return a % range;
}

int FakePlatform::runAndWait(const std::string& program, const std::vector<std::string>& args,
                             const std::string& workDir) {
    std::vector<std::string> call{program, workDir};
    call.insert(call.end(), args.begin(), args.end());
    runs.push_back(call);
    return runExitCode;
}

bool FakePlatform::startDetached(const std::string& program, const std::vector<std::string>& args) {
    // The marker fills the slot where runAndWait puts the working folder, so arguments start at
    // index 2 in both. The call is recorded even when the start is set to fail.
    std::vector<std::string> call{program, "<detached>"};
    call.insert(call.end(), args.begin(), args.end());
    runs.push_back(call);
    return !detachedStartFails;
}

} // namespace snedar::test
