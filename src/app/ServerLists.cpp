/*
 * Reads, checks and stores the two server lists, with refusal texts converted to Windows-1251 for
 * display. An edited entry is tidied, then checked, then written with its whole list.
 * refusedUpdateServer tidies its argument itself, while refusedRatingServer judges the record as
 * given, so tidyRatingServer has to come first. The writers do not repeat those checks, except
 * that writeRatingServers stops at a password it cannot encode. Both end in writeLocked.
 */
#include "app/ServerLists.h"

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/TextFile.h"
#include "exchange/DecodeField.h"

namespace snedar::app {
namespace {

std::string t(const char* utf8) {
    return cp1251(utf8);
}

// Strips blanks and tabs only. In "  a b\t" first is 2 and the last kept index 4, so 3 characters
// remain: "a b". Text of blanks alone returns early, because substr would throw on npos.
std::string trimmed(const std::string& s) {
    const auto first = s.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

bool breaksLine(const std::string& s) {
    // The bytes are taken as unsigned: Cyrillic letters in Windows-1251 lie above 0x7F and would
    // be negative in a signed char, thus below 0x20 and refused.
    for (unsigned char c : s) {
        if (c < 0x20)
            return true;
    }
    return false;
}

// Folds ASCII capitals in s only, so lowerPrefix must already be in lower case.
bool startsWithNoCase(const std::string& s, const std::string& lowerPrefix) {
    if (s.size() < lowerPrefix.size())
        return false;
    for (std::size_t i = 0; i < lowerPrefix.size(); ++i) {
        char c = s[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != lowerPrefix[i])
            return false;
    }
    return true;
}

// A host name or address as a resolver takes it, with an optional port.
bool isHostAndPort(const std::string& s) {
    if (s.empty())
        return false;
    const auto colon = s.find(':');
    // Without a colon this is the whole text. A second colon falls into the port and fails its
    // digit test, so IPv6 addresses are refused.
    const std::string host = s.substr(0, colon);
    if (host.empty() || host.front() == '.' || host.front() == '-')
        return false;
    for (char c : host) {
        if (!((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' ||
              c == '-'))
            return false;
    }
    if (colon == std::string::npos)
        return true;
    const std::string port = s.substr(colon + 1);
    // Five digits at most keep v under 100000, so it cannot overflow; the range test at the end
    // then refuses 0 and 65536.
    if (port.empty() || port.size() > 5)
        return false;
    long v = 0;
    for (char c : port) {
        if (c < '0' || c > '9')
            return false;
        v = v * 10 + (c - '0');
    }
    return v >= 1 && v <= 65535;
}

WriteResult writeLocked(const std::string& path, const std::vector<std::string>& lines) {
    // Held until the function returns, so the replacement is finished before another holder of the
    // lock can go on.
    FileLock lock(path);
    return atomicWriteLines(path, lines);
}

} // namespace

std::vector<std::string> readUpdateServers(const std::string& appFolder) {
    std::vector<std::string> servers;
    // A file that cannot be read counts as an empty list. Lines are tested trimmed but kept as
    // they stand, blanks around them included.
    for (const auto& l : readLines(appFolder + "/db/savable.inf").value_or(std::vector<std::string>())) {
        if (!trimmed(l).empty())
            servers.push_back(l);
    }
    return servers;
}

std::string tidyUpdateServer(const std::string& address) {
    std::string s = trimmed(address);
    while (!s.empty() && s.back() == '/')
        s.pop_back();
    return s;
}

std::optional<std::string> refusedUpdateServer(const std::string& address) {
    const std::string s = tidyUpdateServer(address);
    std::string rest;
    if (startsWithNoCase(s, "http://"))
        rest = s.substr(7);
    else if (startsWithNoCase(s, "https://"))
        rest = s.substr(8);
    else
        return t("Адрес сервера обновлений начинается с http:// или https://, например http://example.org");
    // Control characters count as blanks here, so an accepted address stays on its one line of the
    // file. This runs before the host test to give the more exact message.
    for (unsigned char c : s) {
        if (c <= 0x20 || c == 0x7F)
            return t("В адресе сервера не может быть пробелов");
        if (c == '#' || c == '?')
            return t("Адрес сервера — это папка веб-сервера, без «?» и «#»");
    }
    // Only the part before the first slash is tested: "host:8080/dir" gives "host:8080". Without a
    // slash, find returns npos and the whole rest is taken.
    if (!isHostAndPort(rest.substr(0, rest.find('/'))))
        return t("В адресе нет имени сервера, или оно записано неверно (латинские буквы, цифры, точки, "
                 "дефисы и, через двоеточие, порт)");
    return std::nullopt;
}

WriteResult writeUpdateServers(const std::string& appFolder, const std::vector<std::string>& servers) {
    return writeLocked(appFolder + "/db/savable.inf", servers);
}

std::vector<RatingServer> readRatingServers(const std::string& appFolder) {
    ServerList list = LoadSlist(appFolder);
    std::vector<RatingServer> servers;
    for (auto& r : list.rows) {
        // A row is dropped only when all five fields are empty; one holding just a password stays.
        if (!(r.name.empty() && r.country.empty() && r.comment.empty() && r.user.empty() &&
              r.password.empty()))
            servers.push_back(std::move(r));
    }
    return servers;
}

// The password is left untouched, as blanks at its ends may belong to it.
RatingServer tidyRatingServer(RatingServer s) {
    s.name = trimmed(s.name);
    s.country = trimmed(s.country);
    s.comment = trimmed(s.comment);
    s.user = trimmed(s.user);
    return s;
}

std::optional<std::string> refusedRatingServer(const RatingServer& s) {
    if (!isHostAndPort(s.name) || !isSafeFileName(s.name))
        return t("Имя сервера — это имя FTP-сервера или его адрес, при другом порте — через двоеточие "
                 "(ftp.example.org или 192.168.1.5:2121), латинскими буквами");
    // The name needs no such test, since isHostAndPort admits no control characters.
    if (breaksLine(s.country) || breaksLine(s.comment) || breaksLine(s.user) || breaksLine(s.password))
        return t("Поля не могут содержать переводов строки и табуляций");
    if (s.user.empty())
        return t("Укажите имя пользователя FTP (для открытого сервера — anonymous)");
    if (!EncodeField(s.password))
        return t("В пароле есть знаки, которые список серверов не хранит: используйте латинские буквы, "
                 "цифры и знаки препинания");
    return std::nullopt;
}

WriteResult writeRatingServers(const std::string& appFolder, const std::vector<RatingServer>& servers) {
    std::vector<std::string> lines;
    for (const auto& s : servers) {
        auto password = EncodeField(s.password);
        if (!password)
            return {false, "пароль содержит знаки, которые не сохранить в списке серверов"};
        // Each server takes five lines in this order, and an empty field still takes its line, or
        // the later fields would shift. The file is written only after every password has been
        // encoded, so a failure leaves the old list in place.
        lines.insert(lines.end(), {s.name, s.country, s.comment, s.user, *password});
    }
    return writeLocked(serverListPath(appFolder), lines);
}

} // namespace snedar::app
