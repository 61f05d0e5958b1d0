/*
 * Turns recipe fields that may carry HTML into plain UTF-8 text. Both plainLine and plainLines go
 * through fieldText, which calls libxml2 only when the field holds "<" or "&"; collectText then
 * walks the parsed tree and puts line breaks around block elements. normaliseSpaces runs last and
 * removes the surplus breaks and blanks this leaves. nodeText uses the same walk on a page that is
 * already parsed, so its result still has the raw breaks.
 */
#include "import/FieldText.h"

#include <cstring>
#include <libxml/HTMLparser.h>
#include <libxml/parser.h>
#include <libxml/tree.h>

namespace snedar::import {
namespace {

// The length of a space character at s[i] (UTF-8), or 0.
std::size_t spaceAt(std::string_view s, std::size_t i) {
    // i must lie inside s. The byte is compared as unsigned: with a signed char the bytes of
    // Cyrillic letters would be negative and pass as blanks.
    const auto b = static_cast<unsigned char>(s[i]);
    // Control characters have no place in a recipe's text: blanks too.
    if (b <= ' ' || b == 0x7F)
        return 1;
    if (b == 0xC2 && i + 1 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0xA0)
        return 2; // no-break space
    if (b == 0xE2 && i + 2 < s.size()) {
        const auto b1 = static_cast<unsigned char>(s[i + 1]), b2 = static_cast<unsigned char>(s[i + 2]);
        if (b1 == 0x80 && ((b2 >= 0x80 && b2 <= 0x8A) || b2 == 0xAF || b2 == 0xA8 || b2 == 0xA9))
            return 3; // U+2000..U+200A, U+202F, line and paragraph separators
        if (b1 == 0x81 && b2 == 0x9F)
            return 3; // U+205F
    }
    if (b == 0xE3 && i + 2 < s.size() && static_cast<unsigned char>(s[i + 1]) == 0x80 &&
        static_cast<unsigned char>(s[i + 2]) == 0x80)
        return 3; // U+3000
    return 0;
}

bool isBlockElement(const char* name) {
    static const char* const kBlocks[] = {"br", "p",  "div", "li", "ol", "ul", "tr",    "h1",      "h2",
                                          "h3", "h4", "h5",  "h6", "dd", "dt", "table", "section", "article"};
    for (const char* b : kBlocks) {
        if (std::strcmp(name, b) == 0)
            return true;
    }
    return false;
}

// Takes n and all its following siblings, and goes into children by recursion. "<p>a</p><p>b</p>"
// gives "\na\n\nb\n": the doubled breaks are harmless, since plainLines drops empty lines and
// plainLine makes one blank of them.
void collectText(const xmlNode* n, std::string& out) {
    for (; n; n = n->next) {
        if (n->type == XML_TEXT_NODE || n->type == XML_CDATA_SECTION_NODE) {
            if (n->content)
                out += reinterpret_cast<const char*>(n->content);
        } else if (n->type == XML_ELEMENT_NODE) {
            const char* name = reinterpret_cast<const char*>(n->name);
            if (std::strcmp(name, "script") == 0 || std::strcmp(name, "style") == 0)
                continue;
            const bool block = isBlockElement(name);
            if (block)
                out += '\n';
            collectText(n->children, out);
            if (block)
                out += '\n';
        }
    }
}

bool mayHoldHtml(std::string_view s) {
    return s.find_first_of("<&") != std::string_view::npos;
}

// The field as text with line breaks, its HTML read by libxml2.
std::string fieldText(std::string_view field) {
    if (!mayHoldHtml(field))
        return std::string(field);
    prepareXml();
    std::string doc = "<html><body>";
    doc += field;
    doc += "</body></html>";
    // The encoding is named because the wrapped field declares none; HTML_PARSE_NONET keeps the
    // parser off the network.
    htmlDocPtr d = htmlReadMemory(doc.data(), static_cast<int>(doc.size()), nullptr, "UTF-8",
                                  HTML_PARSE_NOERROR | HTML_PARSE_NOWARNING | HTML_PARSE_NONET);
    // A field that cannot be parsed is kept as it came, tags included.
    if (!d)
        return std::string(field);
    std::string out;
    collectText(xmlDocGetRootElement(d), out);
    xmlFreeDoc(d);
    return out;
}

} // namespace

std::string escapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        if (c == '&')
            out += "&amp;";
        else if (c == '<')
            out += "&lt;";
        else if (c == '>')
            out += "&gt;";
        else
            out += c;
    }
    return out;
}

// One pass, each entity skipped whole, so nothing is decoded twice: "&amp;lt;" becomes "&lt;", not
// "<".
std::string unescapeMarkup(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        const std::string_view rest = text.substr(i);
        if (rest.starts_with("&amp;")) {
            out += '&';
            i += 4;
        } else if (rest.starts_with("&lt;")) {
            out += '<';
            i += 3;
        } else if (rest.starts_with("&gt;")) {
            out += '>';
            i += 3;
        } else {
            out += text[i];
        }
    }
    return out;
}

// The initialiser of a local static runs once even when several threads arrive together.
void prepareXml() {
    static const bool ready = [] {
        xmlInitParser();
        return true;
    }();
    (void)ready;
}

std::string normaliseSpaces(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    bool pending = false;
    std::size_t i = 0;
    const std::size_t n = s.size();
    while (i < n) {
        // A run of other characters goes over whole.
        std::size_t j = i;
        while (j < n) {
            const auto b = static_cast<unsigned char>(s[j]);
            // Only C2, E2 and E3 can begin a multi-byte space, so other bytes skip the call to
            // spaceAt.
            if (b <= ' ' || b == 0x7F || ((b == 0xC2 || b == 0xE2 || b == 0xE3) && spaceAt(s, j) > 0))
                break;
            ++j;
        }
        if (j > i) {
            if (pending)
                out += ' ';
            pending = false;
            out.append(s.data() + i, j - i);
            i = j;
            continue;
        }
        // A blank is only noted here and written before the next run of text. Leading blanks find
        // out empty and trailing ones never get a successor, so neither end keeps one.
        pending = !out.empty();
        i += spaceAt(s, i);
    }
    return out;
}

std::string plainLine(std::string_view field) {
    return normaliseSpaces(fieldText(field));
}

// Breaks already in the field split it just as those from collectText do; "a<br>b" gives "a" and
// "b".
std::vector<std::string> plainLines(std::string_view field) {
    const std::string text = fieldText(field);
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos <= text.size()) {
        std::size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string line = normaliseSpaces(std::string_view(text).substr(pos, end - pos));
        if (!line.empty())
            lines.push_back(std::move(line));
        pos = end + 1;
    }
    return lines;
}

// Starts at the children, because collectText would otherwise go on to the element's siblings. A
// null node gives an empty string.
std::string nodeText(const xmlNode* node) {
    std::string out;
    if (node)
        collectText(node->children, out);
    return out;
}

} // namespace snedar::import
