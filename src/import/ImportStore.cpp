/*
 * Adds imported recipes to the end of the personal recipe file. ImportBatch collects them, with
 * their texts in a temporary file if asked, so that a large import need not stay in memory.
 * commitImport locks and loads the file, settles each title against the stored records, the given
 * collection and the recipes accepted before it, then writes old and new records through
 * atomicWriteWith. The functions at the end build the messages about the result.
 */
#include "import/ImportStore.h"

#include "common/AtomicWrite.h"

#include "common/Cp1251.h"
#include "common/LineReader.h"
#include "recipes/RecordMarkers.h"
#include "recipes/TitleIndex.h"
#include "recipes/VolumeTable.h"
#include "userdata/PersonalRecipes.h"
#include "userdata/UserGroupFile.h"
#include <cstdio>
#include <sys/types.h>
#include <unistd.h>

namespace snedar::import {

// Takes titles from the index when it is complete, since that is one file to read, and otherwise
// from the line after each start marker in the volumes. An unreadable volume list leaves the set
// empty, and no title then counts as part of the collection.
std::unordered_set<std::string> collectionTitles(const std::string& appFolder) {
    std::unordered_set<std::string> titles;
    std::string_view line;
    if (titleIndexComplete(appFolder)) {
        LineReader in(dbPath(appFolder, "base.ndx"));
        while (in.next(line)) {
            if (!line.starts_with("##"))
                titles.emplace(line);
        }
        return titles;
    }
    VolumeTable table;
    const auto n = readVolumeList(appFolder, table);
    // Volume numbers begin at 1 and index table.entries directly.
    for (int k = 1; n && k <= *n; ++k) {
        LineReader in(volumePath(appFolder, table.entries[static_cast<std::size_t>(k)]));
        while (in.isOpen() && in.skipToLine(kStartMarker)) {
            if (in.next(line))
                titles.emplace(line);
        }
    }
    return titles;
}

ImportBatch::ImportBatch(bool spool) {
    if (spool)
        m_spool = std::tmpfile(); // without one the texts stay in memory
}

ImportBatch::~ImportBatch() {
    if (m_spool)
        std::fclose(m_spool);
}

void ImportBatch::add(ReadyRecipe&& r) {
    if (m_spool) {
        // Each text starts where the previous one ended: texts of 100 and 50 bytes lie at 0 and
        // 100. The offsets hold only while texts are appended in order and nothing else writes to
        // the file.
        const long long at =
            m_spooled.empty() ? 0 : m_spooled.back().first + static_cast<long long>(m_spooled.back().second);
        if (std::fwrite(r.text.data(), 1, r.text.size(), m_spool) == r.text.size()) {
            m_spooled.emplace_back(at, r.text.size());
            // Swapping with an empty string frees the buffer, which clear would keep.
            std::string().swap(r.text); // its capacity too
        } else {
            m_spooled.emplace_back(-1, 0); // kept in memory
        }
    }
    m_recipes.push_back(std::move(r));
}

// Appends to out and leaves what it holds. On false, out may already have grown by bytes that were
// not read, so the caller has to give it up.
bool ImportBatch::appendText(std::size_t i, std::string& out) {
    if (!m_spool || m_spooled[i].first < 0) {
        out += m_recipes[i].text;
        return true;
    }
    const auto [at, size] = m_spooled[i];
    // pread goes to the descriptor past the stdio buffer, so whatever fwrite still holds must be
    // flushed first.
    if (std::fflush(m_spool) != 0)
        return false;
    const std::size_t before = out.size();
    out.resize(before + size);
    std::size_t got = 0;
    while (got < size) {
        // pread may return less than asked, hence the loop; it also leaves the file position
        // alone, so later calls to add still append.
        const ssize_t n = ::pread(::fileno(m_spool), out.data() + before + got, size - got,
                                  static_cast<off_t>(at) + static_cast<off_t>(got));
        if (n <= 0)
            return false;
        got += static_cast<std::size_t>(n);
    }
    return true;
}

void ImportBatch::release(std::size_t i) {
    std::string().swap(m_recipes[i].text);
}

CommitOutcome commitImport(const std::string& appFolder, std::vector<ReadyRecipe>& recipes,
                           const std::unordered_set<std::string>& collection, const CommitOptions& options) {
    ImportBatch batch;
    for (auto& r : recipes)
        batch.add(std::move(r));
    CommitOutcome out = commitImport(appFolder, batch, collection, options);
    // Hands the recipes back with the titles the commit gave them; the texts already written have
    // been emptied by release.
    recipes = std::move(batch.recipes());
    return out;
}

CommitOutcome commitImport(const std::string& appFolder, ImportBatch& recipes,
                           const std::unordered_set<std::string>& collection, const CommitOptions& options) {
    CommitOutcome out;
    const std::string path = userbasePath(appFolder);
    // Held from before the load until the return, so another holder of the same lock cannot change
    // the file between reading and replacing it.
    const FileLock lock(path);
    auto loaded = loadUserGroupFile(path);
    if (loaded.status == ReadStatus::Failed) {
        out.status = CommitStatus::ReadFailed;
        return out;
    }
    std::unordered_set<std::string> taken;
    for (const auto& r : loaded.file.records)
        taken.insert(r.title);
    auto exists = [&](const std::string& t) { return taken.count(t) > 0 || collection.count(t) > 0; };
    for (std::size_t i = 0; i < recipes.size(); ++i) {
        ReadyRecipe& r = recipes[i];
        if (exists(r.title)) {
            // Without rename a title already in use is only listed by its index. With it the first
            // free number is taken: if "Борщ" and "Борщ (2)" exist, the result is "Борщ (3)".
            if (!options.rename) {
                out.duplicates.push_back(i);
                continue;
            }
            for (int n = 2;; ++n) {
                std::string t = r.title + " (" + std::to_string(n) + ")";
                if (!exists(t)) {
                    r.title = std::move(t);
                    break;
                }
            }
        }
        // Makes the titles of this batch count as well, so the second of two equal recipes is a
        // duplicate even when the file has neither.
        taken.insert(r.title);
        out.stored.push_back(i);
    }
    // A dry run has filled stored and duplicates like a real one and stops before anything is
    // written.
    if (out.stored.empty() || options.dryRun) {
        out.status = out.stored.empty() ? CommitStatus::Nothing : CommitStatus::Ok;
        return out;
    }
    // The new records go after the old ones as the editor writes them, a
    // piece at a time.
    std::string bytes = loaded.file.serialize();
    loaded.file = {};
    // Without this break the first "####" would join an unfinished last line and not be seen as a
    // marker.
    if (!bytes.empty() && bytes.back() != '\n' && bytes.back() != '\r')
        bytes += "\r\n";
    constexpr std::size_t kPiece = 1 << 20;
    // bytes still holds the old records, so the first write puts them ahead of the new ones. It is
    // emptied whenever it reaches 1 MiB, which bounds the memory for new texts. Returning false
    // reports failure to atomicWriteWith.
    const auto written = atomicWriteWith(path, [&](int fd) {
        for (std::size_t i : out.stored) {
            bytes += "####\r\n";
            bytes += recipes[i].title;
            bytes += "\r\n";
            if (!recipes.appendText(i, bytes))
                return false;
            recipes.release(i);
            if (bytes.size() >= kPiece) {
                if (!writeAllBytes(fd, bytes))
                    return false;
                bytes.clear();
            }
        }
        return writeAllBytes(fd, bytes);
    });
    if (!written.ok) {
        out.status = CommitStatus::WriteFailed;
        out.stored.clear();
        return out;
    }
    out.status = CommitStatus::Ok;
    return out;
}

// Kinds of skipping with a zero count are left out. With 5 imported, 2 duplicates and 1 bad source
// it gives "Импортировано: 5. Пропущено: 3 (уже есть: 2, источников без рецептов или недоступных:
// 1)."
std::string summaryText(const ImportTally& t) {
    std::string s = "Импортировано: " + std::to_string(t.imported) + ".";
    const int skipped = t.duplicates + t.badRecords + t.badSources;
    if (skipped > 0) {
        s += " Пропущено: " + std::to_string(skipped) + " (";
        std::string parts;
        auto add = [&parts](const std::string& p) { parts += (parts.empty() ? "" : ", ") + p; };
        if (t.duplicates > 0)
            add("уже есть: " + std::to_string(t.duplicates));
        if (t.badRecords > 0)
            add("записей с ошибками: " + std::to_string(t.badRecords));
        if (t.badSources > 0)
            add("источников без рецептов или недоступных: " + std::to_string(t.badSources));
        s += parts + ").";
    }
    if (t.cancelled)
        s += " Импорт прерван.";
    if (t.writeFailed)
        s += " Рецепты не записаны: ошибка записи в файл личных рецептов.";
    return s;
}

std::string noteLine(const std::string& subject, const std::string& why) {
    return subject + ": " + why;
}

std::string replacementLine(const ReadyRecipe& r) {
    if (r.replaced.empty())
        return {};
    // The title is in Windows-1251 by now and needs converting, while the replaced entries are
    // UTF-8 already.
    std::string s = "«" + toUtf8(r.title) + "»: заменено ";
    for (std::size_t i = 0; i < r.replaced.size(); ++i)
        s += (i ? ", " : "") + r.replaced[i];
    return s;
}

} // namespace snedar::import
