#include "update/Publish.h"
#include "update/UpdateNames.h"

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/TextFile.h"
#include "common/UpperCase.h"
#include "update/RunAndWait.h"
#include "update/UpdateFiles.h"

namespace fs = std::filesystem;

namespace snedar::update {
namespace {

std::string t(const char* utf8) {
    return cp1251(utf8);
}

// Files of db/ that belong to the user or to the update's own records: an
// update never carries them, so publishing neither compares nor sends them.
// The server lists are the user's own choice, set in "Настройки".
bool isUsersOwn(const std::string& upperName) {
    // base.inf and base.lst are not the user's: they travel as registrations and appends.
    for (const auto& file : protectedFiles()) {
        const std::string name = ansiUpper(file.name);
        if (name != "BASE.INF" && name != "BASE.LST" && name == upperName)
            return true;
    }
    if (upperName == "SAVABLE.INF" || upperName == "SERVER_R.INF")
        return true;
    const std::string lock = ".LOCK";
    return upperName.size() > lock.size() &&
           upperName.compare(upperName.size() - lock.size(), lock.size(), lock) == 0;
}

// Files of the update folder that are not db/ files.
const char* const kScript = "index.db";
const char* const kMessage = "message.inf";
const char* const kProbe = "sorry.inf";
const char* const kCatalogPrefix = "catalog-"; // catalog-N.lst: the lines block N appends
const char* const kStatePrefix = "publish-";   // publish-N.inf: the collection block N leads to

bool startsWithUpper(const std::string& upperName, const std::string& prefix) {
    return upperName.compare(0, prefix.size(), ansiUpper(prefix)) == 0;
}

bool endsWith(const std::string& s, const std::string& end) {
    return s.size() >= end.size() && s.compare(s.size() - end.size(), end.size(), end) == 0;
}

// The whole file in one read: volumes run to many megabytes.
std::optional<std::string> readBytes(const fs::path& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return std::nullopt;
    struct stat st {};
    std::string out;
    if (::fstat(fd, &st) == 0 && st.st_size > 0)
        out.resize(static_cast<std::size_t>(st.st_size));
    std::size_t got = 0;
    for (;;) {
        if (got == out.size())
            out.resize(out.size() + (1 << 16));
        const long n = readSome(fd, out.data() + got, out.size() - got);
        if (n == 0)
            break;
        if (n < 0) {
            ::close(fd);
            return std::nullopt;
        }
        got += static_cast<std::size_t>(n);
    }
    ::close(fd);
    out.resize(got);
    return out;
}

// A file's bytes, mapped rather than read: both collections are compared
// whole, and copying tens of megabytes twice would cost more than the compare.
class Bytes {
public:
    Bytes() = default;
    static std::optional<Bytes> map(const fs::path& path) {
        int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
        if (fd < 0)
            return std::nullopt;
        struct stat st {};
        if (::fstat(fd, &st) != 0) {
            ::close(fd);
            return std::nullopt;
        }
        Bytes b;
        const auto size = static_cast<std::size_t>(st.st_size);
        if (size > 0) {
            void* p = ::mmap(nullptr, size, PROT_READ, MAP_PRIVATE, fd, 0);
            if (p == MAP_FAILED) {
                ::close(fd);
                return std::nullopt;
            }
            b.m_map = std::shared_ptr<void>(p, [size](void* q) { ::munmap(q, size); });
            b.m_view = std::string_view(static_cast<const char*>(p), size);
        }
        ::close(fd);
        return b;
    }
    std::string_view view() const { return m_view; }

private:
    std::shared_ptr<void> m_map;
    std::string_view m_view;
};

// A fingerprint of a file's bytes, eight at a time; the same on every machine.
std::uint64_t fingerprint(std::string_view bytes) {
    std::uint64_t h = 0x9E3779B97F4A7C15ULL ^ bytes.size();
    std::size_t i = 0;
    for (; i + 8 <= bytes.size(); i += 8) {
        std::uint64_t w;
        std::memcpy(&w, bytes.data() + i, 8);
        h = (h ^ w) * 0xFF51AFD7ED558CCDULL;
        h ^= h >> 32;
    }
    for (; i < bytes.size(); ++i)
        h = (h ^ static_cast<unsigned char>(bytes[i])) * 0x100000001B3ULL;
    return h ^ (h >> 29);
}

// Whether every line ends in CR LF, the last one too: then the update writes the bytes as they are.
bool crLfOnly(std::string_view bytes) {
    if (bytes.size() < 2 || bytes[bytes.size() - 2] != '\r' || bytes.back() != '\n')
        return false;
    const char* p = bytes.data();
    const char* end = p + bytes.size();
    while (p < end) {
        const void* cr = std::memchr(p, '\r', static_cast<std::size_t>(end - p));
        const void* lf = std::memchr(p, '\n', static_cast<std::size_t>(end - p));
        if (!cr && !lf)
            return true;
        if (!cr || !lf || static_cast<const char*>(lf) != static_cast<const char*>(cr) + 1)
            return false;
        p = static_cast<const char*>(lf) + 1;
    }
    return true;
}

std::string stateLine(const std::string& name, std::string_view bytes) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "\t%zu\t%016llx", bytes.size(),
                  static_cast<unsigned long long>(fingerprint(bytes)));
    return name + buf;
}

// Lines added to a file the way the update adds them: a last line without its
// end is ended first, then every line gets CR LF.
std::string withLinesAdded(const std::string& old, const std::vector<std::string>& lines) {
    std::string out = old;
    if (!out.empty() && out.back() != '\n' && out.back() != '\r')
        out += "\r\n";
    return out + joinLines(lines);
}

// The lines that make newer out of older when added, or nothing when newer is
// not older with lines added at its end.
std::optional<std::vector<std::string>> addedLines(const std::string& older, const std::string& newer) {
    if (newer.size() < older.size() || newer.compare(0, older.size(), older) != 0)
        return std::nullopt;
    std::string rest = newer.substr(older.size());
    if (!older.empty() && older.back() != '\n' && older.back() != '\r') {
        if (rest.empty())
            return std::vector<std::string>();
        if (rest.compare(0, 2, "\r\n") != 0)
            return std::nullopt;
        rest.erase(0, 2);
    }
    std::vector<std::string> lines = splitLines(rest);
    if (withLinesAdded(older, lines) != newer)
        return std::nullopt;
    return lines;
}

// One application folder's db/: name (Windows-1251) to content.
struct Collection {
    std::map<std::string, Bytes> files;       // every file publishing compares
    std::map<std::string, std::string> upper; // upper-cased name to name
};

bool loadCollection(const std::string& app, const char* which, Collection& c, std::vector<std::string>& why) {
    const fs::path db = fs::path(app) / "db";
    std::error_code ec;
    if (!fs::is_directory(db, ec)) {
        why.push_back(t(which) + t(": нет папки ") + cp1251(db.string()));
        return false;
    }
    bool ok = true;
    for (fs::directory_iterator it(db, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string utf8 = it->path().filename().string();
        if (utf8.empty() || utf8[0] == '.')
            continue; // temporary files of writes in progress
        auto name = fromUtf8(utf8);
        if (!name.ok()) {
            why.push_back(t(which) + t(": имя файла в db/ нельзя записать в Windows-1251: ") +
                          unencodableMessage(name));
            ok = false;
            continue;
        }
        const std::string up = ansiUpper(name.text);
        if (isUsersOwn(up))
            continue;
        if (!fs::is_regular_file(it->path(), ec)) {
            why.push_back(t(which) + t(": обновление не переносит папки и особые файлы: db/") + name.text);
            ok = false;
            continue;
        }
        if (c.upper.count(up)) {
            why.push_back(t(which) + t(": имена db/") + c.upper[up] + t(" и db/") + name.text +
                          t(" различаются только регистром букв"));
            ok = false;
            continue;
        }
        auto bytes = Bytes::map(it->path());
        if (!bytes) {
            why.push_back(t(which) + t(": не удается прочитать db/") + name.text);
            ok = false;
            continue;
        }
        // The two lists the update appends to go by one name whatever their letter case.
        const std::string key = up == "BASE.INF" ? "base.inf" : up == "BASE.LST" ? "base.lst" : name.text;
        c.upper[up] = key;
        c.files[key] = std::move(*bytes);
    }
    if (ec) {
        why.push_back(t(which) + t(": не удается прочитать папку ") + cp1251(db.string()));
        return false;
    }
    for (const char* must : {"base.inf", "base.lst"}) {
        if (!c.files.count(must)) {
            why.push_back(t(which) + t(": нет файла db/") + must);
            ok = false;
        }
    }
    return ok;
}

std::string joinState(const Collection& c) {
    std::vector<std::string> lines;
    for (const auto& [name, bytes] : c.files)
        lines.push_back(stateLine(name, bytes.view()));
    return joinLines(lines);
}

// Replaces path by bytes as an atomic write does: a temporary file beside it,
// flushed to disk, renamed over it.
bool writeWhole(const std::string& path, std::string_view bytes) {
    std::string temp;
    int fd = createTempBeside(path, 0644, temp);
    if (fd < 0)
        return false;
    const char* p = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            ::close(fd);
            ::unlink(temp.c_str());
            return false;
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    const bool flushed = ::fsync(fd) == 0;
    if (::close(fd) != 0 || !flushed || ::rename(temp.c_str(), path.c_str()) != 0) {
        ::unlink(temp.c_str());
        return false;
    }
    return true;
}

// A web server takes the name in an address as the bytes of a file name, and
// the update asks for the Windows-1251 bytes of its names; a folder read from
// disk is looked up by the UTF-8 name. A name outside ASCII therefore gets a
// second name, its Windows-1251 bytes, for the same file.
bool mirrorForWeb(const fs::path& outDir, const std::string& name) {
    bool ascii = true;
    for (unsigned char c : name)
        ascii = ascii && c < 0x80;
    if (ascii)
        return true;
    const fs::path target = outDir / toUtf8(name);
    const fs::path web = outDir / name;
    const fs::path temp = outDir / (".publish-link-" + std::to_string(::getpid()));
    std::error_code ec;
    fs::remove(temp, ec);
    fs::create_hard_link(target, temp, ec);
    if (ec) {
        ec.clear();
        fs::copy_file(target, temp, ec); // a file system without hard links
        if (ec)
            return false;
    }
    fs::rename(temp, web, ec);
    return !ec;
}

bool isBlockName(const std::string& line) {
    return line.find('#') != std::string::npos && line != "#end";
}

// Packs dbFolder/volume into folder/archive with arj, the entry under its bare name.
bool packArj(const std::string& dbFolder, const std::string& volumeUtf8, const std::string& archivePath,
             EventPump* pump) {
    RunResult r = RunAndWait("arj", {"a", "-e", "-y", "-i", archivePath, volumeUtf8}, dbFolder, pump);
    return r.started && r.exitCode == 0 && fs::exists(archivePath);
}

// What the update folder holds before the new block.
struct UpdateFolder {
    std::vector<std::string> script;
    int blocks = 0;
    std::set<std::string> archives; // upper-cased names earlier blocks unpack: never replaced
};

// The update folder: new, empty, or one written here before from OLD.
bool readUpdateFolder(const std::string& out, const Collection& older, UpdateFolder& folder,
                      std::vector<std::string>& why) {
    std::error_code ec;
    const fs::path outDir(out);
    if (fs::exists(outDir / kScript, ec)) {
        auto bytes = readBytes(outDir / kScript);
        if (!bytes) {
            why.push_back(t("Не удается прочитать ") + cp1251((outDir / kScript).string()));
            return false;
        }
        folder.script = splitLines(*bytes);
    } else if (fs::exists(outDir, ec) && !fs::is_empty(outDir, ec)) {
        why.push_back(t("Папка ") + cp1251(out) + t(" не пуста и не содержит обновления (index.db)"));
        return false;
    }
    for (const auto& line : folder.script) {
        if (isBlockName(line))
            ++folder.blocks;
        else if (!line.empty() && line[0] == '$' && line.find(".arj") != std::string::npos)
            folder.archives.insert(ansiUpper(line.substr(1)));
    }
    if (folder.blocks == 0)
        return true;
    // A keeper who gives the wrong OLD would send users a block that does not fit what they have.
    const std::string state = kStatePrefix + std::to_string(folder.blocks) + ".inf";
    auto recorded = readBytes(outDir / state);
    if (!recorded) {
        why.push_back(t("В папке обновления нет описания последнего обновления: ") + state);
        return false;
    }
    if (*recorded != joinState(older)) {
        why.push_back(t("OLD — не та коллекция, к которой ведёт последнее обновление в ") + cp1251(out) +
                      t(": укажите как OLD коллекцию NEW прошлого выпуска"));
        return false;
    }
    return true;
}

// What the new block changes.
struct BlockPlan {
    std::vector<std::string> volumes; // in the order base.inf lists them
    std::vector<std::string> catalog; // lines added to base.lst
    std::vector<std::string> deleted, replaced;
    std::set<std::string> newVolumes;
    std::map<std::string, std::string> packedAs; // volume to its archive name
};

// The lines NEW adds at the end of a file of OLD; refused (with why) when it changes any other.
bool addedAtEnd(Collection& older, Collection& newer, const char* name, const char* refusal,
                std::vector<std::string>& lines, std::vector<std::string>& why) {
    auto added = addedLines(std::string(older.files[name].view()), std::string(newer.files[name].view()));
    if (!added) {
        why.push_back(t(refusal));
        return false;
    }
    lines = std::move(*added);
    return true;
}

// base.inf and base.lst only grow: the update adds lines to them and nothing else.
bool planGrowth(Collection& older, Collection& newer, BlockPlan& plan, std::vector<std::string>& why) {
    return addedAtEnd(older, newer, "base.inf",
                      "db/base.inf коллекции NEW — не db/base.inf коллекции OLD с томами, добавленными в "
                      "конец: обновление умеет только добавлять тома",
                      plan.volumes, why) &&
           addedAtEnd(older, newer, "base.lst",
                      "db/base.lst коллекции NEW — не db/base.lst коллекции OLD со строками, добавленными "
                      "в конец: обновление умеет только дописывать каталог",
                      plan.catalog, why);
}

// Every added volume is listed once, present, and no archive; false when one is refused.
bool checkNewVolumes(Collection& older, const Collection& newer, BlockPlan& plan,
                     std::vector<std::string>& why) {
    bool ok = true;
    std::set<std::string> listed;
    for (const auto& l : splitLines(older.files["base.inf"].view()))
        listed.insert(l);
    for (const auto& v : plan.volumes) {
        if (listed.count(v) || plan.newVolumes.count(v)) {
            why.push_back(t("Том ") + v + t(" записан в db/base.inf дважды"));
            ok = false;
        } else if (!newer.files.count(v)) {
            why.push_back(t("Тома ") + v + t(" из db/base.inf нет в папке db/ коллекции NEW"));
            ok = false;
        } else if (v.find(".arj") != std::string::npos) {
            why.push_back(t("Том ") + v + t(" с «.arj» в имени обновление стало бы распаковывать"));
            ok = false;
        }
        plan.newVolumes.insert(v);
    }
    return ok;
}

// The files deleted and replaced, every name they carry checked before anything is written.
bool planFiles(const Collection& older, const Collection& newer, const PublishOptions& options,
               const UpdateFolder& folder, BlockPlan& plan, std::vector<std::string>& why) {
    bool refused = false;
    auto check = [&](const std::string& name) {
        if (auto reason = refusedUpdateName(name)) {
            why.push_back(t("Обновление не примет файл db/") + name + ": " + *reason);
            refused = true;
            return;
        }
        const std::string up = ansiUpper(name);
        if (up == ansiUpper(kScript) || up == ansiUpper(kMessage) || up == ansiUpper(kProbe) ||
            startsWithUpper(up, kCatalogPrefix) || startsWithUpper(up, kStatePrefix) ||
            folder.archives.count(up)) {
            why.push_back(t("Имя db/") + name + t(" занято файлом самой папки обновления"));
            refused = true;
        }
    };
    for (const auto& [name, bytes] : older.files) {
        if (!newer.files.count(name) && name != "base.inf" && name != "base.lst") {
            check(name);
            plan.deleted.push_back(name);
        }
    }
    for (const auto& [name, bytes] : newer.files) {
        if (name == "base.inf" || name == "base.lst")
            continue;
        const bool isNew = plan.newVolumes.count(name) > 0;
        auto old = older.files.find(name);
        if (!isNew && old != older.files.end() && old->second.view() == bytes.view())
            continue;
        check(name);
        const std::string archive = name.substr(0, name.size() - 3) + "arj";
        if (isNew && options.arj && endsWith(name, ".dba") && !older.upper.count(ansiUpper(archive)) &&
            !newer.upper.count(ansiUpper(archive))) {
            plan.packedAs[name] = archive;
            continue; // the archive keeps every byte
        }
        if (bytes.view().empty()) {
            why.push_back(t("Файл db/") + name + t(" пуст: сервер обновлений пустой файл не передаёт"));
            refused = true;
        } else if (name.find(".arj") == std::string::npos && !crLfOnly(bytes.view())) {
            why.push_back(t("В файле db/") + name +
                          t(" не все строки кончаются CR LF: обновление записало бы его иначе") +
                          (isNew && endsWith(name, ".dba") ? t(" (передайте его с --arj)") : std::string()));
            refused = true;
        }
        if (!isNew)
            plan.replaced.push_back(name);
    }
    return !refused;
}

std::string catalogFileName(int number) {
    return kCatalogPrefix + std::to_string(number) + ".lst";
}

// The block: deletions first (a name may come back in another letter case),
// then the new volumes in the order base.inf lists them, the replaced files,
// and the catalog lines last.
std::vector<std::string> blockLines(const std::string& title, const BlockPlan& plan, int number) {
    std::vector<std::string> block{title};
    for (const auto& n : plan.deleted)
        block.push_back("<" + n);
    for (const auto& v : plan.volumes) {
        auto p = plan.packedAs.find(v);
        if (p == plan.packedAs.end()) {
            block.push_back("$" + v);
        } else {
            block.push_back("$" + p->second);
            block.push_back("<" + p->second); // the archive has done its work
        }
    }
    for (const auto& n : plan.replaced)
        block.push_back("^" + n);
    if (!plan.catalog.empty())
        block.push_back("@" + catalogFileName(number));
    block.push_back("#end");
    return block;
}

// A temporary folder removed with everything in it when it goes.
struct TempFolder {
    fs::path dir;
    TempFolder() = default;
    TempFolder(const TempFolder&) = delete;
    TempFolder& operator=(const TempFolder&) = delete;
    ~TempFolder() {
        std::error_code e;
        if (!dir.empty())
            fs::remove_all(dir, e);
    }
};

// Archives first, in a folder of their own, so that a failed arj leaves out as it was.
bool packVolumes(const std::string& out, const std::string& newApp, const BlockPlan& plan, EventPump* pump,
                 TempFolder& tmp, std::map<std::string, fs::path>& packed, std::vector<std::string>& why) {
    const fs::path outDir(out);
    std::error_code ec;
    fs::create_directories(outDir, ec);
    if (!fs::is_directory(outDir)) {
        why.push_back(t("Не могу создать папку: ") + cp1251(out));
        return false;
    }
    if (plan.packedAs.empty())
        return true;
    std::string tmpl = (outDir / ".publish-XXXXXX").string();
    std::vector<char> buf(tmpl.begin(), tmpl.end());
    buf.push_back('\0');
    if (!::mkdtemp(buf.data())) {
        why.push_back(t("Не могу создать временную папку в ") + cp1251(out));
        return false;
    }
    tmp.dir = fs::path(buf.data());
    const std::string newDb = (fs::path(newApp) / "db").string();
    for (const auto& [volume, archive] : plan.packedAs) {
        const fs::path path = tmp.dir / toUtf8(archive);
        if (!packArj(newDb, toUtf8(volume), path.string(), pump)) {
            why.push_back(t("arj не упаковал том ") + volume);
            return false;
        }
        packed[archive] = path;
    }
    return true;
}

// Writes the block's files, then the script that names them.
bool writeBlock(const fs::path& outDir, Collection& newer, const BlockPlan& plan, int number,
                const std::map<std::string, fs::path>& packed, std::vector<std::string> script,
                std::vector<std::string>& why) {
    auto put = [&](const std::string& name, std::string_view bytes) {
        const fs::path path = outDir / toUtf8(name);
        auto existing = Bytes::map(path);
        if (existing && existing->view() == bytes && mirrorForWeb(outDir, name))
            return true;
        if (writeWhole(path.string(), bytes) && mirrorForWeb(outDir, name))
            return true;
        why.push_back(t("Не могу записать файл: ") + cp1251(path.string()));
        return false;
    };
    for (const auto& [archive, path] : packed) {
        if (::rename(path.c_str(), (outDir / toUtf8(archive)).c_str()) != 0 ||
            !mirrorForWeb(outDir, archive)) {
            why.push_back(t("Не могу записать файл: ") + archive);
            return false;
        }
    }
    for (const auto& v : plan.volumes) {
        if (!plan.packedAs.count(v) && !put(v, newer.files[v].view()))
            return false;
    }
    for (const auto& n : plan.replaced) {
        if (!put(n, newer.files[n].view()))
            return false;
    }
    if (!plan.catalog.empty() && !put(catalogFileName(number), joinLines(plan.catalog)))
        return false;
    if (!put(kStatePrefix + std::to_string(number) + ".inf", joinState(newer)))
        return false;
    // What the window shows before the update, and what the probe asks for; a
    // keeper's own texts stay.
    if (!fs::exists(outDir / kMessage) &&
        !put(kMessage,
             joinLines({t("Обновление базы рецептов."), t("Нажмите «Продолжить», чтобы получить его.")})))
        return false;
    if (!fs::exists(outDir / kProbe) && !put(kProbe, joinLines({"ok"})))
        return false;
    return put(kScript, joinLines(script));
}

} // namespace

// The name checks of the update's commands today, in one place: publishing
// and the update must agree on them.
std::optional<std::string> refusedUpdateName(const std::string& name) {
    if (name.empty())
        return t("пустое имя");
    if (!isSafeFileName(name))
        return t("имя выводит из папки db/");
    // The update refuses the same names for every command, so any one asks for all.
    if (const auto check = mayTouch(ScriptCommand::FetchService, name); !check.allowed)
        return check.reason;
    for (char c : name) {
        if (c == '\r' || c == '\n')
            return t("имя содержит перевод строки");
    }
    // A command line holding "#" is read as a block name; every marker it holds runs.
    for (char c : std::string("#<$@^")) {
        if (name.find(c) != std::string::npos)
            return t("имя содержит знак ") + std::string(1, c) +
                   t(", который сценарий обновления читает как команду");
    }
    return std::nullopt;
}

PublishResult publishUpdate(const std::string& oldApp, const std::string& newApp, const std::string& out,
                            const PublishOptions& options, EventPump* pump) {
    PublishResult r;
    auto& why = r.messages;
    Collection older, newer;
    const bool oldRead = loadCollection(oldApp, "OLD", older, why);
    const bool newRead = loadCollection(newApp, "NEW", newer, why);
    if (!oldRead || !newRead)
        return r;
    UpdateFolder folder;
    if (!readUpdateFolder(out, older, folder, why))
        return r;
    BlockPlan plan;
    if (!planGrowth(older, newer, plan, why))
        return r;
    // Every refusal is told before giving up, not only the first.
    const bool volumesOk = checkNewVolumes(older, newer, plan, why);
    const bool filesOk = planFiles(older, newer, options, folder, plan, why);
    if (!volumesOk || !filesOk)
        return r;

    const int number = folder.blocks + 1;
    r.block = t("#Обновление ") + std::to_string(number) + t(" от ") + shortDate(std::time(nullptr));
    std::vector<std::string> script = folder.script;
    const std::vector<std::string> block = blockLines(r.block, plan, number);
    script.insert(script.end(), block.begin(), block.end());

    TempFolder tmp;
    std::map<std::string, fs::path> packed;
    if (!packVolumes(out, newApp, plan, pump, tmp, packed, why) ||
        !writeBlock(fs::path(out), newer, plan, number, packed, std::move(script), why))
        return r;

    r.ok = true;
    r.volumesAdded = static_cast<int>(plan.volumes.size());
    r.filesReplaced = static_cast<int>(plan.replaced.size());
    r.filesDeleted = static_cast<int>(plan.deleted.size());
    r.catalogLines = static_cast<int>(plan.catalog.size());
    return r;
}

} // namespace snedar::update
