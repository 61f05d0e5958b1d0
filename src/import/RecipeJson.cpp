/*
 * Turns stored Windows-1251 recipes into schema.org JSON in UTF-8 and writes a chosen set of them
 * to a file. The lines of a recipe are split into sections, the result is run back through the
 * importer's own reader and renderer, and the structured object is kept only when the very same
 * lines return; otherwise the whole text goes into one field. An export looks up each title, notes
 * the ones it cannot find and hands all the rest to a single atomic write.
 */
#include "import/RecipeJson.h"

#include <nlohmann/json.hpp>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "import/FieldText.h"
#include "import/ImportStore.h"
#include "import/ImportedRecipe.h"
#include "import/SchemaJson.h"
#include "recipes/RecipeFetch.h"
#include "userdata/PersonalRecipes.h"

namespace snedar::import {
namespace {

using nlohmann::json;

bool startsWith(const std::string& s, const char* prefix) {
    return std::string_view(s).starts_with(prefix);
}

// The sections of a text laid out as an import lays it out; the object
// stays without the parts it cannot find.
json structured(const std::string& title, const std::vector<std::string>& lines) {
    json j = {{"@context", "https://schema.org"}, {"@type", "Recipe"}, {"name", title}};
    std::size_t i = 0;
    auto at = [&](const char* label) { return i < lines.size() && lines[i] == label; };
    if (at(kIngredientsLabel)) {
        json list = json::array();
        // A section runs to the first blank line, which is then stepped over so that the next
        // label is looked for right after it.
        for (++i; i < lines.size() && !lines[i].empty(); ++i)
            list.push_back(lines[i]);
        j["recipeIngredient"] = list;
        if (i < lines.size())
            ++i;
    }
    // The parts are looked for in one fixed order. A text with its steps before its ingredients
    // leaves the ingredients unread here, and the comparison in recipeObject then turns the object
    // down.
    if (at(kStepsLabel)) {
        json steps = json::array();
        json* section = nullptr;
        int n = 0;
        for (++i; i < lines.size() && !lines[i].empty(); ++i) {
            // Only the next number in sequence marks a step: after two steps "3. Bake" is a step,
            // while "5. Bake" would be read as a section name. The count runs on across sections.
            const std::string number = std::to_string(n + 1) + ". ";
            if (startsWith(lines[i], number.c_str())) {
                ++n;
                json step = {{"@type", "HowToStep"}, {"text", lines[i].substr(number.size())}};
                if (section)
                    (*section)["itemListElement"].push_back(step);
                else
                    steps.push_back(step);
                continue;
            }
            // The closing colon belongs to the layout and not to the name; addSteps puts it back
            // on import.
            std::string name = lines[i];
            if (!name.empty() && name.back() == ':')
                name.pop_back();
            steps.push_back({{"@type", "HowToSection"}, {"name", name}, {"itemListElement", json::array()}});
            // The pointer stays valid because, once there is a section, steps itself grows only by
            // another heading, and that sets the pointer anew.
            section = &steps.back();
        }
        j["recipeInstructions"] = steps;
        if (i < lines.size())
            ++i;
    }
    // A label that is not at the current line leaves i where it is, so an absent field is skipped
    // and the next label is tried on the same line.
    auto tail = [&](const char* label, const char* key, bool duration) {
        if (i < lines.size() && startsWith(lines[i], label)) {
            const std::string value = lines[i].substr(std::string_view(label).size());
            const std::string iso = duration ? isoDuration(value) : std::string();
            // A time that has no ISO form is kept as it was written.
            j[key] = iso.empty() ? value : iso;
            ++i;
        }
    };
    tail(kCategoriesLabel, "recipeCategory", false);
    tail(kYieldLabel, "recipeYield", false);
    tail(kTimeLabel, "totalTime", true);
    tail(kSourceLabel, "url", false);
    // Lines left over at this point are not in j; they make the comparison in recipeObject fail,
    // so they are not lost from the export.
    return j;
}

// What the importer makes of j, in Windows-1251, as it would store it;
// nothing when it would not take it as a recipe.
std::vector<std::string> reimported(const json& j) {
    const ImportedRecipe r = recipeOf(j);
    if (r.empty())
        return {};
    std::vector<std::string> out;
    for (const auto& l : renderLines(r))
        out.push_back(cp1251(l));
    return out;
}

// The import reads fields as HTML, as pages write them; a title that holds
// what HTML would take for markup goes with its "<", ">" and "&" as entities.
std::string nameField(const std::string& title) {
    return plainLine(title) == title ? title : escapeMarkup(title);
}

json recipeObject(const std::string& cp1251Title, const std::vector<std::string>& cp1251Lines) {
    const std::string title = nameField(toUtf8(cp1251Title));
    std::vector<std::string> lines;
    lines.reserve(cp1251Lines.size());
    for (const auto& l : cp1251Lines)
        lines.push_back(toUtf8(l));
    json j = structured(title, lines);
    // A refused recipe comes back as an empty list, which would equal an empty text; hence the
    // first condition.
    if (!cp1251Lines.empty() && reimported(j) == cp1251Lines)
        return j;
    std::string text;
    for (std::size_t i = 0; i < lines.size(); ++i)
        text += (i ? "\n" : "") + lines[i];
    // Without recipeIngredient and recipeInstructions the reader takes "text" line by line, as
    // recipeOf does for verbatim recipes.
    return {{"@context", "https://schema.org"}, {"@type", "Recipe"}, {"name", title}, {"text", text}};
}

} // namespace

std::string recipeJson(const std::string& cp1251Title, const std::vector<std::string>& cp1251Lines) {
    // dump throws on a string that is not valid UTF-8, so whatever enters the object has to go
    // through toUtf8 first.
    return recipeObject(cp1251Title, cp1251Lines).dump(2);
}

std::string recipesJson(const std::vector<ExportedRecipe>& recipes) {
    if (recipes.size() == 1)
        return recipeObject(recipes.front().title, recipes.front().lines).dump(2) + "\n";
    json list = json::array();
    for (const auto& r : recipes)
        list.push_back(recipeObject(r.title, r.lines));
    return list.dump(2) + "\n";
}

bool findRecipeText(const std::string& appFolder, VolumeTable& table,
                    const std::unordered_set<std::string>& collection, const std::string& title,
                    std::vector<std::string>& lines) {
    // The fetch also takes a title that merely contains the one asked for;
    // the export wants that very recipe.
    if (collection.count(title)) {
        FetchedRecipe r = FetchRecipe(appFolder, title, table);
        if (r.found) {
            lines = std::move(r.body);
            return true;
        }
    }
    // Reached for a title outside the collection and also when the fetch found nothing. If this
    // fails too, lines is left as it came.
    if (auto personal = Outrecept(appFolder, title)) {
        lines = std::move(*personal);
        return true;
    }
    return false;
}

ExportOutcome exportRecipes(const std::string& appFolder, VolumeTable& table,
                            const std::vector<std::string>& titles, const std::string& path) {
    ExportOutcome out;
    std::vector<ExportedRecipe> found;
    // Read once for the whole export and not again for each title.
    const auto collection = collectionTitles(appFolder);
    for (const auto& t : titles) {
        ExportedRecipe r{t, {}};
        if (findRecipeText(appFolder, table, collection, t, r.lines))
            found.push_back(std::move(r));
        else
            out.missing.push_back(t);
    }
    if (found.empty())
        return out;
    // After a failed write, written stays 0 while missing still lists the titles that were not
    // found.
    if (!atomicWriteBytes(path, recipesJson(found)).ok) {
        out.writeFailed = true;
        return out;
    }
    out.written = static_cast<int>(found.size());
    return out;
}

} // namespace snedar::import
