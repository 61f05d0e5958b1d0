#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snedar {

// An exchange file: score, votes and date, each line ended by CR LF. Received
// files are tiny; anything larger is not an exchange file.
inline constexpr std::size_t kMaxExchangeFile = 4096;

// A decimal integer as the files hold it (blanks around it allowed).
std::optional<std::int64_t> exchangeInteger(std::string_view text);

// A day number that orders dates (d.M.yyyy, d.M.yy also read); nothing when not a date.
std::optional<std::int64_t> parseExchangeDate(std::string_view text);

// Whether bytes received from a server may stand as an exchange file: small,
// and its first two lines, where present, integers. An SZDD file is judged by
// what it expands to.
bool isExchangeContent(const std::string& bytes);

} // namespace snedar
