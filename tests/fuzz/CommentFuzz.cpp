// Comment files: a title of any bytes names a file inside comment/ or none;
// a comment reads back as saved; a file of any bytes reads as its lines.
#include <filesystem>

#include "FuzzSupport.h"
#include "common/Cp1251.h"
#include "userdata/Comments.h"

using namespace snedar;
using namespace snedar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 3);
    const std::string title(parts[0].substr(0, 120));
    reset();
    QuietPlatform quiet;
    const Platform platform = quiet.platform();

    const auto file = commentFilePath(appFolder(), title);
    if (!file)
        return 0;
    namespace fs = std::filesystem;
    FUZZ_CHECK(fs::path(*file).parent_path() == fs::path(commentFolder(appFolder())));
    const std::string name = fs::path(*file).filename().string();
    FUZZ_CHECK(name != "." && name != ".." && !name.empty());

    put("comment/" + name, parts[1]);
    if (!exists("comment/" + name)) {
        // A name the file system cannot hold (longer than it allows): saving says so.
        FUZZ_CHECK(!SaveComment(appFolder(), title, {"x"}, platform) && quiet.messages > 0);
        return 0;
    }
    auto read = ReadComment(appFolder(), title);
    FUZZ_CHECK(read && *read == referenceLines(parts[1]));

    const auto lines = textBoxLines(std::string(parts[2]));
    FUZZ_CHECK(lines.empty() == parts[2].empty());
    for (const auto& l : lines)
        FUZZ_CHECK(l.find_first_of("\r\n") == std::string::npos);
    if (SaveComment(appFolder(), title, lines, platform)) {
        auto back = ReadComment(appFolder(), title);
        FUZZ_CHECK(lines.empty() ? !back : back && *back == lines);
    } else {
        FUZZ_CHECK(quiet.messages > 0);
        auto back = ReadComment(appFolder(), title);
        FUZZ_CHECK(back && *back == referenceLines(parts[1]));
    }
    // Nothing but the comment itself is left in comment/.
    for (const auto& e : fs::directory_iterator(commentFolder(appFolder())))
        FUZZ_CHECK(e.path().filename() == name);
    return 0;
}
