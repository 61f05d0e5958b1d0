/*
 * Checks how the ingredients of several recipes become one shopping list. Lines written in UTF-8
 * are turned into Windows-1251, go into a combiner recipe by recipe, and the finished list is
 * compared as one text, so order, spelling and line breaks count as well as the sums.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "cooking/ShoppingList.h"

using namespace snedar;

namespace {

std::vector<std::string> lines(std::initializer_list<const char*> utf8) {
    std::vector<std::string> v;
    for (const char* l : utf8)
        v.push_back(cp1251(l));
    return v;
}

std::string text(const ShoppingList& list) {
    std::string s;
    for (const auto& l : list.lines())
        s += toUtf8(l) + "\n";
    return s;
}

TEST(ShoppingList, SumsUnitsThatAddAndKeepsOthersSideBySide) {
    ShoppingCombiner c;
    c.add(cp1251("Блины"), lines({"Продукты:", "Мука — 1 ст. ложка", "Молоко — 0,5 л", "Яйца — 2 шт.",
                                  "Соль, сахар — по вкусу", "", "Жарить 2 минуты."}));
    // Written without a heading, with other separators and letter case.
    c.add(cp1251("Пирог"), lines({"мука: 1,5 стакана", "МОЛОКО - 700 мл", "яйца – 3 шт.", "Сахар 800 г",
                                  "Сахар 0,4 кг", "", "Печь 40 минут."}));
    // 0,5 л and 700 мл add to 1,2 л, and 800 г and 0,4 кг to 1,2 кг; spoons and cups do not add
    // and are joined by a plus. "По вкусу" gives way to a real amount.
    EXPECT_EQ(text(c.result()), "Молоко — 1,2 л\n"
                                "Мука — 1 ст. ложка + 1,5 стакана\n"
                                "Сахар — 1,2 кг\n"
                                "Соль\n"
                                "Яйца — 5 шт.\n");
}

TEST(ShoppingList, SameIngredientIgnoringCaseAndYo) {
    ShoppingCombiner c;
    c.add("a", lines({"Ингредиенты:", "Свёкла — 2 шт.", "Лук (крупный) — 1 шт."}));
    c.add("b", lines({"Ингредиенты:", "свекла — 1 шт.", "ЛУК — 1-2 шт."}));
    // The first spelling met is kept, without its remark in brackets; 1 and 1-2 make the range
    // 2-3.
    EXPECT_EQ(text(c.result()), "Лук — 2-3 шт.\nСвёкла — 3 шт.\n");
}

TEST(ShoppingList, NothingDroppedUnreadLinesUnderTheirTitle) {
    ShoppingCombiner c;
    c.add(cp1251("Щи"), lines({"Состав:", "Капуста — 500 г", "Мука — сколько возьмёт тесто", "Вода"}));
    c.add(cp1251("Каша"), lines({"Состав:", "Крупа — 1 стакан"}));
    EXPECT_EQ(text(c.result()), "Капуста — 500 г\n"
                                "Крупа — 1 стакан\n"
                                "\n"
                                "Не разобрано:\n"
                                "Щи:\n"
                                "  Мука — сколько возьмёт тесто\n"
                                "  Вода\n");
}

TEST(ShoppingList, ScaledPerRecipeBeforeSumming) {
    ShoppingCombiner c;
    c.add("a", lines({"Ингредиенты:", "Мука — 300 г", "Сода — 1/2 ч. л."}), Rational::of(1, 2));
    c.add("b", lines({"Ингредиенты:", "Мука — 1 кг", "Сода — 1/4 ч. л."}));
    // Only the first recipe is halved: 150 г + 1 кг, and 1/4 + 1/4.
    EXPECT_EQ(text(c.result()), "Мука — 1,15 кг\nСода — 1/2 ч. л.\n");
}

} // namespace
