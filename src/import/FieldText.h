#pragma once

#include <string>
#include <string_view>
#include <vector>

struct _xmlNode;

namespace snedar::import {

// Blanks, tabs, line breaks, control characters and the other spaces of
// Unicode made one blank,
// none at either end (UTF-8).
std::string normaliseSpaces(std::string_view utf8);

// A field that may hold HTML (entities, tags) as one line of plain text.
std::string plainLine(std::string_view field);

// The same, keeping the breaks of paragraphs, list items and <br>: the
// non-empty lines.
std::vector<std::string> plainLines(std::string_view field);

// "&", "<" and ">" as entities, so that plainLine gives the text back as it is.
std::string escapeMarkup(std::string_view text);

// The reverse of escapeMarkup alone (for addresses, whose "&" is no entity).
std::string unescapeMarkup(std::string_view text);

// libxml2 set up once for the process, before any thread parses with it.
void prepareXml();

// The text of an element of a parsed page, with breaks as above; scripts and
// styles left out.
std::string nodeText(const _xmlNode* node);

} // namespace snedar::import
