#include "printing/PrintComposer.h"

#include "common/Cp1251.h"
#include "recipes/CommentFile.h"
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

std::vector<std::string> fetchForPrint(const std::string& title, PrintSources& sources) {
    std::vector<std::string> buffer;
    if (sources.volumes) {
        auto recipe = composeRecipe(sources.appFolder, title, *sources.volumes, sources.insertSecrets);
        if (sources.onFetched)
            sources.onFetched(recipe);
        // A fetch that could open no volume leaves nothing of an earlier
        // recipe behind: every fetch replaces the buffer.
        if (recipe.fetched.found)
            buffer = std::move(recipe.buffer);
    }
    if (buffer.empty())
        Outrecept(sources.appFolder, title, buffer);
    return buffer;
}

std::vector<std::string> composePrint(const std::vector<std::string>& titles, PrintSources& sources) {
    std::vector<std::string> out;
    for (const auto& title : titles) {
        const auto text = fetchForPrint(title, sources);
        out.push_back(title);
        for (const auto& line : text)
            if (line != title)
                out.push_back("  " + line);
        out.emplace_back();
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
