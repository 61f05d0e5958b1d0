// A web page, a JSON file, a MealMaster file or a text of any bytes through
// the import's readers: every recipe they give can be stored (one title line,
// lines ended by CR LF, no "####" line), and exported as JSON it reads back to
// the same title and text.
#include "FuzzSupport.h"
#include "import/ImportSource.h"
#include "import/RecipeJson.h"

using namespace snedar;
using namespace snedar::import;
using namespace snedar::fuzz;

namespace {

struct Collect : ImportSink {
    std::vector<ReadyRecipe> recipes;
    void recipe(ReadyRecipe&& r) override { recipes.push_back(std::move(r)); }
    void skipped(const std::string&, const std::string& why, bool) override {
        if (why.empty())
            FUZZ_CHECK(!"a skip names no reason");
    }
};

void checkStorable(const ReadyRecipe& r) {
    FUZZ_CHECK(!r.title.empty() && r.title != "####");
    FUZZ_CHECK(r.title.find_first_of("\r\n") == std::string::npos);
    FUZZ_CHECK(r.text.empty() || r.text.ends_with("\r\n"));
    for (const auto& l : r.lines()) {
        FUZZ_CHECK(l != "####");
        FUZZ_CHECK(l.find_first_of("\r\n") == std::string::npos);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0)
        return 0;
    static const char* const kNames[] = {"page.html", "recipe.json", "recipes.mmf", "note.txt"};
    const std::string_view bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
    Collect c;
    readBytes(kNames[data[0] % 4], bytes, {}, c);
    for (const auto& r : c.recipes) {
        checkStorable(r);
        const std::string json = recipeJson(r.title, r.lines());
        Collect back;
        readBytes("back.json", json, {}, back);
        FUZZ_CHECK(back.recipes.size() == 1);
        FUZZ_CHECK(back.recipes[0].title == r.title);
        FUZZ_CHECK(back.recipes[0].text == r.text);
    }
    return 0;
}
