/*
 * Builds the text to be printed from recipe titles. Both entry points go through fetchWith, which
 * tries the volumes first and falls back to the personal recipe; composePrint then adds title,
 * indentation and comment block around each result. The lines for secret insertion are loaded once
 * per call and shared by all titles of that call.
 */
#include "printing/PrintComposer.h"

#include <optional>

#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "recipes/CommentFile.h"
#include "recipes/RecipeComposer.h"
#include "recipes/RecipeFetch.h"
#include "userdata/PersonalRecipes.h"

namespace snedar {

const std::string& commentHeading() {
    static const std::string text = cp1251("Комментарий:");
    return text;
}

const std::string& emptyListMessage() {
    static const std::string text = cp1251("Список рецептов пуст");
    return text;
}

namespace {

// db/svas.db read once for a whole list, inserted as InsertSecrets does.
class SecretInsertions {
public:
    explicit SecretInsertions(const std::string& appFolder)
        : m_lines(readLines(dbPath(appFolder, "svas.db"))) {}

    // When the file could not be read, m_lines is empty and the buffer stays as it was.
    void insert(const std::string& trimmedTitle, std::vector<std::string>& buffer) const {
        if (m_lines)
            InsertSecrets(*m_lines, trimmedTitle, buffer);
    }

private:
    std::optional<std::vector<std::string>> m_lines;
};

// A null secrets pointer means no insertion, and null volumes go straight to the personal recipe.
// The result is empty when neither source has the title.
std::vector<std::string> fetchWith(const std::string& title, PrintSources& sources,
                                   const SecretInsertions* secrets) {
    std::vector<std::string> buffer;
    if (sources.volumes) {
        auto recipe = composeRecipe(sources.appFolder, title, *sources.volumes, false);
        if (recipe.fetched.found && secrets)
            secrets->insert(recipe.fetched.trimmedTitle, recipe.buffer);
        // The callback runs before the buffer is moved out below, so it sees the complete recipe
        // with its insertions. It also runs when nothing was found.
        if (sources.onFetched)
            sources.onFetched(recipe);
        // A fetch that could open no volume leaves nothing of an earlier
        // recipe behind: every fetch replaces the buffer.
        if (recipe.fetched.found)
            buffer = std::move(recipe.buffer);
    }
    // Also reached when the volumes had the title but with an empty body.
    if (buffer.empty()) {
        if (auto personal = Outrecept(sources.appFolder, title))
            buffer = std::move(*personal);
    }
    return buffer;
}

} // namespace

std::vector<std::string> fetchForPrint(const std::string& title, PrintSources& sources) {
    std::optional<SecretInsertions> secrets;
    if (sources.insertSecrets)
        secrets.emplace(sources.appFolder);
    return fetchWith(title, sources, secrets ? &*secrets : nullptr);
}

std::vector<std::string> composePrint(const std::vector<std::string>& titles, PrintSources& sources) {
    std::vector<std::string> out;
    std::optional<SecretInsertions> secrets;
    // An empty list needs no insertions, so the file is not read for it.
    if (sources.insertSecrets && !titles.empty())
        secrets.emplace(sources.appFolder);
    for (const auto& title : titles) {
        const auto text = fetchWith(title, sources, secrets ? &*secrets : nullptr);
        out.push_back(title);
        for (const auto& line : text)
            if (line != title)
                out.push_back("  " + line);
        out.emplace_back();
        // The comment is looked up by the title without trailing blanks, while the printed heading
        // and the comparisons use the title as given.
        if (auto comment = readCommentFile(sources.appFolder, trimTrailingBlanks(title))) {
            out.push_back(commentHeading());
            for (const auto& line : *comment)
                if (line != title)
                    out.push_back("  " + line);
        }
        out.emplace_back();
    }
    return out;
}

} // namespace snedar
