/*
 * Gives the reader tests a sink that keeps recipes and skips in the order of arrival, to be
 * compared once the reader has returned.
 */
#pragma once

#include <string>
#include <vector>

#include "common/Cp1251.h"
#include "import/ImportSource.h"

namespace snedar::test {

// Remembers what the readers deliver, texts in UTF-8 for readable checks.
struct RecordingSink : import::ImportSink {
    std::vector<import::ReadyRecipe> recipes;
    std::vector<std::string> skips; // "subject: why"
    // Counts skips that lost a whole source; these are in skips as well.
    int badSources = 0;

    void recipe(import::ReadyRecipe&& r) override { recipes.push_back(std::move(r)); }
    void skipped(const std::string& subject, const std::string& why, bool wholeSource) override {
        skips.push_back(subject + ": " + why);
        badSources += wholeSource ? 1 : 0;
    }
    std::vector<std::string> titles() const {
        std::vector<std::string> t;
        for (const auto& r : recipes)
            t.push_back(toUtf8(r.title));
        return t;
    }
    // Each line ends in "\n" whatever line ends were stored; an index out of range throws.
    std::string text(std::size_t i) const {
        std::string t;
        for (const auto& l : recipes.at(i).lines())
            t += toUtf8(l) + "\n";
        return t;
    }
};

} // namespace snedar::test
