// Text of any characters through the span colouring and link hit-testing of
// the recipe views: spans are ordered, inside their line, never overlap, and
// carry the open span from line to line; a link's text is a piece of its line
// without braces.
#include "FuzzSupport.h"
#include "recipes/TextSpans.h"

using namespace snedar;
using namespace snedar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    // Bytes become code units; delimiters are plain bytes, so they come often.
    std::u16string text;
    for (std::size_t i = 0; i < size; ++i)
        text.push_back(data[i] >= 0xF0 && i + 1 < size ? static_cast<char16_t>(0x400 + data[++i])
                                                       : static_cast<char16_t>(data[i]));
    const bool links = size > 0 && (data[0] & 1);
    SpanKind open = SpanKind::None;
    std::size_t lineStart = 0;
    while (lineStart <= text.size()) {
        std::size_t end = text.find(u'\n', lineStart);
        if (end == std::u16string::npos)
            end = text.size();
        const std::u16string_view line(text.data() + lineStart, end - lineStart);
        std::vector<TextSpan> spans;
        const SpanKind before = open;
        open = scanSpans(line, open, spans, links);
        std::size_t at = 0;
        for (std::size_t k = 0; k < spans.size(); ++k) {
            const TextSpan& s = spans[k];
            FUZZ_CHECK(s.kind != SpanKind::None);
            FUZZ_CHECK(s.start >= at && s.start + s.length <= line.size());
            if (!links)
                FUZZ_CHECK(s.kind != SpanKind::Link);
            // Only the first span may continue from the line before, only the last run on.
            if (!s.opensHere)
                FUZZ_CHECK(k == 0 && s.start == 0 && s.kind == before);
            if (!s.closesHere)
                FUZZ_CHECK(k + 1 == spans.size() && s.start + s.length == line.size() && s.kind == open);
            at = s.start + s.length;
        }
        if (open != SpanKind::None && !line.empty())
            FUZZ_CHECK(!spans.empty() && !spans.back().closesHere);
        // A click is delivered only inside a link; what it gives is a piece of its span.
        for (const TextSpan& s : spans) {
            if (s.kind != SpanKind::Link)
                continue;
            for (std::size_t pos = s.start; pos < s.start + s.length; pos += 1 + s.length / 8) {
                auto link = linkTextAt(line, pos);
                if (!link)
                    continue;
                FUZZ_CHECK(link->find(u'}') == std::u16string::npos);
                FUZZ_CHECK(line.find(*link) != std::u16string_view::npos);
            }
        }
        lineStart = end + 1;
    }
    return 0;
}
