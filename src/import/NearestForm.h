#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace snedar::import {

// UTF-8 into Windows-1251, carrying what the code page cannot hold over by
// its nearest form (é to e, ½ to 1/2, ﬁ to fi, combining accents dropped) and
// remembering each replacement once, so the user is told what changed.
class Cp1251Carrier {
public:
    std::string carry(std::string_view utf8);
    // The same, appended to out.
    void carryInto(std::string& out, std::string_view utf8);

    // "é → e" (UTF-8), each distinct character once, in order of first use.
    const std::vector<std::string>& replacements() const { return m_replaced; }
    // Whether the last carry dropped a character that has no form at all.
    bool dropped() const { return m_dropped; }
    void clear() {
        m_replaced.clear();
        m_seen.clear();
    }

private:
    void note(char32_t code, std::string_view form);

    std::vector<std::string> m_replaced;
    std::u32string m_seen;
    bool m_dropped = false;
};

// True when bytes are well-formed UTF-8 (ASCII included).
bool isUtf8(std::string_view bytes);

// Windows-1251 bytes as UTF-8 (for files that are not UTF-8).
std::string utf8OfCp1251(std::string_view bytes);

} // namespace snedar::import
