#pragma once

#include <optional>
#include <string>
#include <vector>

namespace snedar {

// Every line of a text file, or nothing when it cannot be opened or read.
std::optional<std::vector<std::string>> readLines(const std::string& path);

// Writes the lines, CR LF after each: atomicWriteLines without its report.
bool writeLines(const std::string& path, const std::vector<std::string>& lines);

// Whether the file holds exactly these lines, each ended by CR LF: a rewrite
// with them would change nothing.
bool fileHoldsLines(const std::string& path, const std::vector<std::string>& lines);

bool fileExists(const std::string& path);
bool canOpenForReading(const std::string& path);

} // namespace snedar
