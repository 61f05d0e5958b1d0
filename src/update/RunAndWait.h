#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar::update {

struct RunResult {
    bool started = false;
    int exitCode = -1;  // -1 when it did not end normally
    std::string output; // standard output, when asked for
};

struct RunOptions {
    bool captureOutput = false; // standard output kept; otherwise thrown away
    // The largest file the program may write (RLIMIT_FSIZE); 0: no limit.
    std::int64_t fileSizeLimit = 0;
};

// Runs program (looked up on PATH) with args in workDir, standard input empty,
// and waits for its end while the host's events run.
[[nodiscard]] RunResult RunAndWait(const std::string& program, const std::vector<std::string>& args,
                                   const std::string& workDir, EventPump* pump, RunOptions options = {});

} // namespace snedar::update
