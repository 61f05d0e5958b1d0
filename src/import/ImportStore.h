#pragma once

#include <string>
#include <unordered_set>
#include <vector>

#include "import/ImportSource.h"

namespace snedar::import {

// The titles of the collection: from the title index when it is complete,
// otherwise from the volumes themselves (Windows-1251).
std::unordered_set<std::string> collectionTitles(const std::string& appFolder);

struct CommitOptions {
    bool rename = false; // a title that exists is stored as «Title (2)» instead of skipped
    bool dryRun = false; // nothing written
};

enum class CommitStatus { Ok, Nothing, ReadFailed, WriteFailed };

struct CommitOutcome {
    CommitStatus status = CommitStatus::Nothing;
    std::vector<std::size_t> stored;     // indexes of the recipes stored, titles as stored
    std::vector<std::size_t> duplicates; // indexes of those skipped for their title
};

// The recipes of one import waiting for their write. With a spool their texts
// wait in an unnamed temporary file, so that an import of any size keeps only
// the titles in memory.
class ImportBatch {
public:
    explicit ImportBatch(bool spool = false);
    ~ImportBatch();
    ImportBatch(const ImportBatch&) = delete;
    ImportBatch& operator=(const ImportBatch&) = delete;

    void add(ReadyRecipe&& recipe);
    std::size_t size() const { return m_recipes.size(); }
    // The recipe's title, origin and replacements; its text is empty when spooled.
    ReadyRecipe& operator[](std::size_t i) { return m_recipes[i]; }
    // Appends the text of recipe i to out; false when the spool cannot be read.
    bool appendText(std::size_t i, std::string& out);
    // Lets the text of recipe i go, once written.
    void release(std::size_t i);

    std::vector<ReadyRecipe>& recipes() { return m_recipes; }

private:
    std::vector<ReadyRecipe> m_recipes;
    std::FILE* m_spool = nullptr;
    std::vector<std::pair<long long, std::size_t>> m_spooled; // offset and size of each text
};

// Appends the recipes to the personal recipes in one replacement of
// userbase.db under its lock, as the personal editor does: a title the
// collection or the personal recipes (or an earlier recipe of the same
// import) already have is skipped, or renamed with rename. Nothing is written
// when nothing is stored. Renamed titles are changed in recipes.
CommitOutcome commitImport(const std::string& appFolder, ImportBatch& recipes,
                           const std::unordered_set<std::string>& collection, const CommitOptions& options);
CommitOutcome commitImport(const std::string& appFolder, std::vector<ReadyRecipe>& recipes,
                           const std::unordered_set<std::string>& collection, const CommitOptions& options);

// What an import did, for the summary.
struct ImportTally {
    int imported = 0;
    int duplicates = 0;
    int badRecords = 0;
    int badSources = 0;
    bool writeFailed = false;
    bool cancelled = false;
    bool allImported() const { return duplicates == 0 && badRecords == 0 && badSources == 0 && !writeFailed; }
};

// "Импортировано: 3. Пропущено: 2 (уже есть: 1, с ошибками: 1)." (UTF-8)
std::string summaryText(const ImportTally& tally);

// A skipped record or source as one line: "subject: why" (UTF-8).
std::string noteLine(const std::string& subject, const std::string& why);
// The replacements of one recipe as one line (UTF-8), empty when none.
std::string replacementLine(const ReadyRecipe& recipe);

} // namespace snedar::import
