/*
 * Reads recipes in the MealMaster text format one line at a time and hands each record to a
 * callback when it ends. line() drives a state that moves from Outside through Header and
 * Ingredients to Directions, and the current record and the paragraph being gathered live in
 * members between calls. The first line that does not fit a state is passed on to the next one, so
 * the format needs no separators between its parts. finish() must follow the last line, since a
 * record still open is delivered only there.
 */
#include "import/MealMaster.h"

#include <cctype>
#include <optional>

#include "common/TextFile.h"
#include "import/FieldText.h"

namespace snedar::import {
namespace {

// Given a text cut to the length of the word, as the header keys in line() do, this becomes a
// comparison from the start that ignores case.
bool containsNoCase(std::string_view s, std::string_view word) {
    if (word.size() > s.size())
        return false;
    for (std::size_t i = 0; i + word.size() <= s.size(); ++i) {
        std::size_t k = 0;
        while (k < word.size() && std::tolower(static_cast<unsigned char>(s[i + k])) ==
                                      std::tolower(static_cast<unsigned char>(word[k])))
            ++k;
        if (k == word.size())
            return true;
    }
    return false;
}

bool onlyDashes(std::string_view s) {
    return s.size() >= 5 && s.find_first_not_of('-') == std::string_view::npos;
}

// Bytes from 0x80 up count as letters, so that a section name in UTF-8 Cyrillic is recognised too.
bool hasLetter(std::string_view s) {
    for (char c : s) {
        if (std::isalpha(static_cast<unsigned char>(c)) || static_cast<unsigned char>(c) >= 0x80)
            return true;
    }
    return false;
}

// "MMMMM-----FROSTING-----", "-----FROSTING-----": the name, or empty.
std::string sectionName(std::string_view line) {
    std::string_view t = trimBlanks(line);
    if (t.starts_with("MMMMM"))
        t.remove_prefix(5);
    // The five dashes are needed even after MMMMM, so the bare MMMMM that closes a record is no
    // section; the letter test keeps out a plain rule of dashes.
    if (!t.starts_with("-----") || !hasLetter(t))
        return {};
    while (!t.empty() && t.front() == '-')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == '-')
        t.remove_suffix(1);
    return normaliseSpaces(t);
}

// Case matters: "t" is a teaspoon and "T" a tablespoon. "x" gives no word, and a code the table
// lacks comes back as it stands. The view may point into the argument's own text, which must
// outlive it.
std::string_view unitWord(std::string_view u) {
    struct Unit {
        std::string_view code, word;
    };
    static constexpr Unit kUnits[] = {
        {"x", ""},         {"ts", "tsp"},   {"t", "tsp"},     {"tb", "tbsp"},   {"T", "tbsp"},
        {"c", "cup"},      {"pt", "pint"},  {"qt", "quart"},  {"ga", "gallon"}, {"oz", "oz"},
        {"lb", "lb"},      {"fl", "fl oz"}, {"ml", "ml"},     {"cl", "cl"},     {"dl", "dl"},
        {"l", "l"},        {"mg", "mg"},    {"cg", "cg"},     {"dg", "dg"},     {"g", "g"},
        {"kg", "kg"},      {"sm", "small"}, {"md", "medium"}, {"lg", "large"},  {"cn", "can"},
        {"pk", "package"}, {"pn", "pinch"}, {"dr", "drop"},   {"ds", "dash"},   {"ct", "carton"},
        {"bn", "bunch"},   {"sl", "slice"}, {"ea", "each"},   {"wh", "whole"},  {"ep", "envelope"}};
    for (const auto& unit : kUnits) {
        if (unit.code == u)
            return unit.word;
    }
    return u;
}

struct Ingredient {
    std::string amount, unit, name;
};

// One column of the fixed layout: amount in 0..6, unit in 8..9, name from 11.
bool readColumn(std::string_view s, Ingredient& out) {
    // Blanks at 7 and 10 part the three fields, and twelve bytes are the least that leaves room
    // for a name. Together with the character checks below this is what tells an ingredient from a
    // line of directions.
    if (s.size() < 12 || s[7] != ' ' || s[10] != ' ')
        return false;
    for (std::size_t i = 0; i < 7; ++i) {
        const char c = s[i];
        if (!(c == ' ' || c == '/' || c == '.' || c == '-' || std::isdigit(static_cast<unsigned char>(c))))
            return false;
    }
    for (std::size_t i = 8; i < 10; ++i) {
        if (!(s[i] == ' ' || std::isalpha(static_cast<unsigned char>(s[i]))))
            return false;
    }
    // "      1 c  Sugar" gives "1", "c" and "Sugar". The fields are written before the name is
    // checked, so out may be changed even when the result is false.
    out.amount = normaliseSpaces(s.substr(0, 7));
    out.unit = std::string(trimBlanks(s.substr(8, 2)));
    out.name = normaliseSpaces(s.substr(11));
    return !out.name.empty();
}

// "2", "c", "Flour" gives "2 cup Flour". Empty parts add no blank, so "3" with unit "x" and "Eggs"
// gives "3 Eggs".
std::string ingredientText(const Ingredient& i) {
    std::string t = i.amount;
    const std::string_view u = unitWord(i.unit);
    for (std::string_view part : {u, std::string_view(i.name)}) {
        if (part.empty())
            continue;
        if (!t.empty())
            t += ' ';
        t += part;
    }
    return t;
}

} // namespace

// The program's name must stand in the line, because a section heading opens with the same
// characters.
bool MealMasterReader::isStartLine(std::string_view line) {
    const std::string_view t = trimBlanks(line);
    return (t.starts_with("MMMMM") || t.starts_with("-----")) && containsNoCase(t, "Meal-Master");
}

void MealMasterReader::begin() {
    m_current = {};
    // line() has already counted the start line, so this is that line's own number.
    m_current.line = m_lineNo;
    m_paragraph.clear();
    m_state = State::Header;
    ++m_records;
}

// The last paragraph is flushed first, or a recipe whose only text is that paragraph would be
// judged empty. A reason passed in wins over the two checks here, and the record reaches the
// callback either way.
void MealMasterReader::end(std::string why) {
    flushParagraph();
    if (why.empty() && m_current.recipe.title.empty())
        why = "нет названия";
    else if (why.empty() && m_current.recipe.empty())
        why = "нет ни ингредиентов, ни приготовления";
    m_current.why = std::move(why);
    m_state = State::Outside;
    m_onRecord(std::move(m_current));
    m_current = {};
}

// Closes the gathered paragraph as one step, without its own number since renderLines writes one.
// Callers need not check whether there is a paragraph.
void MealMasterReader::flushParagraph() {
    if (m_paragraph.empty())
        return;
    m_current.recipe.steps.push_back({withoutStepNumber(m_paragraph), false});
    m_paragraph.clear();
}

void MealMasterReader::ingredientLine(std::string_view text) {
    auto& ingredients = m_current.recipe.ingredients;
    if (trimBlanks(text).empty())
        return;
    // Tested before the columns: "-----FROSTING-----" has no blank at 7, so it would fail the
    // layout and end the ingredient list.
    if (std::string name = sectionName(text); !name.empty()) {
        ingredients.push_back(name + ":");
        return;
    }
    Ingredient left, right;
    // The line that breaks the layout is already the first of the directions, so it is passed on,
    // not lost. The record does not return to Ingredients afterwards.
    if (!readColumn(text, left)) {
        m_state = State::Directions;
        directionLine(text);
        return;
    }
    // The second column starts at 41, after blanks at 39 and 40. The right half is tried before
    // left is read again, so when it fails left still holds the whole line, with a long name
    // uncut.
    const bool twoColumns = text.size() > 41 && text[39] == ' ' && text[40] == ' ' &&
                            readColumn(text.substr(41), right) && readColumn(text.substr(0, 39), left);
    for (const Ingredient* i : {&left, twoColumns ? &right : nullptr}) {
        if (!i)
            continue;
        // "-finely chopped" goes on the line before.
        if (i->amount.empty() && i->unit.empty() && i->name.front() == '-' && !ingredients.empty()) {
            // A dash with nothing readable after it adds nothing, not a trailing blank.
            if (const std::string more = normaliseSpaces(std::string_view(i->name).substr(1)); !more.empty())
                ingredients.back() += " " + more;
            continue;
        }
        ingredients.push_back(ingredientText(*i));
    }
}

void MealMasterReader::directionLine(std::string_view text) {
    const std::string_view t = trimBlanks(text);
    if (t.empty()) {
        flushParagraph();
        return;
    }
    // Flushing first keeps the step before the heading ahead of it; the true flag is what leaves
    // the heading without a number.
    if (std::string name = sectionName(text); !name.empty()) {
        flushParagraph();
        m_current.recipe.steps.push_back({name + ":", true});
        return;
    }
    const std::string words = normaliseSpaces(t);
    if (words.empty()) {
        flushParagraph();
        return;
    }
    if (!m_paragraph.empty())
        m_paragraph += ' ';
    m_paragraph += words;
}

void MealMasterReader::line(std::string_view text) {
    ++m_lineNo;
    // Looked for in each state, so a record that lacks its end is closed with a reason and does
    // not swallow the next one.
    if (isStartLine(text)) {
        if (m_state != State::Outside)
            end("запись оборвана: следующая начинается раньше её конца");
        // The framing decides the end: a line of dashes closes a record opened with dashes, but
        // not one opened with MMMMM.
        m_dashFraming = !trimBlanks(text).starts_with("MMMMM");
        begin();
        return;
    }
    if (m_state == State::Outside)
        return;
    const std::string_view t = trimBlanks(text);
    if ((m_dashFraming && onlyDashes(t)) || (!m_dashFraming && t == "MMMMM")) {
        end({});
        return;
    }
    if (m_state == State::Header) {
        if (t.empty())
            return;
        // An empty value still counts as found; nullopt means the line has another key or none.
        auto value = [&](std::string_view key) -> std::optional<std::string> {
            if (t.size() < key.size() || !containsNoCase(t.substr(0, key.size()), key))
                return std::nullopt;
            return normaliseSpaces(t.substr(key.size()));
        };
        if (auto v = value("Title:")) {
            m_current.recipe.title = *v;
            return;
        }
        if (auto v = value("Categories:")) {
            // "None" is what the program writes for no category.
            std::string c = *v;
            if (c == "None")
                c.clear();
            // Categories stand in columns; one list, separated by commas.
            std::string joined;
            std::size_t pos = 0;
            // Empty parts are dropped: "Cakes, , Pies" gives "Cakes, Pies".
            while (pos < c.size()) {
                std::size_t comma = c.find(',', pos);
                std::string one = normaliseSpaces(std::string_view(c).substr(
                    pos, comma == std::string::npos ? std::string::npos : comma - pos));
                if (!one.empty())
                    joined += (joined.empty() ? "" : ", ") + one;
                if (comma == std::string::npos)
                    break;
                pos = comma + 1;
            }
            m_current.recipe.categories = joined;
            return;
        }
        if (auto v = value("Yield:")) {
            m_current.recipe.yield = *v;
            return;
        }
        if (auto v = value("Servings:")) {
            m_current.recipe.yield = *v;
            return;
        }
        if (auto v = value("Preparation Time:")) {
            m_current.recipe.time = *v;
            return;
        }
        // The state is set before the call because ingredientLine may move it on to Directions;
        // the other order would undo that.
        m_state = State::Ingredients;
        ingredientLine(text);
        return;
    }
    if (m_state == State::Ingredients)
        ingredientLine(text);
    else
        directionLine(text);
}

void MealMasterReader::finish() {
    if (m_state != State::Outside)
        end("запись оборвана: файл кончается раньше её конца");
}

} // namespace snedar::import
