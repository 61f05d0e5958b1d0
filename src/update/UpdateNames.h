#pragma once

#include <optional>
#include <span>
#include <string>

// What an update script may name. A script comes from a server the user does
// not control: the files below are the program's own records and the user's
// own data, and no script line may replace, append to or delete them, in any
// letter case. The publishing side refuses the same names with the same calls,
// so that what one writes the other takes.
namespace snedar::update {

// A script line's command: its first character, and only that one.
enum class ScriptCommand {
    Delete,    // "<": deletes db/NAME
    FetchData, // "$": fetches db/NAME (unpacking NAME.arj to NAME.dba) and registers the volume in base.inf
    AddToCatalog, // "@": fetches NAME and appends its lines to db/base.lst
    FetchService, // "^": fetches db/NAME
};

// The command of a script line inside a block; nothing for a line whose first
// character is no command (passed over) or an empty line.
std::optional<ScriptCommand> commandOfLine(const std::string& line);

// The character that starts a line of that command.
char commandMarker(ScriptCommand command);

// A file of db/ no script line may name, and why (UTF-8, for the message).
struct ProtectedFile {
    const char* name; // lower case, Latin letters only
    const char* why;
};
std::span<const ProtectedFile> protectedFiles();

struct NameCheck {
    bool allowed = false;
    std::string reason; // Windows-1251, for the user, when not allowed
};

// Whether a script line of command may name cp1251Name (the line from its
// second character on). Refused: names that leave db/ ("/", "\", NUL, "." and
// ".."), the files of protectedFiles() compared ignoring letter case (the
// Windows-1251 upper-casing), the lock files (NAME.lock) and the temporary
// files of writes in progress (names starting with "."). For "$" of an .arj
// archive the volume it unpacks to is checked too. The same answer for every
// command: a line that names one of these files is hostile or broken whatever
// it would do with it.
[[nodiscard]] NameCheck mayTouch(ScriptCommand command, const std::string& cp1251Name);

// The volume a "$" line installs: NAME, or for a name holding ".arj" the name
// with its last three characters replaced by "dba" (soups2001.arj: soups2001.dba).
std::string volumeOf(const std::string& cp1251Name);
bool isArchiveName(const std::string& cp1251Name);

// Two file names that are the same file to the program: equal ignoring letter case.
bool sameFileName(const std::string& cp1251A, const std::string& cp1251B);

} // namespace snedar::update
