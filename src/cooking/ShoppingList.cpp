/*
 * Merges the ingredient lines of several recipes into one list with summed amounts. add reads and
 * scales a recipe's lines and files each under the key of every ingredient it names; addAmount
 * keeps one running sum per kind of unit, metric ones in grams or millilitres. result builds the
 * list without changing what was gathered, so more recipes can be added afterwards. Lines that
 * could not be read are kept by recipe and printed last.
 */
#include "cooking/ShoppingList.h"

#include "common/Cp1251.h"
#include "common/UpperCase.h"
#include "cooking/Servings.h"

namespace snedar {
namespace {

// Units that add: grams with kilograms, millilitres with litres; any other
// unit with itself, a word the reader does not know with the same word.
std::string unitKeyOf(const IngredientLine& line) {
    switch (line.unit) {
    case Unit::Gram:
    case Unit::Kilogram:
        return "g";
    case Unit::Millilitre:
    case Unit::Litre:
        return "ml";
    // The "?" keeps a unit word's key apart from "g", "ml" and the enum numbers below.
    case Unit::Other:
        return "?" + ingredientKey(line.unitText);
    default:
        return std::to_string(static_cast<int>(line.unit));
    }
}

// Brings kilograms and litres to the unit the sums are kept in: 1 kg and 200 g add up to 1200.
Rational inBase(const IngredientLine& line, Rational v) {
    return line.unit == Unit::Kilogram || line.unit == Unit::Litre ? v * Rational::of(1000) : v;
}

// low and high come in grams or millilitres, and high alone picks the unit for both: 1200 g is
// written as 1,2 kg, and a range of 900 to 1100 g as 0,9 to 1,1 kg.
std::string metricText(const std::string& key, Rational low, Rational high, bool range,
                       const std::string& rangeSeparator) {
    // The larger unit once the sum reaches it.
    const bool large = !(high < Rational::of(1000));
    const Rational k = large ? Rational::of(1, 1000) : Rational::of(1);
    std::string text = formatDecimal((low * k).value());
    if (range)
        text += rangeSeparator + formatDecimal((high * k).value());
    if (key == "g")
        text += cp1251(large ? " кг" : " г");
    else
        text += cp1251(large ? " л" : " мл");
    return text;
}

} // namespace

const std::string& unreadHeading() {
    static const std::string text = cp1251("Не разобрано:");
    return text;
}

std::string ShoppingItem::text() const {
    return amount.empty() ? name : name + cp1251(" — ") + amount;
}

void ShoppingCombiner::addAmount(Entry& entry, const IngredientLine& line) {
    if (!line.hasNumber) {
        if (entry.noNumber.empty())
            entry.noNumber = line.noNumber;
        return;
    }
    const std::string key = unitKeyOf(line);
    Sum* sum = nullptr;
    for (Sum& s : entry.sums)
        if (s.unitKey == key)
            sum = &s;
    if (!sum) {
        // The new sum starts at zero, since the line's own amount is added below like that of
        // later lines. The pointer stays good because nothing more is pushed before it is used.
        entry.sums.push_back({key, line, {0, 1}, {0, 1}, false, true});
        sum = &entry.sums.back();
    }
    // The ends are summed apart: 2–3 and 4–5 give 6–8. One range makes the whole sum a range, and
    // one amount not written as a fraction ends the fraction style for the sum.
    sum->low = sum->low + inBase(line, line.low);
    sum->high = sum->high + inBase(line, line.high);
    sum->range = sum->range || line.isRange;
    sum->allFractions = sum->allFractions && line.writtenAsFraction;
}

void ShoppingCombiner::add(const std::string& title, const std::vector<std::string>& recipeLines,
                           Rational factor) {
    UnreadLines unread{title, {}};
    for (const RecipeIngredient& r : readRecipeIngredients(recipeLines)) {
        if (r.line.kind == IngredientLine::Kind::Unreadable) {
            unread.lines.push_back(recipeLines[r.lineIndex]);
            continue;
        }
        // Each recipe is rounded before it is summed: one piece from each of two recipes at factor
        // 1/4 counts as 1/2 and 1/2, so 1 in all.
        const IngredientLine line = scaledAmount(r.line, factor);
        // A line that names several ingredients gives its full amount to each of them.
        for (const std::string& name : line.names) {
            Entry& e = m_entries[ingredientKey(name)];
            // The first spelling met names the entry; later ones with the same key only add to it.
            // A Windows-1251 letter is one byte, so raising one char is enough.
            if (e.name.empty()) {
                e.name = name;
                e.name[0] = static_cast<char>(ansiUpper(static_cast<unsigned char>(e.name[0])));
            }
            addAmount(e, line);
        }
    }
    if (!unread.lines.empty())
        m_unread.push_back(std::move(unread));
}

ShoppingList ShoppingCombiner::result() const {
    ShoppingList list;
    static const std::string plus = " + ";
    // The map is walked in the order of its keys, which becomes the order of the list.
    for (const auto& [key, e] : m_entries) {
        ShoppingItem item{e.name, {}};
        for (const Sum& s : e.sums) {
            if (!item.amount.empty())
                item.amount += plus;
            // The first line may be a single amount while a later one made the sum a range. It
            // then has no separator to lend, and a hyphen is used.
            const std::string separator = s.shape.isRange ? s.shape.rangeSeparator : std::string("-");
            if (s.unitKey == "g" || s.unitKey == "ml") {
                item.amount += metricText(s.unitKey, s.low, s.high, s.range, separator);
                continue;
            }
            IngredientLine shown = s.shape;
            shown.low = s.low;
            shown.high = s.high;
            shown.isRange = s.range;
            shown.rangeSeparator = separator;
            shown.writtenAsFraction = s.allFractions;
            item.amount += amountText(shown);
        }
        list.items.push_back(std::move(item));
    }
    list.unread = m_unread;
    return list;
}

std::vector<std::string> ShoppingList::lines() const {
    std::vector<std::string> out;
    for (const ShoppingItem& item : items)
        out.push_back(item.text());
    if (!unread.empty()) {
        // An empty line sets the unread part off from the items.
        out.emplace_back();
        out.push_back(unreadHeading());
        for (const UnreadLines& u : unread) {
            out.push_back(u.title + ":");
            for (const std::string& l : u.lines)
                out.push_back("  " + l);
        }
    }
    return out;
}

} // namespace snedar
