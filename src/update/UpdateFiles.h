#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The small files and texts of the update.
namespace snedar::update {

// db/savable.inf, a line each (empty lines kept); nothing when it cannot be read.
[[nodiscard]] std::optional<std::vector<std::string>> loadServerList(const std::string& appFolder);

// The proxy box as typed (Windows-1251).
struct ProxyFields {
    std::string host;
    std::string port;
    bool use = false;
};

// proxy.inf: host, port, "1"/"0". False when it could not be written.
[[nodiscard]] bool writeProxyFile(const std::string& appFolder, const ProxyFields& proxy);

// The port as a whole number, or nothing.
[[nodiscard]] std::optional<int> parsePort(const std::string& text);

// base + "/snedup/" + name, with bytes outside the plain URL characters percent-encoded.
std::string updateAddress(const std::string& base, const std::string& cp1251Name);

// A size as the user reads it (UTF-8): "98 КБ", "1024 МБ", rounded up.
std::string sizeForUser(std::int64_t bytes);

// The same text with CR LF after every line, the last one too.
std::string withCrLf(std::string_view body);
// The same in place; text already laid out so is left as it is.
void toCrLf(std::string& text);

// The three web addresses the window's buttons open (db/pages.inf: news page,
// home page, maker's page), http and https only; empty where none is set.
struct UpdatePages {
    std::string news;
    std::string home;
    std::string maker;
};
UpdatePages loadUpdatePages(const std::string& appFolder);

} // namespace snedar::update
