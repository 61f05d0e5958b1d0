#pragma once

#include <optional>
#include <string>

#include "common/Platform.h"

namespace snedar {

// The folder of the running executable, without a trailing separator (UTF-8).
// Says that the program's own path is unknown and returns an empty text when the
// executable's path cannot be had.
std::string GetAppFolder(MessageSeam& messages);

// The folder part of an executable path, as GetAppFolder cuts it.
std::string folderOfExecutable(const std::string& exePath);

// What decides where the application folder is.
struct AppFolderInputs {
    std::string exeFolder;
    bool exeFolderWritable = false;
    std::string xdgDataHome; // empty when unset
    std::string home;        // empty when unset
};

// The inputs of this process: its executable's folder and its environment.
AppFolderInputs currentAppFolderInputs(const std::string& exeFolder);

// Where the application folder is, before anything is copied. A portable
// copy keeps its data beside the executable; an installed one gets a folder
// per user, made from the folder the package ships.
struct AppFolderPlan {
    enum class Kind { Portable, PerUser, NoShippedFolder, NoUserFolder };
    Kind kind = Kind::Portable;
    std::string folder;  // the application folder; NoShippedFolder: the missing db/base.inf
    std::string shipped; // PerUser: the package's folder
    std::string reason;  // NoUserFolder: why there is no folder (UTF-8)
};
AppFolderPlan planAppFolder(const AppFolderInputs& in);

struct SeedResult {
    bool ok = false;
    std::string reason; // UTF-8, for the message naming the folder
};

// Makes folder as a copy of shipped when it does not exist yet, as a whole or
// not at all (a start killed half-way leaves no folder behind). When it
// exists, adds the shipped files it never had; a file already there, or one
// it had and lost since, is left as it is. Safe to run from several
// processes at once.
[[nodiscard]] SeedResult seedAppFolder(const std::string& shipped, const std::string& folder);

// Files added to an existing folder are placed by a hard link instead of a
// rename that refuses to replace, as on file systems without such a rename
// (where that is chosen by itself); the tests walk both ways.
void placeAddedFilesByLink(bool on);

// The file in the application folder that lists the shipped files it has had.
inline constexpr const char* kShippedListName = ".shipped-files";

// The application folder of this process, made ready; nothing after a
// message naming the folder that cannot be used.
[[nodiscard]] std::optional<std::string> FindAppFolder(MessageSeam& messages);

// One line telling where the application folder is and how it is chosen
// (UTF-8, for --help); makes nothing.
std::string describeAppFolder();

} // namespace snedar

namespace snedar {

// A module the executables load: beside them in a build, in
// ../lib/<multiarch>/snedar once installed.
std::string helperModulePath(const std::string& exeFolder, const std::string& name);

} // namespace snedar
