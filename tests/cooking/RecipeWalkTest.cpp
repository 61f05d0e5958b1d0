// The collection's recipes as the readers see them: the body split at every
// kind of line end, and the ingredient lines read on several threads given in
// the same order, line for line, as one thread reading each recipe's text.
#include <algorithm>

#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "cooking/RecipeWalk.h"
#include "cooking/Servings.h"
#include "recipes/RecordMarkers.h"
#include "search/VolumeWalk.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::FakePlatform;

namespace {

// Volumes of very different sizes, recipes with and without a heading of
// ingredients, lines that cannot be read, and a listed volume that is absent.
void buildCollection(AppFolderBuilder& app) {
    // The sizes add up to 454, the count the first test asks for, and the empty volume stands
    // between filled ones.
    const std::vector<int> sizes = {1, 90, 0, 4, 300, 2, 57};
    std::vector<std::string> names;
    int n = 0;
    for (std::size_t v = 0; v < sizes.size(); ++v) {
        std::vector<AppFolderBuilder::Record> records;
        // n runs on from one volume to the next, so the titles go from 0 to 453 without a repeat
        // and two volumes swapped in the output show up.
        for (int i = 0; i < sizes[v]; ++i, ++n) {
            AppFolderBuilder::Record r;
            r.title = "Блюдо " + std::to_string(n);
            // Recipes 3, 7, 11 and so on, 113 of the 454, get the body without a heading, so both
            // ways of finding ingredient lines are mixed in all but the smallest volumes.
            if (n % 4 != 3)
                r.body = {"Выход: " + std::to_string(n % 6 + 1) + " порции.",
                          "",
                          "Ингредиенты:",
                          "Мука — " + std::to_string(n % 900 + 1) + " г",
                          "Сахар (мелкий) – 1 1/2 стакана",
                          n % 5 == 0 ? "Что-то непонятное" : "Яйца - 2 шт.",
                          "Соль, перец — по вкусу",
                          "",
                          "Приготовление:",
                          "Смешать " + std::to_string(n) + " минут."};
            else
                r.body = {"Свекла 300 г.", "Морковь 2 шт.", "Варить " + std::to_string(n % 40) + " минут."};
            records.push_back(r);
        }
        names.push_back("vol" + std::to_string(v) + ".txt");
        app.volume(names.back(), records);
    }
    names.push_back("missing.txt");
    app.volumeList(names);
}

// Everything of one ingredient line a reader hands on, as text.
std::string described(const RecipeIngredient& r) {
    // Kind and unit go in as numbers beside the text, so two lines that print alike but were
    // classed differently still compare as different.
    const IngredientLine& l = r.line;
    std::string s = std::to_string(r.lineIndex) + " " + std::to_string(static_cast<int>(l.kind));
    for (const auto& name : l.names)
        s += " [" + toUtf8(name) + "]";
    return s + " " + toUtf8(amountText(l)) + " " + std::to_string(static_cast<int>(l.unit)) + " " +
           toUtf8(l.rest);
}

// Each test gets the collection on disk and its volume list in m_table. The thread count is set by
// a free function and would outlast the test, so TearDown puts it back to 0, also after a failed
// ASSERT.
class RecipeWalk : public ::testing::Test {
protected:
    void SetUp() override {
        buildCollection(m_app);
        // The list can be read only after buildCollection() has written it.
        readVolumeList(m_app.path(), m_table);
    }
    void TearDown() override { setSearchThreads(0); }

    AppFolderBuilder m_app;
    VolumeTable m_table;
};

} // namespace

TEST_F(RecipeWalk, IngredientsOnSeveralThreadsComeInTheOrderOfOneThreadReadingEachText) {
    FakePlatform fake;
    // Titles and lines go into one flat list, so a line that is lost, doubled, moved or given to
    // another recipe makes the lists differ.
    std::vector<std::string> expected;
    const SearchResult one =
        forEachRecipeText(m_app.path(), m_table, fake.platform(),
                          [&](std::string_view title, const std::vector<std::string_view>& body) {
                              expected.push_back(toUtf8(title));
                              for (const auto& r : readRecipeIngredients(body))
                                  expected.push_back(described(r));
                          });
    ASSERT_EQ(one.found, 454);
    // The titles alone give 454 entries, so passing 1362 takes more than 908 ingredient lines.
    // Without this check two readers that found no ingredients would agree.
    ASSERT_GT(expected.size(), 454u * 3);
    for (int threads : {1, 2, 3, 8}) {
        setSearchThreads(threads);
        std::vector<std::string> got;
        const SearchResult many =
            forEachRecipeIngredients(m_app.path(), m_table, fake.platform(),
                                     [&](const std::string& title, const RecipeIngredientsView& ingredients) {
                                         // owning() turns a line of the view into the kind of line
                                         // described() takes, so both readers are compared in the
                                         // same text form.
                                         got.push_back(toUtf8(title));
                                         for (const auto& r : ingredients.lines)
                                             got.push_back(described({r.lineIndex, ingredients.owning(r)}));
                                     });
        EXPECT_EQ(got, expected) << threads << " threads";
        EXPECT_EQ(many.found, one.found);
        // The list names missing.txt, which is not on disk; that must not count as a read error.
        EXPECT_FALSE(many.readError);
    }
}

// A line ends at CR LF, at a lone LF or at a lone CR, short lines and lines
// longer than the reader's blocks alike.
TEST(RecipeText, BodyLinesEndAtEveryKindOfLineEnd) {
    AppFolderBuilder app;
    const std::string longLine(40, 'x');
    AppFolderBuilder::Record r;
    r.title = "Блюдо";
    // One entry can hold several lines: the first gives three. The CR after "ы" ends that line,
    // and the line end that follows the entry ends an empty one, hence the empty line before the
    // last in the expected list.
    r.body = {"первая\nвторая\rтретья", longLine + "\r" + longLine + "\n" + longLine, "", "ы\r", "последняя"};
    app.volume("vol.txt", {r});
    app.volumeList({"vol.txt"});
    VolumeTable table;
    readVolumeList(app.path(), table);
    FakePlatform fake;
    std::vector<std::string> lines;
    forEachRecipeText(app.path(), table, fake.platform(),
                      [&](std::string_view, const std::vector<std::string_view>& body) {
                          for (std::string_view l : body)
                              lines.push_back(toUtf8(l));
                      });
    const std::vector<std::string> expected = {"первая", "вторая", "третья", longLine, longLine,
                                               longLine, "",       "ы",      "",       "последняя"};
    EXPECT_EQ(lines, expected);
}

// Volumes cut into pieces at any byte give what the walk of whole volumes
// gives, also where a record runs over the start of the next ones (a missing
// stop line), where the walk leaves a volume early, and at every kind of line end.
TEST(RecordPieces, CutAnywhereTheyGiveTheWalkOfWholeVolumes) {
    const std::string start(kStartMarker), list(kListMarker), stop(kStopMarker);
    // Without its stop line a record runs on into the next one, because the search for its end
    // finds the stop line of a later record.
    auto record = [&](const std::string& title, const std::string& eol, bool stopLine = true) {
        std::string r = start + eol + cp1251(title) + eol + list + eol + "a" + eol + "b" + eol;
        return stopLine ? r + stop + eol : r;
    };
    std::string plain, odd;
    for (int i = 0; i < 40; ++i)
        plain += record("Блюдо " + std::to_string(i), i % 3 == 0 ? "\n" : i % 3 == 1 ? "\r" : "\r\n");
    // Records 3, 10, 17 and 24 have no stop line, so the end of record 3 is the stop line of
    // record 4.
    for (int i = 0; i < 30; ++i)
        odd += record("Суп " + std::to_string(i), "\r\n", i % 7 != 3);
    // The first title makes the test below give up the volume, so the second must not turn up in
    // any walk.
    odd += record("уйти", "\r\n") + record("после ухода", "\r\n");
    AppFolderBuilder app;
    app.bytes("db/plain.txt", plain).bytes("db/odd.txt", odd).bytes("db/again.txt", plain);
    app.volumeList({"plain.txt", "odd.txt", "missing.txt", "again.txt"});
    VolumeTable table;
    readVolumeList(app.path(), table);
    FakePlatform fake;
    // The test fills the listing and returns the place after the stop line, where the walk goes
    // on; npos tells it to leave the volume. It keeps nothing between calls, so it gives the same
    // answer whichever piece a record is met in.
    auto makeTest = []() -> RecordTest {
        return [](VolumeScan& scan, const VolumeScan::Line& t, Listing& listing) {
            listing.take(scan, t);
            if (listing.title == cp1251("уйти"))
                return VolumeScan::npos;
            const std::uint64_t s = scan.findLine(markerFinders().stop, t.next);
            return s == VolumeScan::npos ? s : scan.line(s).next;
        };
    };
    // A pieceBytes of 0 takes the walk of whole volumes as the reference; any other value is the
    // size of the pieces.
    auto walk = [&](std::uint64_t pieceBytes) {
        std::vector<std::string> seen;
        SearchResult result;
        auto found = [&](Listing& l) { seen.push_back(toUtf8(l.title)); };
        // The bars stand among the titles in the order of the calls, so a call of after() that
        // comes too early or too late breaks the comparison. They are no recipes and are left out
        // of the count below.
        auto after = [&] {
            seen.push_back("|");
            return true;
        };
        if (pieceBytes == 0)
            forEachListingInOrder(app.path(), table, fake.platform(), result, {}, makeTest, found, after);
        else
            forEachListingInPieces(app.path(), table, fake.platform(), result, {}, makeTest, found, after,
                                   pieceBytes);
        EXPECT_EQ(result.found,
                  static_cast<long>(std::count_if(seen.begin(), seen.end(),
                                                  [](const std::string& s) { return s != "|"; })));
        return seen;
    };
    setSearchThreads(1);
    const std::vector<std::string> whole = walk(0);
    // plain.txt and again.txt hold the same bytes, so its last title comes twice: the walk goes on
    // past the volume it left early and the missing one.
    ASSERT_EQ(std::count(whole.begin(), whole.end(), "Блюдо 39"), 2);
    ASSERT_EQ(std::count(whole.begin(), whole.end(), "после ухода"), 0);
    // Pieces of one byte put a cut inside every marker and between CR and LF, the places where a
    // reader that sees only its own piece would go wrong.
    for (int threads : {1, 3, 8})
        for (std::uint64_t bytes : {1, 2, 13, 40, 100, 333, 5000}) {
            setSearchThreads(threads);
            EXPECT_EQ(walk(bytes), whole) << threads << " threads, pieces of " << bytes;
        }
    // There is no fixture here to put the thread count back.
    setSearchThreads(0);
}
