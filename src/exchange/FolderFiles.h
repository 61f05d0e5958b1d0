#pragma once

#include <string>
#include <vector>

namespace snedar {

struct FolderFile {
    std::string utf8;   // the name on disk
    std::string cp1251; // the same name as the data hold it
};

// The plain files of a folder (no subfolders, no hidden dot files, no names
// that Windows-1251 cannot hold), in alphabetical order ignoring letter case.
// Nothing when the folder cannot be read.
std::vector<FolderFile> listFolderFiles(const std::string& folder, bool* readable = nullptr);

// Replaces path with bytes through a hidden temporary file in the same folder
// and a rename, so that a reader never sees half a file. Not flushed to disk:
// for files that a later exchange fetches again.
bool replaceFileQuickly(const std::string& folder, const std::string& utf8Name, const std::string& bytes);

} // namespace snedar
