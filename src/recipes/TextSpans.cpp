/*
 * Splits a line into delimited spans for colouring and extracts the text of a clicked link. The
 * scanner keeps no state of its own: the caller feeds lines in order and passes the kind returned
 * for one line into the call for the next, which is how a span runs over line ends.
 */
#include "recipes/TextSpans.h"

namespace snedar {
namespace {

char16_t closerOf(SpanKind kind) {
    switch (kind) {
    case SpanKind::Angle:
        return u'>';
    case SpanKind::Paren:
        return u')';
    case SpanKind::Quote:
        return u'"';
    case SpanKind::Link:
        return u'}';
    case SpanKind::None:
        break;
    }
    return 0;
}

SpanKind openedBy(char16_t c) {
    switch (c) {
    case u'<':
        return SpanKind::Angle;
    case u'(':
        return SpanKind::Paren;
    case u'"':
        return SpanKind::Quote;
    case u'{':
        return SpanKind::Link;
    default:
        return SpanKind::None;
    }
}

} // namespace

// Appends to spans without clearing it. In "a (b) c" the parenthesis opens at 2 and closes at 4,
// which gives start 2 and length 3.
SpanKind scanSpans(std::u16string_view line, SpanKind open, std::vector<TextSpan>& spans, bool links) {
    std::size_t i = 0;
    std::size_t start = 0;
    bool opensHere = false;
    while (i < line.size()) {
        if (open == SpanKind::None) {
            open = openedBy(line[i]);
            if (open == SpanKind::Link && !links)
                open = SpanKind::None;
            if (open != SpanKind::None) {
                start = i;
                opensHere = true;
            }
            ++i;
            continue;
        }
        // The search begins after the opener, so a quote does not close itself. For a span carried
        // in from the line before, start is still 0 and opensHere false.
        const auto close = line.find(closerOf(open), i);
        if (close == std::u16string_view::npos) {
            i = line.size();
            break;
        }
        spans.push_back({start, close + 1 - start, open, opensHere, true});
        open = SpanKind::None;
        i = close + 1;
    }
    // An empty line inside an open span adds nothing to spans, yet the kind is still returned and
    // carried on.
    if (open != SpanKind::None && start < line.size())
        spans.push_back({start, line.size() - start, open, opensHere, false});
    return open;
}

std::optional<std::u16string> linkTextAt(std::u16string_view line, std::size_t pos) {
    if (pos >= line.size())
        return std::nullopt;
    // Both searches include pos itself, so the braces count as part of the link: in "x {ab} y"
    // positions 2 to 5 give "ab".
    const auto open = line.rfind(u'{', pos);
    const auto close = line.find(u'}', pos);
    if (open == std::u16string_view::npos || close == std::u16string_view::npos)
        return std::nullopt;
    return std::u16string(line.substr(open + 1, close - open - 1));
}

} // namespace snedar
