// db/base.lst and db/user.inf of any bytes: a sound tree in file order (a
// section named twice at one level shown once), the
// picture pass reaching 100 %, marks only on recipes and surviving a rewrite,
// the catalog search listing lines that hold the query.
#include "FuzzSupport.h"
#include "recipes/CatalogTree.h"
#include "recipes/Finder.h"
#include "search/FullTextSearch.h"
#include "userdata/Marks.h"

using namespace snedar;
using namespace snedar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 3);
    reset();
    put("db/base.lst", parts[0]);
    put("db/user.inf", parts[1]);
    const auto lines = referenceLines(parts[0]);

    CatalogTree tree;
    const CatalogLoad load = tree.loadFile(path("db/base.lst"));
    CatalogTree fromLines;
    const CatalogLoad load2 = fromLines.loadLines(lines);
    FUZZ_CHECK(load.ok == load2.ok && tree.count() == fromLines.count());
    FUZZ_CHECK(tree.count() <= static_cast<int>(lines.size()));
    if (load.ok)
        FUZZ_CHECK(tree.count() == static_cast<int>(lines.size()));
    std::size_t topSeen = 0;
    for (int i = 0; i < tree.count(); ++i) {
        const CatalogEntry& e = tree.entry(i);
        FUZZ_CHECK(e.text == fromLines.entry(i).text);
        if (e.mergedInto >= 0) {
            // A second section of a name at its level: not in the tree, its lines go to the first.
            const CatalogEntry& first = tree.entry(e.mergedInto);
            FUZZ_CHECK(e.mergedInto < i && first.text == e.text && first.parent == e.parent &&
                       first.mergedInto < 0);
            continue;
        }
        if (e.parent < 0) {
            FUZZ_CHECK(e.depth == 0);
            FUZZ_CHECK(topSeen < tree.topLevel().size() && tree.topLevel()[topSeen] == i);
            FUZZ_CHECK(e.row == static_cast<int>(topSeen));
            ++topSeen;
        } else {
            FUZZ_CHECK(e.parent < i);
            const CatalogEntry& p = tree.entry(e.parent);
            FUZZ_CHECK(e.depth == p.depth + 1);
            FUZZ_CHECK(e.row >= 0 && e.row < static_cast<int>(p.children.size()) && p.children[e.row] == i);
        }
    }
    FUZZ_CHECK(topSeen == tree.topLevel().size());

    int last = 0;
    tree.assignPictures([&](int p) {
        FUZZ_CHECK(p > last && p >= 1 && p <= 100);
        last = p;
    });

    LoadListBase(appFolder(), tree);
    std::vector<int> marked;
    for (int i = 0; i < tree.count(); ++i) {
        if (tree.isMarked(i)) {
            FUZZ_CHECK(!tree.hasChildren(i));
            marked.push_back(i);
        }
    }
    FUZZ_CHECK(WriteListBase(appFolder(), tree));
    CatalogTree again;
    again.loadFile(path("db/base.lst"));
    LoadListBase(appFolder(), again);
    for (int i = 0; i < again.count(); ++i)
        FUZZ_CHECK(again.isMarked(i) == std::binary_search(marked.begin(), marked.end(), i));

    const std::string query(parts[2].substr(0, 32));
    const Finder q(query, Finder::Mode::IgnoreCase);
    QuietPlatform quiet;
    long n = 0;
    CatalogFind(appFolder(), query, quiet.platform(), [&](const std::string& entry) {
        FUZZ_CHECK(entry.find('\t') == std::string::npos);
        ++n;
    });
    long want = 0;
    for (const auto& l : lines)
        want += q.in(l) ? 1 : 0;
    FUZZ_CHECK(n == want);
    return 0;
}
