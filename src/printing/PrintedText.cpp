/*
 * Turns composed print text back into lines with a kind, an indent and a text. printedLines walks
 * the composition with a small state machine and gathers each run of recipe lines, which
 * withoutMarkup scans together because a link or note may go on over several lines. Titles and
 * comments bypass that step. split then expands the tabs and separates the leading blanks.
 */
#include "printing/PrintedText.h"

#include "common/Cp1251.h"
#include "recipes/TextSpans.h"

namespace snedar {
namespace {

// Windows-1251 bytes widened one to one: the delimiters are ASCII, so the
// positions of the spans are those of the bytes.
std::u16string widen(const std::string& s) {
    std::u16string out;
    out.reserve(s.size());
    // Going through unsigned char keeps byte 0xC0 at 0x00C0; a signed char would widen to 0xFFC0.
    for (unsigned char c : s)
        out.push_back(static_cast<char16_t>(c));
    return out;
}

// Tab stops are counted from the start of the line, indentation included: in "ab", tab, "c" the
// tab becomes 6 blanks and c lands in column 8, counting from 0.
std::string expandTabs(const std::string& s) {
    if (s.find('\t') == std::string::npos)
        return s;
    std::string out;
    for (char c : s) {
        if (c == '\t')
            out.append(8 - out.size() % 8, ' ');
        else
            out.push_back(c);
    }
    return out;
}

// The heading composePrint puts over a comment; spelled out here, as the
// command-line tool's page module has this file without the composition.
const std::string& commentHeadingLine() {
    static const std::string text = cp1251("Комментарий:");
    return text;
}

bool indented(const std::string& line) {
    return line.size() >= 2 && line[0] == ' ' && line[1] == ' ';
}

PrintedLine split(PrintedLineKind kind, const std::string& line) {
    const std::string expanded = expandTabs(line);
    const auto first = expanded.find_first_not_of(' ');
    PrintedLine out;
    out.kind = kind;
    if (first == std::string::npos)
        return out;
    out.indent = first;
    out.text = expanded.substr(first);
    return out;
}

} // namespace

std::vector<std::string> withoutMarkup(const std::vector<std::string>& recipeLines) {
    std::vector<std::vector<TextSpan>> spans(recipeLines.size());
    SpanKind open = SpanKind::None;
    for (std::size_t i = 0; i < recipeLines.size(); ++i)
        open = scanSpans(widen(recipeLines[i]), open, spans[i]);
    // A note that never closes is no note: its bracket stays, as the view shows it.
    std::size_t keepLine = recipeLines.size(), keepAt = 0;
    if (open == SpanKind::Angle) {
        // Searches backwards for the last note opened, which is the one still open; finding it
        // sets keepLine and so ends the outer loop too.
        for (std::size_t i = recipeLines.size(); i-- > 0 && keepLine == recipeLines.size();) {
            for (auto s = spans[i].rbegin(); s != spans[i].rend(); ++s) {
                if (s->kind == SpanKind::Angle && s->opensHere) {
                    keepLine = i;
                    keepAt = s->start;
                    break;
                }
            }
        }
    }
    std::vector<std::string> out;
    out.reserve(recipeLines.size());
    for (std::size_t i = 0; i < recipeLines.size(); ++i) {
        const std::string& line = recipeLines[i];
        std::vector<bool> drop(line.size(), false);
        for (const auto& s : spans[i]) {
            if (s.kind != SpanKind::Link && s.kind != SpanKind::Angle)
                continue;
            if (s.opensHere && !(i == keepLine && s.start == keepAt))
                drop[s.start] = true;
            // A span opened and closed here with start 4 and length 6 loses bytes 4 and 9. One of
            // length 1 that began on an earlier line consists of its closing mark alone, which
            // still has to go.
            if (s.closesHere && (s.length > 1 || !s.opensHere))
                drop[s.start + s.length - 1] = true;
        }
        std::string kept;
        kept.reserve(line.size());
        for (std::size_t k = 0; k < line.size(); ++k)
            if (!drop[k])
                kept.push_back(line[k]);
        // A line that loses all its text is still pushed, so output line i answers to input line
        // i.
        out.push_back(std::move(kept));
    }
    return out;
}

std::vector<PrintedLine> printedLines(const std::vector<std::string>& composed) {
    std::vector<PrintedLine> out;
    out.reserve(composed.size());
    // The composition repeats: title, "  "-indented recipe lines, an empty
    // line, maybe the comment heading and its indented lines, an empty line.
    enum class At { Title, Recipe, AfterRecipe, Comment } at = At::Title;
    std::vector<std::string> recipe;
    auto flushRecipe = [&] {
        for (const auto& l : withoutMarkup(recipe))
            out.push_back(split(PrintedLineKind::Text, l));
        recipe.clear();
    };
    for (const auto& line : composed) {
        switch (at) {
        case At::Title:
            if (line.empty()) {
                out.push_back({});
            } else {
                out.push_back(split(PrintedLineKind::Title, line));
                at = At::Recipe;
            }
            continue;
        case At::Recipe:
            // A line of just two blanks counts as indented and keeps the recipe going; an empty
            // one ends it.
            if (indented(line)) {
                recipe.push_back(line);
                continue;
            }
            flushRecipe();
            if (line.empty()) {
                out.push_back({});
                at = At::AfterRecipe;
            } else {
                out.push_back(split(PrintedLineKind::Text, line));
            }
            continue;
        case At::AfterRecipe:
            if (line == commentHeadingLine()) {
                out.push_back(split(PrintedLineKind::CommentHeading, line));
                at = At::Comment;
                continue;
            }
            // A second empty line closes a recipe that has no comment; other text here is taken as
            // the next title.
            if (line.empty()) {
                out.push_back({});
                at = At::Title;
            } else {
                out.push_back(split(PrintedLineKind::Title, line));
                at = At::Recipe;
            }
            continue;
        case At::Comment:
            // Only an empty line ends the comment; one made of blanks is kept as a text line.
            if (!line.empty())
                out.push_back(split(PrintedLineKind::Text, line));
            else {
                out.push_back({});
                at = At::Title;
            }
            continue;
        }
    }
    // Without this, a composition that stops inside a recipe, with no empty line after it, would
    // lose the gathered lines.
    flushRecipe();
    return out;
}

} // namespace snedar
