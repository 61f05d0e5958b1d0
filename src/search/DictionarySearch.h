#pragma once

#include <string>
#include <vector>

#include "common/Platform.h"
#include "recipes/TitleIndex.h"
#include "recipes/VolumeTable.h"

namespace snedar {

// The dictionary words of db/clovar.lst in file order; empty when the file cannot be opened.
std::vector<std::string> loadDictionary(const std::string& appFolder);

// The dictionary search: the titles of the index that have the word as one of
// their words (cut at blanks, commas and full stops), ignoring case. A word
// shorter than two characters asks nothing (the list shown stays). A missing
// index is rebuilt first (Fatal: the volume list could not be read and the
// program must end).
TitleQuery ReceptListWord(const std::string& appFolder, const std::string& word, VolumeTable& table,
                          const Platform& platform);

// Type-ahead: the first word containing text, ignoring case; -1 for none or an empty text.
int dictionaryTypeAhead(const std::vector<std::string>& words, const std::string& text);

} // namespace snedar
