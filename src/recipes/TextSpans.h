#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace snedar {

// The coloured spans of a recipe text. A span opens at its opening character
// and runs, over line ends too, to its closing one; inside a span no other
// span opens. An opening without a closing colours the rest of the text.
enum class SpanKind : int { None = 0, Angle, Paren, Quote, Link };

struct TextSpan {
    std::size_t start = 0;
    std::size_t length = 0;
    SpanKind kind = SpanKind::None;
    bool opensHere = true;  // its opening character is the first of the span
    bool closesHere = true; // its closing character is the last of the span
};

// Spans of one line given the span open at its start (None at the top of the
// text); returns the span still open at its end. Characters are UTF-16 code
// units, so positions are those of the text view; the delimiters are ASCII.
// Without links, "{" opens nothing.
SpanKind scanSpans(std::u16string_view line, SpanKind open, std::vector<TextSpan>& spans, bool links = true);

// What a click on character pos of a line delivers when it falls in a link:
// the text between the nearest "{" at or before pos and the first "}" at or
// after it on the same line, braces excluded; nothing when either is missing.
std::optional<std::u16string> linkTextAt(std::u16string_view line, std::size_t pos);

} // namespace snedar
