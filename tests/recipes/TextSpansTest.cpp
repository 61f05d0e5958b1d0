/*
 * Checks how a line of text is split into coloured spans and how a position in a line is resolved
 * to the link around it. scanSpans works line by line and returns the kind still open at the end,
 * which the caller must pass in for the next line. The paint helper does that chaining and draws
 * the spans as letters, so expected values can be compared by eye.
 */
#include <gtest/gtest.h>

#include "recipes/TextSpans.h"

using namespace snedar;

namespace {

// The spans of a text drawn as one character per position: . none, a angle,
// p paren, q quote, l link; one string per line.
std::vector<std::u16string> paint(const std::vector<std::u16string>& lines) {
    std::vector<std::u16string> out;
    SpanKind open = SpanKind::None;
    for (const auto& line : lines) {
        std::vector<TextSpan> spans;
        // Span positions count from the start of the current line, and only the open kind is
        // carried over.
        open = scanSpans(line, open, spans);
        std::u16string p(line.size(), u'.');
        for (const auto& s : spans)
            for (std::size_t i = s.start; i < s.start + s.length; ++i)
                p[i] = u".apql"[static_cast<int>(s.kind)];
        out.push_back(p);
    }
    return out;
}

} // namespace

TEST(TextSpans, EachKindWithItsDelimiters) {
    // The delimiters belong to the span: "<b>" paints three letters, not one.
    EXPECT_EQ(paint({u"a <b> (c) \"d\" {e} f"}), (std::vector<std::u16string>{u"..aaa.ppp.qqq.lll.."}));
}

TEST(TextSpans, WithoutLinksBracesAreText) {
    std::vector<TextSpan> spans;
    // With links off the braces open nothing, so the only span starts at the "(" in position 4,
    // and Paren is returned because it is never closed.
    EXPECT_EQ(scanSpans(u"{a} (b", SpanKind::None, spans, false), SpanKind::Paren);
    ASSERT_EQ(spans.size(), 1u);
    EXPECT_EQ(spans[0].start, 4u);
}

TEST(TextSpans, NoSpanOpensInsideAnother) {
    // Inside "<" only ">" counts: the paren and the quote are painted as part of the angle span,
    // and the "<" after "{" does not end the link.
    EXPECT_EQ(paint({u"<a(b)\"c> {d<e}"}), (std::vector<std::u16string>{u"aaaaaaaa.lllll"}));
}

TEST(TextSpans, SpansRunOverLineEndsAndAnUnclosedOneColoursTheRest) {
    // The empty third line paints nothing but must still hand the open link on to "end".
    EXPECT_EQ(paint({u"x (one", u"two) y {z", u"", u"end"}),
              (std::vector<std::u16string>{u"..pppp", u"pppp...ll", u"", u"lll"}));
}

struct LinkCase {
    const char* name;
    std::u16string line;
    std::size_t pos;
    std::optional<std::u16string> expected;
};

class LinkText : public ::testing::TestWithParam<LinkCase> {};

TEST_P(LinkText, DeliversTheTextBetweenTheBraces) {
    EXPECT_EQ(linkTextAt(GetParam().line, GetParam().pos), GetParam().expected);
}

// Both braces count as part of the link: in "see {тесто} here" positions 4 and 10 give the same
// text as 7. "{}" yields an empty string, which is a link, while nullopt means there is none. In
// "{a}" position 3 equals the length and is already outside.
INSTANTIATE_TEST_SUITE_P(Clicks, LinkText,
                         ::testing::Values(LinkCase{"Inside", u"see {тесто} here", 7, u"тесто"},
                                           LinkCase{"OnOpeningBrace", u"see {тесто} here", 4, u"тесто"},
                                           LinkCase{"OnClosingBrace", u"see {тесто} here", 10, u"тесто"},
                                           LinkCase{"SecondOfTwo", u"{a} and {bb}", 9, u"bb"},
                                           LinkCase{"Address", u"{http://example.org/x}", 3,
                                                    u"http://example.org/x"},
                                           LinkCase{"EmptyLink", u"{}", 1, u""},
                                           LinkCase{"NoClosingOnTheLine", u"{open", 2, std::nullopt},
                                           LinkCase{"NoOpeningOnTheLine", u"close} x", 1, std::nullopt},
                                           LinkCase{"PastTheEnd", u"{a}", 3, std::nullopt}),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });
