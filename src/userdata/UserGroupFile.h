#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "common/Platform.h"

namespace snedar {

// One record of a user group file: the line after "####" and the lines up to
// the next "####".
struct UserRecord {
    std::string title;
    std::vector<std::string> lines;
};

enum class ReadStatus { Ok, Missing, Failed };

// A group file written by the user's commands (userbase.db, useroz.inf). Unlike
// a plain GroupFile it keeps the bytes before the first "####" line exactly as
// they stand, whatever their line ends, so a rewrite never touches them.
struct UserGroupFile {
    std::string preamble;
    std::vector<UserRecord> records;

    static UserGroupFile parse(std::string_view bytes);
    // The file's bytes: the preamble as it was, then every record with CR LF.
    std::string serialize() const;
    // Removes every record titled exactly title; how many went.
    std::size_t removeTitle(const std::string& title);
    const UserRecord* find(const std::string& title) const;
};

struct LoadedUserFile {
    ReadStatus status = ReadStatus::Missing;
    UserGroupFile file;
};

LoadedUserFile loadUserGroupFile(const std::string& path);

enum class RewriteStatus { Ok, ReadFailed, WriteFailed };

// One replacement of the file: the records titled as in removed go, then added
// (if any) is appended. A missing file counts as empty only when
// missingIsEmpty; an existing file that cannot be read is never replaced. The
// read and the write happen under the file's lock, so another writer's change
// made meanwhile is kept.
[[nodiscard]] RewriteStatus rewriteUserGroupFile(const std::string& path,
                                                 const std::vector<std::string>& removed,
                                                 const UserRecord* added, bool missingIsEmpty);

// The same, telling the user when it fails. An append (a missing file counts as
// empty) that fails shows appendFailedText followed by the path; any other
// rewrite shows "Ошибка ввода-вывода".
[[nodiscard]] bool rewriteUserGroupFileReporting(const std::string& path,
                                                 const std::vector<std::string>& removed,
                                                 const UserRecord* added, bool isAppend,
                                                 const std::string& appendFailedText,
                                                 const Platform& platform);

// Reads a whole file; Missing when it does not exist, Failed when it exists but
// cannot be read to its end.
[[nodiscard]] ReadStatus readWholeFile(const std::string& path, std::string& bytes);

// Lines as a reader of the file will see them: a line holding a line break
// becomes several.
std::vector<std::string> splitLineBreaks(const std::vector<std::string>& lines);

// A line that is exactly "####" would open a new record when read back.
bool holdsRecordMarker(const std::vector<std::string>& lines);

bool holdsLineBreak(const std::string& text);

// A title that is empty or holds only blanks and tabs names no record: the
// personal editor ignores its save, snedar-cli refuses it, for recipes and
// ratings alike.
bool isBlankTitle(std::string_view title);

// The message shown when a title or text line is "####" (Windows-1251).
const std::string& recordMarkerMessage();
// The message shown when a title holds a line break (Windows-1251).
const std::string& titleLineBreakMessage();

// Refuses, with its message, a title or text that would not read back as the
// same one record.
[[nodiscard]] bool checkUserRecord(const std::string& title, const std::vector<std::string>& lines,
                                   const Platform& platform);

} // namespace snedar
