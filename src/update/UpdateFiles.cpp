/*
 * Helpers for the update's small files and texts: reading the server list and the page addresses,
 * writing the proxy settings, and turning ports, addresses, line ends and sizes into the form
 * needed. The functions keep no state between calls. toCrLf scans first and calls withCrLf only
 * when a line end has to change, so text already in order is not copied.
 */
#include "update/UpdateFiles.h"

#include <cstring>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/TextFile.h"

namespace snedar::update {

std::optional<std::vector<std::string>> loadServerList(const std::string& appFolder) {
    return readLines(appFolder + "/db/savable.inf");
}

bool writeProxyFile(const std::string& appFolder, const ProxyFields& proxy) {
    return atomicWriteLines(appFolder + "/proxy.inf", {proxy.host, proxy.port, proxy.use ? "1" : "0"}).ok;
}

std::optional<int> parsePort(const std::string& text) {
    // As a whole-number conversion reads it: blanks around, a sign, decimal digits.
    std::size_t i = 0, n = text.size();
    while (i < n && text[i] == ' ')
        ++i;
    while (n > i && text[n - 1] == ' ')
        --n;
    bool neg = false;
    if (i < n && (text[i] == '+' || text[i] == '-'))
        neg = text[i++] == '-';
    // Blanks alone or a bare sign hold no number. A blank after the sign, as in "+ 80", fails at
    // the digit check below.
    if (i >= n)
        return std::nullopt;
    long long v = 0;
    for (; i < n; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        v = v * 10 + (text[i] - '0');
        // Checked at every digit, so v cannot overflow however long the text is. One more than the
        // largest int passes here because "-2147483648" is valid; without the minus it is refused
        // after the loop. The range kept is that of an int, not of port numbers.
        if (v > 2147483648LL)
            return std::nullopt;
    }
    if (neg)
        v = -v;
    if (v > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(v);
}

namespace {

void encodeInto(std::string& out, std::string_view s, bool keepSlash) {
    static const char hex[] = "0123456789ABCDEF";
    for (unsigned char c : s) {
        bool plain = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
                     c == '.' || c == '_' || c == '~';
        // With keepSlash every visible ASCII character stays, "%" included, so escapes already in
        // the base are not escaped twice. Without it "a b/c" becomes "a%20b%2Fc".
        if (plain || (keepSlash && c > 0x20 && c < 0x7F)) {
            out += static_cast<char>(c);
        } else {
            out += '%';
            out += hex[c >> 4];
            out += hex[c & 15];
        }
    }
}

} // namespace

std::string updateAddress(const std::string& base, const std::string& cp1251Name) {
    std::string out;
    encodeInto(out, base, true); // the base is an address already; only blanks and 8-bit bytes change
    out += "/snedup/";
    encodeInto(out, cp1251Name, false);
    return out;
}

namespace {

// True when every line already ends in CR LF, the last one too (the usual case).
bool hasCrLfOnly(std::string_view body) {
    if (body.empty())
        return true;
    if (body.size() < 2 || body[body.size() - 2] != '\r' || body.back() != '\n')
        return false;
    const char* p = body.data();
    const char* end = p + body.size();
    while (p < end) {
        const char* cr = static_cast<const char*>(std::memchr(p, '\r', static_cast<std::size_t>(end - p)));
        const char* lf = static_cast<const char*>(std::memchr(p, '\n', static_cast<std::size_t>(end - p)));
        if (!cr && !lf)
            return true;
        // The nearest CR and the nearest LF must be neighbours in that order; "a\nb\r\n" fails
        // since its first LF comes before any CR.
        if (!cr || !lf || lf != cr + 1)
            return false;
        p = lf + 1;
    }
    return true;
}

} // namespace

void toCrLf(std::string& text) {
    if (!hasCrLfOnly(text))
        text = withCrLf(text);
}

std::string withCrLf(std::string_view body) {
    std::string out;
    // Room for one added byte in 32 and a last CR LF: 3200 bytes reserve 3302. More line ends than
    // that only make the string grow.
    out.reserve(body.size() + body.size() / 32 + 2);
    std::size_t start = 0;
    for (std::size_t i = 0; i < body.size(); ++i) {
        if (body[i] == '\r' || body[i] == '\n') {
            out.append(body.substr(start, i - start));
            out += "\r\n";
            // The LF of a CR LF is skipped, so the pair counts once, while "\n\n" keeps its empty
            // line.
            if (body[i] == '\r' && i + 1 < body.size() && body[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < body.size()) {
        out.append(body.substr(start));
        out += "\r\n";
    }
    return out;
}

// Rounds up, so a file that is not empty never shows as 0: 1 byte gives 1 КБ, 1025 bytes give 2
// КБ, and 1048577 bytes give 2 МБ.
std::string sizeForUser(std::int64_t bytes) {
    if (bytes < (std::int64_t(1) << 20))
        return std::to_string((bytes + 1023) >> 10) + " КБ";
    return std::to_string((bytes + (1 << 20) - 1) >> 20) + " МБ";
}

UpdatePages loadUpdatePages(const std::string& appFolder) {
    UpdatePages pages;
    auto lines = readLines(appFolder + "/db/pages.inf");
    if (!lines)
        return pages;
    auto web = [](const std::string& s) {
        return s.rfind("http://", 0) == 0 || s.rfind("https://", 0) == 0 ? toUtf8(s) : std::string();
    };
    if (lines->size() > 0)
        pages.news = web((*lines)[0]);
    if (lines->size() > 1)
        pages.home = web((*lines)[1]);
    if (lines->size() > 2)
        pages.maker = web((*lines)[2]);
    return pages;
}

} // namespace snedar::update
