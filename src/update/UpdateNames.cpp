/*
 * Maps the first character of a script line to a command and back, and decides whether the name
 * after it may be touched. mayTouch runs the name through checkOne, which tests the name's form,
 * then the protected table, then the patterns for temporary and lock files; the first refusal
 * supplies the message. Comparisons are made on upper-cased copies, while messages show the name
 * as given. Nothing here keeps state or touches the disk.
 */
#include "update/UpdateNames.h"

#include <array>

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/UpperCase.h"

namespace snedar::update {
namespace {

// The one table of what no script line may touch.
constexpr std::array<ProtectedFile, 11> kProtected{{
    {"base.inf", "список томов меняется только записью нового тома"},
    {"base.lst", "каталог меняется только добавлением строк"},
    {"base.ndx", "указатель рецептов строит сама программа"},
    {"base.ndp", "места рецептов в томах строит сама программа"},
    {"element.inf", "число рецептов считает сама программа"},
    {"user.inf", "это отметки пользователя"},
    {"ingr.lst", "этот список ингредиентов правит пользователь"},
    {"ingr.tmp", "это временный файл списка ингредиентов"},
    {"upgrade.inf", "это запись выполненных обновлений"},
    {"upgrade.run", "это журнал выполняемого обновления"},
    {"update.lock", "это замок выполняемого обновления"},
}};

// upper must already be upper-cased, as only the suffix is converted here. The strict size test
// means a name equal to the suffix does not match.
bool endsWithNoCase(const std::string& upper, const char* suffix) {
    const std::string s = ansiUpper(suffix);
    return upper.size() > s.size() && upper.compare(upper.size() - s.size(), s.size(), s) == 0;
}

// name goes in unconverted because it is Windows-1251 already; only the UTF-8 texts pass through
// cp1251.
NameCheck refused(const std::string& name, const std::string& utf8Why) {
    return {false, cp1251("Сценарий обновления не может менять файл ") + name + " (" + cp1251(utf8Why) + ")"};
}

NameCheck checkOne(const std::string& name) {
    if (!isSafeFileName(name))
        return {false, cp1251("Недопустимое имя файла в сценарии обновления: ") + name};
    const std::string upper = ansiUpper(name);
    for (const ProtectedFile& f : kProtected) {
        // Both sides are upper-cased, so "Base.Inf" meets the table's "base.inf" as "BASE.INF".
        if (upper == ansiUpper(f.name))
            return refused(name, f.why);
    }
    if (name.front() == '.')
        return refused(name, "так называются временные файлы программы");
    if (endsWithNoCase(upper, ".lock"))
        return refused(name, "это замок файла программы");
    return {true, {}};
}

} // namespace

std::optional<ScriptCommand> commandOfLine(const std::string& line) {
    if (line.empty())
        return std::nullopt;
    switch (line.front()) {
    case '<':
        return ScriptCommand::Delete;
    case '$':
        return ScriptCommand::FetchData;
    case '@':
        return ScriptCommand::AddToCatalog;
    case '^':
        return ScriptCommand::FetchService;
    default:
        return std::nullopt;
    }
}

char commandMarker(ScriptCommand command) {
    switch (command) {
    case ScriptCommand::Delete:
        return '<';
    case ScriptCommand::FetchData:
        return '$';
    case ScriptCommand::AddToCatalog:
        return '@';
    case ScriptCommand::FetchService:
        return '^';
    }
    // Reached only by a value outside the enumerators.
    return '?';
}

std::span<const ProtectedFile> protectedFiles() {
    // The table has static storage, so the span stays valid for the whole run.
    return kProtected;
}

bool isArchiveName(const std::string& cp1251Name) {
    return cp1251Name.find(".arj") != std::string::npos;
}

std::string volumeOf(const std::string& cp1251Name) {
    if (!isArchiveName(cp1251Name) || cp1251Name.size() < 3)
        return cp1251Name;
    // The dot stays: "a.arj" has 5 characters, the first 2 give "a.", and the result is "a.dba".
    return cp1251Name.substr(0, cp1251Name.size() - 3) + "dba";
}

NameCheck mayTouch(ScriptCommand command, const std::string& cp1251Name) {
    NameCheck c = checkOne(cp1251Name);
    // Such a line writes two files, the archive and its volume, so both names must pass; a refusal
    // here names the volume.
    if (c.allowed && command == ScriptCommand::FetchData && isArchiveName(cp1251Name))
        c = checkOne(volumeOf(cp1251Name));
    return c;
}

bool sameFileName(const std::string& a, const std::string& b) {
    // Names of different lengths are told apart without upper-casing either.
    return a.size() == b.size() && ansiUpper(a) == ansiUpper(b);
}

} // namespace snedar::update
