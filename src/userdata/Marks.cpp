#include "userdata/Marks.h"

#include <charconv>

#include "common/AtomicWrite.h"
#include "common/LineReader.h"
#include "common/TextFile.h"

namespace snedar {
namespace {

constexpr const char* kBegin = "[checkpoint]";
constexpr const char* kEnd = "[END checkpoint]";

} // namespace

std::string marksFilePath(const std::string& appFolder) {
    return appFolder + "/db/user.inf";
}

void LoadListBase(const std::string& appFolder, CatalogTree& tree) {
    LineReader in(marksFilePath(appFolder));
    if (!in.isOpen())
        return;
    std::string_view line;
    if (!in.next(line))
        return;
    while (in.next(line) && line != kEnd) {
        if (line.empty())
            continue;
        int number = -1;
        auto [end, ec] = std::from_chars(line.data(), line.data() + line.size(), number);
        if (ec != std::errc() || end != line.data() + line.size())
            continue;
        // A section cannot be unmarked by the user, so it is never marked here.
        if (tree.valid(number) && !tree.hasChildren(number))
            tree.setImage(number, kPictureMarked);
    }
}

bool WriteListBase(const std::string& appFolder, const CatalogTree& tree) {
    std::vector<std::string> lines{kBegin};
    for (int i = 0; i < tree.count(); ++i)
        if (tree.isMarked(i))
            lines.push_back(std::to_string(i));
    lines.emplace_back(kEnd);
    const std::string path = marksFilePath(appFolder);
    const FileLock lock(path);
    // Marks are written as they change; an unchanged file is not flushed to
    // disk again, which on a busy disk would hold up the close.
    if (fileHoldsLines(path, lines))
        return true;
    return atomicWriteLines(path, lines).ok;
}

std::vector<std::string> markedTitles(const CatalogTree& tree) {
    std::vector<std::string> out;
    for (int i = 0; i < tree.count(); ++i)
        if (tree.isMarked(i))
            out.push_back(tree.entry(i).text);
    return out;
}

} // namespace snedar
