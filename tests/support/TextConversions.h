#pragma once

#include <string>
#include <vector>

#include "common/Cp1251.h"

namespace snedar::test {

// Tests write their texts in UTF-8; the data and the core speak Windows-1251.
inline std::vector<std::string> cp(const std::vector<std::string>& utf8Lines) {
    std::vector<std::string> out;
    out.reserve(utf8Lines.size());
    for (const auto& l : utf8Lines)
        out.push_back(snedar::cp1251(l));
    return out;
}

inline std::vector<std::string> utf8(const std::vector<std::string>& cp1251Lines) {
    std::vector<std::string> out;
    out.reserve(cp1251Lines.size());
    for (const auto& l : cp1251Lines)
        out.push_back(snedar::toUtf8(l));
    return out;
}

} // namespace snedar::test
