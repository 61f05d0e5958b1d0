/*
 * Reads recipes out of web pages, from JSON-LD scripts and from microdata, and compares titles,
 * laid-out text and the number of skips with a table of pages. The pages are put together by
 * page() and ld(), go through readBytes, and arrive in a RecordingSink. Two tests outside the
 * table check the replacements reported per recipe and a page in Windows-1251.
 */
#include <gtest/gtest.h>

#include "ImportTestSink.h"
#include "import/ImportSource.h"

using namespace snedar;
using snedar::test::RecordingSink;

namespace {

// The name becomes part of the test's name, so it may hold only letters, digits and underscores.
// When no titles are expected, firstText is not looked at.
struct PageCase {
    const char* name;
    std::string html;
    std::vector<std::string> titles;
    std::string firstText; // the stored text of the first recipe
    int skipped = 0;
};

// Wraps the body in a title, a menu and a footer, whose words must not find their way into a
// recipe.
std::string page(const std::string& body) {
    return "<!DOCTYPE html><html><head><meta charset=\"utf-8\"><title>Сайт</title></head><body>"
           "<nav><a href=\"/\">Главная</a></nav>" +
           body + "<footer>© Сайт</footer></body></html>";
}

std::string ld(const std::string& json) {
    return "<script type=\"application/ld+json\">" + json + "</script>";
}

// Holds several irregular values on purpose: a double space in an ingredient, a step that brings
// its own number, a yield given as a list, and an ISO 8601 duration.
const std::string kBorschJson =
    R"({"@context":"https://schema.org","@type":"Recipe","name":"Борщ","url":"https://example.test/borsch",)"
    R"("recipeIngredient":["свёкла — 2 шт.","капуста  — 300 г"],)"
    R"("recipeInstructions":[{"@type":"HowToStep","text":"Сварить бульон."},)"
    R"({"@type":"HowToStep","text":"2. Добавить овощи."}],"recipeYield":["6","6 порций"],"totalTime":"PT1H30M"})";

// The double space shrinks to one, the step's own "2." is removed before the steps are numbered,
// the first yield in the list is used, and PT1H30M is written as «1 ч 30 мин».
const std::string kBorschText = "Ингредиенты:\nсвёкла — 2 шт.\nкапуста — 300 г\n\nПриготовление:\n"
                                "1. Сварить бульон.\n2. Добавить овощи.\n\nВыход: 6\nВремя: 1 ч 30 мин\n"
                                "Источник: https://example.test/borsch\n";

// Some cases need a second look. InGraph cuts the context off kBorschJson and puts the opening
// brace back, so the recipe can sit inside a graph. TypeAsList has no total time, so 10 + 20 gives
// 30 minutes. In MicrodataOnly the author's nested name must not replace the dish's. HowToSections
// keeps counting steps across sections and does not double a colon. NoRecipe expects one skip,
// while broken JSON-LD beside good microdata expects none.
std::vector<PageCase> cases() {
    return {
        {"JsonLdAlone", page(ld(kBorschJson)), {"Борщ"}, kBorschText},
        {"InGraph",
         page(ld(R"({"@context":"https://schema.org","@graph":[{"@type":"WebSite","name":"Сайт"},)"
                 R"({"@type":"BreadcrumbList","itemListElement":[]},)" +
                 kBorschJson.substr(kBorschJson.find(",\"@type\"") + 1).insert(0, "{") + "]}")),
         {"Борщ"},
         kBorschText},
        {"TypeAsList",
         page(ld(R"({"@type":["Recipe","NewsArticle"],"name":"Каша","recipeIngredient":"пшено",)"
                 R"("recipeInstructions":"Варить.","prepTime":"PT10M","cookTime":"PT20M"})")),
         {"Каша"},
         "Ингредиенты:\nпшено\n\nПриготовление:\n1. Варить.\n\nВремя: 30 мин\n"},
        {"MicrodataOnly",
         page(R"(<div itemscope itemtype="http://schema.org/Recipe"><h1 itemprop="name">Блины</h1>)"
              R"(<meta itemprop="totalTime" content="PT45M"><span itemprop="recipeYield">10 штук</span>)"
              R"(<ul><li itemprop="recipeIngredient">мука &mdash; 200 г</li><li itemprop="recipeIngredient">)"
              R"(молоко — 0,5 л</li></ul><div itemprop="recipeInstructions"><p>Замесить тесто.</p>)"
              R"(<p>Жарить на сковороде.</p></div>)"
              R"(<div itemprop="author" itemscope itemtype="http://schema.org/Person">)"
              R"(<span itemprop="name">Автор</span></div></div>)"),
         {"Блины"},
         "Ингредиенты:\nмука — 200 г\nмолоко — 0,5 л\n\nПриготовление:\n1. Замесить тесто.\n"
         "2. Жарить на сковороде.\n\nВыход: 10 штук\nВремя: 45 мин\n"},
        {"SeveralRecipes",
         page(ld(R"([{"@type":"Recipe","name":"Первое","recipeIngredient":["вода"]},)"
                 R"({"@type":"Recipe","name":"Второе","recipeIngredient":["соль"]}])") +
              ld(R"({"@type":"Recipe","name":"Третье","recipeInstructions":"Подать."})")),
         {"Первое", "Второе", "Третье"},
         "Ингредиенты:\nвода\n"},
        {"HowToSections",
         page(ld(R"({"@type":"Recipe","name":"Торт","recipeInstructions":[)"
                 R"({"@type":"HowToSection","name":"Для коржей","itemListElement":[)"
                 R"({"@type":"HowToStep","text":"Взбить яйца."},{"@type":"HowToStep","text":"Испечь."}]},)"
                 R"({"@type":"HowToSection","name":"Для крема:","itemListElement":[)"
                 R"({"@type":"HowToStep","name":"Взбить сливки."}]}]})")),
         {"Торт"},
         "Приготовление:\nДля коржей:\n1. Взбить яйца.\n2. Испечь.\nДля крема:\n3. Взбить сливки.\n"},
        {"InstructionsOneString",
         page(ld(R"({"@type":"Recipe","name":"Чай","recipeInstructions":)"
                 R"("<p>1) Вскипятить воду.</p><p>Заварить&nbsp;чай.<br>Подать.</p>"})")),
         {"Чай"},
         "Приготовление:\n1. Вскипятить воду.\n2. Заварить чай.\n3. Подать.\n"},
        {"EntitiesAndForeignLetters",
         page(ld(R"({"@type":"Recipe","name":"Crème brûlée","recipeIngredient":)"
                 R"(["½ cup sugar &amp; salt","<b>250&#160;г</b> сливок","ﬁne flour, 180°"]})")),
         {"Creme brulee"},
         "Ингредиенты:\n1/2 cup sugar & salt\n250 г сливок\nfine flour, 180°\n"},
        {"MicrodataTextWithMarkupCharacters",
         page(
             R"(<div itemscope itemtype="https://schema.org/Recipe"><span itemprop="name">Соль &amp; перец</span>)"
             R"(<link itemprop="url" href="https://example.test/r?a=1&amp;b=2">)"
             R"(<p itemprop="recipeIngredient">вода &lt;холодная&gt; &lt;b&gt;</p></div>)"),
         {"Соль & перец"},
         "Ингредиенты:\nвода <холодная> <b>\n\nИсточник: https://example.test/r?a=1&b=2\n"},
        {"NoRecipe", page(ld(R"({"@type":"Article","name":"Новости"})") + "<p>Просто текст</p>"), {}, "", 1},
        {"BrokenJsonLdBesideMicrodata",
         page(
             ld("{\"@type\": \"Recipe\", broken") +
             R"(<article itemscope itemtype="https://schema.org/Recipe"><meta itemprop="name" content="Квас">)"
             R"(<div itemprop="recipeIngredient">хлеб</div></article>)"),
         {"Квас"},
         "Ингредиенты:\nхлеб\n"},
    };
}

class WebPageTest : public ::testing::TestWithParam<PageCase> {};

// Only the first recipe's text is compared; for the others in a page the titles are enough.
TEST_P(WebPageTest, ReadsTheRecipesAsStored) {
    const PageCase& c = GetParam();
    RecordingSink sink;
    import::readBytes("page.html", c.html, {}, sink);
    EXPECT_EQ(sink.titles(), c.titles);
    // text(0) throws when there is no recipe, so it is asked for only where one is expected.
    if (!c.titles.empty()) {
        EXPECT_EQ(sink.text(0), c.firstText);
    }
    // The exact count matters: an unexpected skip fails the case even if the recipes are right.
    EXPECT_EQ(static_cast<int>(sink.skips.size()), c.skipped);
}

// Names each test after its case, so a failure points to the page and not to a number.
INSTANTIATE_TEST_SUITE_P(Pages, WebPageTest, ::testing::ValuesIn(cases()),
                         [](const auto& testInfo) { return std::string(testInfo.param.name); });

// The list follows the order of reading, title first and then ingredients. The second recipe
// starts with an empty list of its own, and its ° needs no replacement because Windows-1251 has
// it.
TEST(WebPageReplacements, AreReportedPerRecipe) {
    RecordingSink sink;
    import::readBytes("p.html",
                      page(ld(R"([{"@type":"Recipe","name":"Crème","recipeIngredient":["½ égg","ﬁg"]},)"
                              R"({"@type":"Recipe","name":"Щи","recipeIngredient":["капуста 180°"]}])")),
                      {}, sink);
    ASSERT_EQ(sink.recipes.size(), 2u);
    EXPECT_EQ(sink.recipes[0].replaced, (std::vector<std::string>{"è → e", "½ → 1/2", "é → e", "ﬁ → fi"}));
    EXPECT_TRUE(sink.recipes[1].replaced.empty());
}

// page() declares UTF-8, so this page is written out by hand. Its bytes are Windows-1251 and its
// meta element says so; the title comes out right only if the text is decoded accordingly.
TEST(WebPageWindows1251, DeclaredCharsetIsHonoured) {
    const std::string html =
        cp1251("<html><head><meta http-equiv=\"Content-Type\" content=\"text/html; "
               "charset=windows-1251\"></head><body><script type=\"application/ld+json\">"
               "{\"@type\":\"Recipe\",\"name\":\"Окрошка\",\"recipeIngredient\":[\"квас\"]}"
               "</script></body></html>");
    RecordingSink sink;
    import::readBytes("p.html", html, {}, sink);
    EXPECT_EQ(sink.titles(), std::vector<std::string>{"Окрошка"});
}

} // namespace
