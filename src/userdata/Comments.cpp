#include "userdata/Comments.h"

#include <cerrno>
#include <cstdio>
#include <filesystem>
#include <sys/stat.h>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "recipes/CommentFile.h"
#include "recipes/RecipeFetch.h"

namespace snedar {
namespace {

// The longest file name the Linux file systems take, in bytes.
constexpr std::size_t kNameMax = 255;

void reportFailure(const Platform& platform) {
    static const std::string kText = cp1251("Не могу сохранить комментарий, ошибка дисковой операции");
    platform.message(kText);
}

void reportTooLong(const Platform& platform) {
    static const std::string kText =
        cp1251("Не могу сохранить комментарий: название рецепта слишком длинное для имени файла");
    platform.message(kText);
}

} // namespace

std::string commentFolder(const std::string& appFolder) {
    return appFolder + "/comment";
}

std::optional<std::string> commentFilePath(const std::string& appFolder, const std::string& title) {
    // The same lookup as the recipe views read with, so both meet the same file.
    return commentFileOf(appFolder, trimTrailingBlanks(title));
}

std::optional<std::vector<std::string>> ReadComment(const std::string& appFolder, const std::string& title) {
    auto path = commentFilePath(appFolder, title);
    if (!path || !fileExists(*path))
        return std::nullopt;
    return readLines(*path);
}

bool SaveComment(const std::string& appFolder, const std::string& title,
                 const std::vector<std::string>& lines, const Platform& platform) {
    if (toUtf8(trimTrailingBlanks(title)).size() > kNameMax) {
        reportTooLong(platform);
        return false;
    }
    // A folder copied by hand may lack the (empty) comment folder.
    const std::string folder = commentFolder(appFolder);
    ::mkdir(folder.c_str(), 0755);
    // One lock (comment.lock beside the folder): the lookup of the name and the write go together.
    const FileLock lock(folder);
    auto path = commentFilePath(appFolder, title);
    if (!path) {
        reportFailure(platform);
        return false;
    }
    if (lines.empty()) {
        if (std::remove(path->c_str()) != 0 && errno != ENOENT) {
            reportFailure(platform);
            return false;
        }
        return true;
    }
    if (!atomicWriteLines(*path, lines).ok) {
        reportFailure(platform);
        return false;
    }
    return true;
}

std::vector<std::string> textBoxLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        std::size_t end = text.find_first_of("\r\n", pos);
        if (end == std::string::npos) {
            lines.push_back(text.substr(pos));
            break;
        }
        lines.push_back(text.substr(pos, end - pos));
        pos = end + ((text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ? 2 : 1);
    }
    return lines;
}

} // namespace snedar
