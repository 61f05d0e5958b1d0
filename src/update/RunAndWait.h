#pragma once

#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar::update {

struct RunResult {
    bool started = false;
    int exitCode = -1;  // -1 when it did not end normally
    std::string output; // standard output, when asked for
};

// Runs program (looked up on PATH) with args in workDir, standard input empty,
// and waits for its end while the host's events run. Output is kept only when
// captureOutput is set; otherwise it is thrown away.
RunResult RunAndWait(const std::string& program, const std::vector<std::string>& args,
                     const std::string& workDir, EventPump* pump, bool captureOutput = false);

} // namespace snedar::update
