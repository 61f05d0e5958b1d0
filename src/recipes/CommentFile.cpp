/*
 * Finds the comment file named after a recipe title and reads its lines. The title is converted to
 * UTF-8 and must pass as a file name before it is joined to the comment folder.
 */
#include "recipes/CommentFile.h"

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/TextFile.h"

namespace snedar {

std::optional<std::string> commentFileOf(const std::string& appFolder, const std::string& trimmedTitle) {
    const std::string name = toUtf8(trimmedTitle);
    if (!isSafeFileName(name))
        return std::nullopt;
    return findIgnoringCase(appFolder + "/comment", name);
}

std::optional<std::vector<std::string>> readCommentFile(const std::string& appFolder,
                                                        const std::string& trimmedTitle) {
    auto path = commentFileOf(appFolder, trimmedTitle);
    // No matching file and a file that cannot be opened give the same empty result.
    if (!path || !canOpenForReading(*path))
        return std::nullopt;
    return readLines(*path);
}

} // namespace snedar
