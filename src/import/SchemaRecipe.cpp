/*
 * Reads schema.org data from parsed JSON into ImportedRecipe values. collectRecipes searches a
 * document for objects typed as Recipe, and recipeOf converts each one, either keeping a plain
 * text line by line or gathering ingredients, steps and the single fields. The same functions
 * serve JSON files, the JSON-LD and microdata of pages, and the check an export makes of its own
 * output, so a change here alters which recipes can be exported in sections.
 */
#include "import/SchemaRecipe.h"

#include "import/FieldText.h"
#include "import/SchemaJson.h"

namespace snedar::import {
namespace {

using nlohmann::json;

// Limits the recursion of addSteps and collectRecipes, so that deeply nested input is cut short
// before it can exhaust the stack.
constexpr int kMaxDepth = 64;

bool typeIs(const json& t, std::string_view want) {
    if (!t.is_string())
        return false;
    // The view points into the string held by the JSON value; a copy taken with get would be gone
    // at the end of this statement.
    std::string_view s = t.get_ref<const std::string&>();
    // "Recipe", "schema:Recipe", "http://schema.org/Recipe"
    if (const auto slash = s.find_last_of("/:#"); slash != std::string_view::npos)
        s = s.substr(slash + 1);
    return s == want;
}

bool hasType(const json& item, std::string_view want) {
    if (!item.is_object())
        return false;
    auto it = item.find("@type");
    if (it == item.end())
        return false;
    if (it->is_array()) {
        for (const auto& t : *it) {
            if (typeIs(t, want))
                return true;
        }
        return false;
    }
    return typeIs(*it, want);
}

// A property's value as text: a string, a number, the first of a list, or an
// object's "name" / "text" / "@value".
std::string textOf(const json& v, int depth = 0) {
    if (depth > 8)
        return {};
    if (v.is_string())
        return v.get<std::string>();
    if (v.is_number_integer())
        return std::to_string(v.get<long long>());
    if (v.is_number()) {
        // dump writes the shortest form, 1.5 as "1.5", where std::to_string would give "1.500000".
        std::string t = v.dump();
        return t;
    }
    if (v.is_array()) {
        for (const auto& e : v) {
            std::string t = textOf(e, depth + 1);
            // Entries that come to nothing as plain text are passed over. The raw text is returned
            // because the callers apply plainLine themselves, and markup must not be decoded
            // twice.
            if (!plainLine(t).empty())
                return t;
        }
        return {};
    }
    if (v.is_object()) {
        // The first of these keys that is present decides, even if its value turns out empty.
        for (const char* k : {"@value", "text", "name"}) {
            auto it = v.find(k);
            if (it != v.end())
                return textOf(*it, depth + 1);
        }
    }
    return {};
}

std::string field(const json& item, const char* key) {
    // find gives end() for a value that is not an object, so such an item simply has no fields.
    auto it = item.find(key);
    return it == item.end() ? std::string() : plainLine(textOf(*it));
}

// All texts of a list property ("recipeCategory": ["a", "b"] or "a, b").
std::string joinedField(const json& item, const char* key) {
    auto it = item.find(key);
    if (it == item.end())
        return {};
    if (!it->is_array())
        return plainLine(textOf(*it));
    std::string out;
    for (const auto& e : *it) {
        std::string t = plainLine(textOf(e));
        if (t.empty())
            continue;
        if (!out.empty())
            out += ", ";
        out += t;
    }
    return out;
}

// Flattens nested lists in their order. One string may hold several lines and gives an ingredient
// for each, while an object or a number gives at most one.
void addIngredients(const json& v, std::vector<std::string>& out) {
    if (v.is_array()) {
        for (const auto& e : v)
            addIngredients(e, out);
        return;
    }
    if (v.is_string()) {
        for (auto& l : plainLines(v.get_ref<const std::string&>()))
            out.push_back(std::move(l));
        return;
    }
    std::string t = plainLine(textOf(v));
    if (!t.empty())
        out.push_back(std::move(t));
}

// Appends steps and section headings to one flat list in reading order; the flag in each entry is
// true for a heading. Written step numbers are taken off.
void addSteps(const json& v, std::vector<RecipeStep>& out, int depth) {
    if (depth > kMaxDepth)
        return;
    if (v.is_array()) {
        for (const auto& e : v)
            addSteps(e, out, depth + 1);
        return;
    }
    if (v.is_string()) {
        for (auto& l : plainLines(v.get_ref<const std::string&>()))
            out.push_back({withoutStepNumber(l), false});
        return;
    }
    if (!v.is_object())
        return;
    auto elements = v.find("itemListElement");
    // An object with itemListElement counts as a section even under another type, such as
    // ItemList; only a HowToStep is still read by its own text.
    if (hasType(v, "HowToSection") || (elements != v.end() && !hasType(v, "HowToStep"))) {
        std::string name = field(v, "name");
        if (!name.empty()) {
            // Headings end in exactly one added colon at most: "Sauce" becomes "Sauce:", and
            // "Sauce:" stays as it is.
            if (name.back() != ':')
                name += ':';
            out.push_back({name, true});
        }
        if (elements != v.end())
            addSteps(*elements, out, depth + 1);
        return;
    }
    // A HowToStep: its text, or its name when it has none; a step may hold
    // several lines.
    auto text = v.find("text");
    // With neither text nor name, body refers to v itself. The address test below recognises that
    // case and keeps the function from calling itself on the same object again.
    const json& body = text != v.end() ? *text : v.contains("name") ? v.at("name") : v;
    if (body.is_string()) {
        for (auto& l : plainLines(body.get_ref<const std::string&>()))
            out.push_back({withoutStepNumber(l), false});
    } else if (&body != &v) {
        addSteps(body, out, depth + 1);
    }
}

std::string timeOf(const json& item) {
    const std::string total = field(item, "totalTime");
    if (!total.empty())
        return durationText(total);
    const std::string prep = field(item, "prepTime"), cook = field(item, "cookTime");
    // An absent time counts as 0 and a negative result as unreadable. Prep of 20 minutes and
    // cooking of 40 give 60; if either is negative or the sum is 0, one of the two is shown by
    // itself, cooking first.
    const long p = prep.empty() ? 0 : durationMinutes(prep), c = cook.empty() ? 0 : durationMinutes(cook);
    if (p >= 0 && c >= 0 && p + c > 0)
        return minutesText(p + c);
    return !cook.empty() ? durationText(cook) : prep.empty() ? std::string() : durationText(prep);
}

} // namespace

bool isRecipe(const json& item) {
    return hasType(item, "Recipe");
}

ImportedRecipe recipeOf(const json& item) {
    ImportedRecipe r;
    r.title = field(item, "name");
    if (r.title.empty())
        r.title = field(item, "headline");
    // A recipe given only as its text (what this program exports for a text
    // of another shape) comes back as it was.
    auto text = item.find("text");
    if (text != item.end() && text->is_string() && !item.contains("recipeIngredient") &&
        !item.contains("recipeInstructions")) {
        r.verbatim = true;
        const std::string& t = text->get_ref<const std::string&>();
        // A line ends at CR LF, LF or CR, as the file's reader will see it.
        std::size_t pos = 0;
        // The bound includes t.size(), so a last line without an end is taken too. For "a\r\nb"
        // pos goes 0, 3, 5: the pair counts as one line end, and the step past the size stops the
        // loop.
        while (pos <= t.size()) {
            std::size_t end = t.find_first_of("\r\n", pos);
            if (end == std::string::npos)
                end = t.size();
            std::string line = t.substr(pos, end - pos);
            while (!line.empty() && (line.back() == ' ' || line.back() == '\t'))
                line.pop_back();
            r.text.push_back(std::move(line));
            pos = end + ((end + 1 < t.size() && t[end] == '\r' && t[end + 1] == '\n') ? 2 : 1);
        }
        // Blank lines at the end are dropped, those between lines stay.
        while (!r.text.empty() && r.text.back().empty())
            r.text.pop_back();
        return r;
    }
    // The first key present is used alone, so a recipe that carries both names does not get its
    // ingredients twice.
    for (const char* key : {"recipeIngredient", "ingredients"}) {
        auto it = item.find(key);
        if (it != item.end()) {
            addIngredients(*it, r.ingredients);
            break;
        }
    }
    auto steps = item.find("recipeInstructions");
    if (steps != item.end())
        addSteps(*steps, r.steps, 0);
    r.categories = joinedField(item, "recipeCategory");
    r.yield = field(item, "recipeYield");
    if (r.yield.empty())
        r.yield = field(item, "yield");
    r.time = timeOf(item);
    auto url = item.find("url");
    if (url != item.end() && url->is_string())
        r.source = normaliseSpaces(unescapeMarkup(url->get_ref<const std::string&>()));
    return r;
}

void collectRecipes(const json& item, std::vector<ImportedRecipe>& out, int depth) {
    if (depth > kMaxDepth)
        return;
    if (item.is_array()) {
        for (const auto& e : item)
            collectRecipes(e, out, depth + 1);
        return;
    }
    if (!item.is_object())
        return;
    // The search stops at a recipe, so one nested inside it is not listed separately.
    if (isRecipe(item)) {
        out.push_back(recipeOf(item));
        return;
    }
    // Following each object or list member is what finds "@graph" without naming it. Members come
    // sorted by key, which can differ from their order in the text.
    for (const auto& [key, value] : item.items()) {
        if (value.is_object() || value.is_array())
            collectRecipes(value, out, depth + 1);
    }
}

SchemaFound recipesInJson(std::string_view text) {
    SchemaFound f;
    // The last argument turns exceptions off; malformed text gives a discarded value instead.
    json doc = json::parse(text.begin(), text.end(), nullptr, false);
    if (doc.is_discarded())
        return f;
    f.parsed = true;
    collectRecipes(doc, f.recipes);
    return f;
}

} // namespace snedar::import
