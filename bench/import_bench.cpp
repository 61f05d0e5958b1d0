// One recipe web page read as a large real page is: navigation, comments and
// scripts around the JSON-LD and the microdata.
#include <benchmark/benchmark.h>
#include <string>

#include "import/ImportSource.h"

namespace {

// Builds the page in three layers: 40 stylesheet and script pairs whose script text holds a quoted
// tag that is not markup, one JSON-LD block, and 3000 reader comments that make up the bulk. The
// recipe sits second in @graph, after a WebSite entry, and its type is an array, so looking only
// at the first entry would miss it.
std::string bigPage() {
    std::string p = "<!DOCTYPE html><html lang=\"ru\"><head><meta charset=\"utf-8\"><title>Борщ</title>";
    for (int i = 0; i < 40; ++i)
        p += "<link rel=\"stylesheet\" href=\"/css/" + std::to_string(i) + ".css\"><script>var a" +
             std::to_string(i) + " = {x: [1,2,3], y: \"<div>\"};</script>";
    p += "<script type=\"application/ld+json\">{\"@context\":\"https://schema.org\",\"@graph\":[{\"@type\":"
         "\"WebSite\",\"name\":\"Сайт\"},{\"@type\":[\"Recipe\"],\"name\":\"Борщ "
         "украинский\",\"recipeIngredient\":[";
    // No comma goes before the first item, which keeps the array valid JSON; the steps below do
    // the same.
    for (int i = 0; i < 25; ++i)
        p += std::string(i ? "," : "") + "\"ингредиент " + std::to_string(i) + " &mdash; 100&nbsp;г\"";
    p += "],\"recipeInstructions\":[";
    for (int i = 0; i < 15; ++i)
        p += std::string(i ? "," : "") + "{\"@type\":\"HowToStep\",\"text\":\"<p>Шаг " + std::to_string(i) +
             ": нарезать, обжарить и тушить 10 минут, crème.</p>\"}";
    p += "],\"totalTime\":\"PT2H\",\"recipeYield\":\"8\"}]}</script></head><body>";
    for (int i = 0; i < 3000; ++i)
        p += "<div class=\"comment\"><a href=\"/u/" + std::to_string(i) +
             "\">Пользователь</a><p>Отличный рецепт, "
             "спасибо! &laquo;Борщ&raquo; вышел на славу.</p><span itemprop=\"x\">" +
             std::to_string(i) + "</span></div>\n";
    p += "</body></html>";
    return p;
}

struct CountingSink : snedar::import::ImportSink {
    int n = 0;
    void recipe(snedar::import::ReadyRecipe&&) override { ++n; }
    void skipped(const std::string&, const std::string&, bool) override {}
};

void BM_OneWebPage(benchmark::State& state) {
    // Built before the loop, so that only the reading is timed.
    const std::string page = bigPage();
    for (auto _ : state) {
        // A new sink for each pass keeps the count per page: 0 recipes and 2 recipes are both
        // reported as an error.
        CountingSink sink;
        snedar::import::readBytes("page.html", page, {}, sink);
        if (sink.n != 1)
            state.SkipWithError("no recipe");
    }
    state.SetLabel(std::to_string(page.size()) + " bytes");
}
BENCHMARK(BM_OneWebPage)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
