#pragma once

#include <map>
#include <string>
#include <vector>

#include "cooking/IngredientLine.h"

namespace snedar {

// One line of the list: the ingredient and what to buy of it.
struct ShoppingItem {
    std::string name;   // as first written, with a capital
    std::string amount; // "1,2 кг", "1 ст. ложка + 1,5 стакана"; empty when none is stated
    std::string text() const;
};

struct UnreadLines {
    std::string title;
    std::vector<std::string> lines;
};

struct ShoppingList {
    std::vector<ShoppingItem> items; // by name
    std::vector<UnreadLines> unread; // by recipe, in the order added
    // The list as text: the items, then «Не разобрано:» with each recipe's title.
    std::vector<std::string> lines() const;
};

// Combines the ingredient lines of several recipes into one list.
class ShoppingCombiner {
public:
    // factor scales every amount of the recipe, rounded as the servings view rounds it.
    void add(const std::string& title, const std::vector<std::string>& recipeLines, Rational factor = {1, 1});
    ShoppingList result() const;

private:
    struct Sum {
        std::string unitKey;
        IngredientLine shape; // the first line of this unit: how to write the sum
        Rational low;
        Rational high;
        bool range = false;
        bool allFractions = true;
    };
    struct Entry {
        std::string name;
        std::vector<Sum> sums; // in the order their units first came
        std::string noNumber;  // the first amount with no number
    };
    void addAmount(Entry& entry, const IngredientLine& line);

    std::map<std::string, Entry> m_entries; // by ingredientKey
    std::vector<UnreadLines> m_unread;
};

// «Не разобрано:» in Windows-1251.
const std::string& unreadHeading();

} // namespace snedar
