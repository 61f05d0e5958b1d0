#pragma once

#include <string_view>

namespace snedar {

// Compared as whole lines. The stop marker has one "@" more than the start marker.
inline constexpr std::string_view kStartMarker = "@@@@@-START-@@@@@";
inline constexpr std::string_view kListMarker = "#####-LIST-######";
inline constexpr std::string_view kStopMarker = "@@@@@-STOP-@@@@@@";

} // namespace snedar
