#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snedar {

// Every line of a text file, or nothing when it cannot be opened or read.
[[nodiscard]] std::optional<std::vector<std::string>> readLines(const std::string& path);

// Writes the lines, CR LF after each: atomicWriteLines without its report.
[[nodiscard]] bool writeLines(const std::string& path, const std::vector<std::string>& lines);

// Whether the file holds exactly these lines, each ended by CR LF: a rewrite
// with them would change nothing.
bool fileHoldsLines(const std::string& path, const std::vector<std::string>& lines);

// Lines of bytes already read: CR LF, LF or CR ends a line; a final line end
// adds no empty line.
std::vector<std::string> splitLines(std::string_view bytes);
// The lines with CR LF after each, the last one too.
std::string joinLines(const std::vector<std::string>& lines);
// Without the spaces and tabs at either end.
std::string_view trimBlanks(std::string_view s);

// dd.MM.yyyy, the Russian short date the data files hold, of a local time.
std::string shortDate(std::time_t when);
std::string shortDate(int day, int month, int year);

bool fileExists(const std::string& path);
bool canOpenForReading(const std::string& path);

} // namespace snedar
