#include "common/AppFolder.h"

#include <climits>
#include <unistd.h>
#include <vector>

namespace snedar {

std::string folderOfExecutable(const std::string& exePath) {
    // The last separator that is neither the first nor the final character.
    if (exePath.size() < 3)
        return {};
    for (std::size_t i = exePath.size() - 2; i >= 1; --i) {
        if (exePath[i] == '/')
            return exePath.substr(0, i);
    }
    return {};
}

std::string GetAppFolder(MessageSeam& messages) {
    // The path can be longer than any fixed buffer; grow until it fits.
    std::vector<char> buf(256);
    for (;;) {
        ssize_t n = readlink("/proc/self/exe", buf.data(), buf.size());
        if (n <= 0) {
            messages.showMessage("Path of module not found", {});
            return {};
        }
        if (static_cast<std::size_t>(n) < buf.size()) {
            std::string path(buf.data(), static_cast<std::size_t>(n));
            // The root folder itself has no name left once its separator goes.
            if (path.rfind('/') == 0)
                return {};
            return folderOfExecutable(path);
        }
        buf.resize(buf.size() * 2);
    }
}

} // namespace snedar
