/*
 * Decides which folder holds the program's data and creates a per-user one when needed.
 * FindAppFolder takes the executable's folder from GetAppFolder, lets planAppFolder choose among
 * the possible places, and for a per-user plan has seedAppFolder fill the folder from the shipped
 * one. Seeding runs under a lock file: a missing folder is copied whole under a temporary name and
 * then renamed, an existing one only receives shipped files it was never given. A list kept inside
 * the folder records what was given, so a file the user deleted does not come back.
 * describeAppFolder follows the same plan but creates nothing.
 */
#include "common/AppFolder.h"

#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"

#ifndef SNEDAR_MODULE_DIR
// Relative to the parent of the executable's folder; the build may define another value.
#define SNEDAR_MODULE_DIR "lib/snedar"
#endif

namespace snedar {

namespace fs = std::filesystem;

// "/usr/bin/snedar" gives "/usr/bin", while "/snedar" gives an empty string because the loop never
// looks at index 0. The length check keeps size() - 2 at 1 or more, so the unsigned index cannot
// wrap.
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
            messages.showMessage(
                cp1251("Не удается узнать, где находится программа (/proc/self/exe не читается)."), {});
            return {};
        }
        // readlink neither ends the text with a zero nor reports that it was cut. A result that
        // fills the buffer may be incomplete, so 256 bytes read into 256 lead to another try with
        // 512.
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

namespace {

const char* kAppName = "snedar";

// stat follows links, so a link to a regular file counts; any error counts as no file.
bool isFile(const std::string& path) {
    struct stat st {};
    return ::stat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

bool absolute(const std::string& p) {
    return !p.empty() && p.front() == '/';
}

std::string withoutTrailingSlashes(std::string p) {
    while (p.size() > 1 && p.back() == '/')
        p.pop_back();
    return p;
}

// The system's reason in words a user of the Russian interface reads.
std::string reasonOf(int err) {
    switch (err) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:
        return "нет места на диске";
    case EACCES:
    case EPERM:
        return "нет прав на запись";
    case EROFS:
        return "диск доступен только для чтения";
    case ENOTDIR:
        return "на месте папки находится файл";
    default:
        return std::strerror(err);
    }
}

// Filled by the step that fails, and left empty while the steps succeed.
struct Failure {
    std::string reason;
};

// Makes every missing folder of path; XDG asks for private folders.
bool makeFolders(const std::string& path, Failure& f) {
    std::string sofar;
    std::size_t pos = 0;
    while (pos < path.size()) {
        // Searching from pos + 1 passes over the slash at pos, so each turn moves forward: "/a/b"
        // gives "/a", then "/a/b".
        std::size_t next = path.find('/', pos + 1);
        if (next == std::string::npos)
            next = path.size();
        sofar = path.substr(0, next);
        pos = next;
        if (sofar.empty() || sofar == "/")
            continue;
        struct stat st {};
        if (::stat(sofar.c_str(), &st) == 0) {
            if (!S_ISDIR(st.st_mode)) {
                f.reason = reasonOf(ENOTDIR) + " (" + sofar + ")";
                return false;
            }
            continue;
        }
        // EEXIST means another process made the folder between stat and mkdir, which serves just
        // as well.
        if (::mkdir(sofar.c_str(), 0700) != 0 && errno != EEXIST) {
            f.reason = reasonOf(errno) + " (" + sofar + ")";
            return false;
        }
    }
    return true;
}

// Syncing a folder puts its entries on disk. Failures are ignored, so this never stops the
// seeding.
void syncPath(const std::string& path) {
    int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// Copies the bytes of from into a new file to, on disk before it returns.
bool copyFile(const std::string& from, const std::string& to, Failure& f) {
    int in = ::open(from.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0) {
        // The phrases of reasonOf speak of writing, so a source that cannot be opened gets the
        // system's own text.
        f.reason = std::string(std::strerror(errno)) + " (" + from + ")";
        return false;
    }
    // O_EXCL refuses a file that already exists instead of overwriting it. The mode is 0666 less
    // the umask; the source's permissions are not carried over.
    int out = ::open(to.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (out < 0) {
        f.reason = reasonOf(errno) + " (" + to + ")";
        ::close(in);
        return false;
    }
    std::vector<char> buf(1 << 16);
    bool ok = true;
    int err = 0;
    for (;;) {
        ssize_t n = ::read(in, buf.data(), buf.size());
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0) {
            if (n < 0) {
                ok = false;
                err = errno;
            }
            break;
        }
        // write may take fewer bytes than offered, so the rest is offered again from done.
        for (ssize_t done = 0; done < n;) {
            ssize_t w = ::write(out, buf.data() + done, static_cast<std::size_t>(n - done));
            if (w < 0) {
                if (errno == EINTR)
                    continue;
                ok = false;
                err = errno;
                break;
            }
            done += w;
        }
        if (!ok)
            break;
    }
    if (ok && ::fsync(out) != 0) {
        ok = false;
        err = errno;
    }
    // close can still report a failed write. An earlier error is kept, as it came first.
    if (::close(out) != 0 && ok) {
        ok = false;
        err = errno;
    }
    ::close(in);
    // A partial file must not remain under the target name.
    if (!ok) {
        ::unlink(to.c_str());
        f.reason = reasonOf(err) + " (" + to + ")";
    }
    return ok;
}

// The shipped folder's files and folders, relative, parents before children.
struct Tree {
    std::vector<std::string> folders;
    std::vector<std::string> files;
};

bool listTree(const std::string& root, Tree& t, Failure& f) {
    std::error_code ec;
    fs::recursive_directory_iterator it(root, ec), end;
    // The error_code forms keep the walk from throwing; an error ends the loop and makes the whole
    // listing fail.
    for (; !ec && it != end; it.increment(ec)) {
        std::string rel = it->path().lexically_relative(root).string();
        // The shipped list holds one name per line, so a name with a line break could not be read
        // back. Everything below such a folder has the break in its relative path too and is
        // skipped with it.
        if (rel.find('\n') != std::string::npos)
            continue;
        std::error_code sec;
        if (it->is_directory(sec))
            t.folders.push_back(rel);
        else if (it->is_regular_file(sec))
            t.files.push_back(rel);
    }
    if (ec) {
        f.reason = ec.message() + " (" + root + ")";
        return false;
    }
    return true;
}

// Without a list the set is empty, and topUp then considers each shipped file anew, still leaving
// existing ones alone. A name counts only once its line break is read: "a\nb" yields just "a".
std::set<std::string> readShippedList(const std::string& folder) {
    std::set<std::string> names;
    std::FILE* in = std::fopen((folder + "/" + kShippedListName).c_str(), "rbe");
    if (!in)
        return names;
    std::string line;
    for (int c; (c = std::fgetc(in)) != EOF;) {
        if (c == '\n') {
            if (!line.empty())
                names.insert(line);
            line.clear();
        } else {
            line += static_cast<char>(c);
        }
    }
    std::fclose(in);
    return names;
}

bool writeShippedList(const std::string& folder, const std::set<std::string>& names, Failure& f) {
    std::string bytes;
    for (const auto& n : names)
        bytes += n + "\n";
    const std::string path = folder + "/" + kShippedListName;
    WriteResult w = atomicWriteBytes(path, bytes);
    if (!w.ok)
        f.reason = w.error;
    return w.ok;
}

// When set, addWithoutReplacing goes straight to the hard link without trying renameat2.
std::atomic<bool> g_placeByLink{false};

// Puts from's copy at to unless something already stands there.
bool addWithoutReplacing(const std::string& from, const std::string& to, Failure& f) {
    // Hidden, so that a copy cut short by a kill stays out of the way.
    const fs::path target(to);
    // The copy sits beside its target because neither a rename nor a hard link crosses file
    // systems. In process 42, "db/base.inf" is prepared as "db/.base.inf.new-42". A leftover of
    // that name is removed first, or copyFile's O_EXCL would refuse it.
    const std::string tmp =
        (target.parent_path() / ("." + target.filename().string() + ".new-" + std::to_string(::getpid())))
            .string();
    ::unlink(tmp.c_str());
    if (!copyFile(from, tmp, f))
        return false;
    int err = 0;
    // RENAME_NOREPLACE makes the check and the move one step, so a file that appears after topUp's
    // lstat is not overwritten.
    if (!g_placeByLink && ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, to.c_str(), RENAME_NOREPLACE) != 0)
        err = errno;
    // Where a rename cannot refuse to replace, a hard link can.
    if (g_placeByLink || err == EINVAL || err == ENOSYS)
        err = ::link(tmp.c_str(), to.c_str()) == 0 ? 0 : errno;
    ::unlink(tmp.c_str()); // gone already after a rename
    // Something that came in the meantime stays: it is the user's or another start's.
    if (err != 0 && err != EEXIST) {
        f.reason = reasonOf(err) + " (" + to + ")";
        return false;
    }
    return true;
}

// Builds the complete folder beside its final place and gives it the real name last, so a start
// cut short leaves only a temporary folder, which the next seedAppFolder removes by its prefix.
bool firstCopy(const std::string& shipped, const Tree& tree, const std::string& parent,
               const std::string& folder, const std::string& tempPrefix, Failure& f) {
    std::string pattern = tempPrefix + "XXXXXX";
    // mkdtemp replaces the six X's in place, so it needs a writable, zero-terminated buffer.
    std::vector<char> name(pattern.begin(), pattern.end());
    name.push_back('\0');
    if (!::mkdtemp(name.data())) {
        f.reason = reasonOf(errno) + " (" + parent + ")";
        return false;
    }
    // Private, as the folders of XDG are.
    const std::string tmp = name.data();
    bool ok = true;
    // listTree puts parents before children, so one plain mkdir for each folder is enough.
    for (const auto& d : tree.folders) {
        if (!ok)
            break;
        if (::mkdir((tmp + "/" + d).c_str(), 0777) != 0) {
            f.reason = reasonOf(errno) + " (" + folder + "/" + d + ")";
            ok = false;
        }
    }
    std::set<std::string> names;
    for (const auto& rel : tree.files) {
        if (!ok)
            break;
        ok = copyFile(shipped + "/" + rel, tmp + "/" + rel, f);
        names.insert(rel);
    }
    ok = ok && writeShippedList(tmp, names, f);
    if (ok) {
        // Deepest folders first, then the top one. copyFile has synced the files already, so the
        // contents are on disk before the rename.
        for (auto d = tree.folders.rbegin(); d != tree.folders.rend(); ++d)
            syncPath(tmp + "/" + *d);
        syncPath(tmp);
        // Only a complete copy ever carries the folder's name.
        if (::rename(tmp.c_str(), folder.c_str()) != 0) {
            f.reason = reasonOf(errno) + " (" + folder + ")";
            ok = false;
        } else {
            // The new name is an entry of the parent, so it is the parent that has to be synced.
            syncPath(parent);
        }
    }
    if (!ok) {
        std::error_code ec;
        fs::remove_all(tmp, ec);
        // The user knows the folder, not the copy it was made in.
        for (std::size_t at; (at = f.reason.find(tmp)) != std::string::npos;)
            f.reason.replace(at, tmp.size(), folder);
    }
    return ok;
}

// Adds what newer shipped folders brought. With "a" and "b" on the list and "a", "b", "c" shipped,
// only "c" is considered: it is copied if absent, kept if the user has one, and recorded either
// way. A missing "a" stays missing.
bool topUp(const std::string& shipped, const Tree& tree, const std::string& folder, Failure& f) {
    std::set<std::string> had = readShippedList(folder);
    const std::size_t before = had.size();
    // A folder costs nothing to have again; the files in it are what counts.
    for (const auto& d : tree.folders) {
        const std::string path = folder + "/" + d;
        if (::mkdir(path.c_str(), 0777) != 0 && errno != EEXIST) {
            f.reason = reasonOf(errno) + " (" + path + ")";
            return false;
        }
    }
    for (const auto& rel : tree.files) {
        if (had.count(rel))
            continue;
        const std::string to = folder + "/" + rel;
        struct stat st {};
        // lstat does not follow links, so even a link that leads nowhere counts as present and is
        // left alone.
        if (::lstat(to.c_str(), &st) != 0 && !addWithoutReplacing(shipped + "/" + rel, to, f))
            return false;
        had.insert(rel);
    }
    // The list is written after the files and only if it grew. If the run stops earlier, the next
    // one finds the placed files by lstat and merely records them.
    return had.size() == before || writeShippedList(folder, had, f);
}

} // namespace

// An unset variable and an empty one look the same to planAppFolder: both arrive as an empty
// string.
AppFolderInputs currentAppFolderInputs(const std::string& exeFolder) {
    AppFolderInputs in;
    in.exeFolder = exeFolder;
    in.exeFolderWritable = !exeFolder.empty() && ::access(exeFolder.c_str(), W_OK) == 0;
    if (const char* x = std::getenv("XDG_DATA_HOME"))
        in.xdgDataHome = x;
    if (const char* h = std::getenv("HOME"))
        in.home = h;
    return in;
}

// Only looks and decides; no folder is made here. The shipped folder is settled before the user's,
// so its absence is reported even when HOME is unset too.
AppFolderPlan planAppFolder(const AppFolderInputs& in) {
    AppFolderPlan plan;
    const std::string exe = in.exeFolder;
    // Both conditions are needed: a copy with its database in a folder that cannot be written is
    // treated as a shipped folder below.
    if (in.exeFolderWritable && isFile(exe + "/db/base.inf")) {
        plan.kind = AppFolderPlan::Kind::Portable;
        plan.folder = exe;
        return plan;
    }
    // Installed: the shipped folder sits at ../share/snedar from the
    // executables, wherever the tree was unpacked. A read-only portable copy
    // (a CD, a mount) serves as its own shipped folder.
    const std::string installed = fs::path(exe + "/../share/" + kAppName).lexically_normal().string();
    if (isFile(installed + "/db/base.inf")) {
        plan.shipped = withoutTrailingSlashes(installed);
    } else if (isFile(exe + "/db/base.inf")) {
        plan.shipped = exe;
    } else {
        plan.kind = AppFolderPlan::Kind::NoShippedFolder;
        // For this kind, folder carries the path of the missing index file, which the messages
        // show.
        plan.folder = withoutTrailingSlashes(installed) + "/db/base.inf";
        return plan;
    }
    // Relative values are to be ignored, as if unset.
    if (absolute(in.xdgDataHome)) {
        // "/data/" gives "/data/snedar".
        plan.folder = withoutTrailingSlashes(in.xdgDataHome) + "/" + kAppName;
    } else if (absolute(in.home)) {
        plan.folder = withoutTrailingSlashes(in.home) + "/.local/share/" + kAppName;
    } else {
        plan.kind = AppFolderPlan::Kind::NoUserFolder;
        // Text for the message, not a path to open.
        plan.folder = std::string("$HOME/.local/share/") + kAppName;
        plan.reason = in.home.empty() ? "переменная окружения HOME не задана"
                                      : "HOME не является полным путём: " + in.home;
        return plan;
    }
    plan.kind = AppFolderPlan::Kind::PerUser;
    return plan;
}

void placeAddedFilesByLink(bool on) {
    g_placeByLink = on;
}

SeedResult seedAppFolder(const std::string& shipped, const std::string& folder) {
    Failure f;
    const fs::path p(folder);
    const std::string parent = p.parent_path().string();
    const std::string base = p.filename().string();
    // The parent must exist first, since the lock file and the temporary copy are both made in it.
    if (!makeFolders(parent, f))
        return {false, f.reason};
    struct stat st {};
    // A link to a folder is accepted. A link that leads nowhere is seen by lstat but not by stat,
    // and is refused like a plain file.
    if (::lstat(folder.c_str(), &st) == 0 && (::stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode)))
        return {false, reasonOf(ENOTDIR)};

    // Starts of the program and of snedar-cli take turns here.
    const std::string lockPath = parent + "/." + base + ".lock";
    // For a folder ".../share/snedar" this is ".../share/.snedar.lock". The file is left in place
    // afterwards, so later starts lock the same one.
    int lock = ::open(lockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (lock < 0)
        return {false, reasonOf(errno) + " (" + lockPath + ")"};
    // A signal may interrupt the wait, which is then taken up again.
    while (::flock(lock, LOCK_EX) != 0 && errno == EINTR) {
    }

    // Copies left by a start that was killed are nobody's now.
    const std::string tempPrefix = parent + "/." + base + ".new-";
    std::error_code ec;
    // Done after taking the lock, so that the copy another start is still making is not taken for
    // a leftover.
    for (fs::directory_iterator it(parent, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().string();
        if (name.rfind(tempPrefix, 0) == 0) {
            std::error_code rec;
            fs::remove_all(it->path(), rec);
        }
    }

    Tree tree;
    bool ok = listTree(shipped, tree, f);
    if (ok) {
        // Asked again under the lock: another start may have created the folder while this one
        // waited, and then topping up is the right step.
        if (::lstat(folder.c_str(), &st) != 0)
            ok = firstCopy(shipped, tree, parent, folder, tempPrefix, f);
        else
            ok = topUp(shipped, tree, folder, f);
    }
    ::close(lock);
    return {ok, f.reason};
}

std::optional<std::string> FindAppFolder(MessageSeam& messages) {
    const std::string exe = GetAppFolder(messages);
    if (exe.empty())
        return std::nullopt;
    const AppFolderPlan plan = planAppFolder(currentAppFolderInputs(exe));
    using K = AppFolderPlan::Kind;
    switch (plan.kind) {
    case K::Portable:
        // A portable folder is used as it stands, without seeding.
        return plan.folder;
    case K::NoShippedFolder:
        messages.showMessage(cp1251("Ошибка чтения индекса базы данных\r\n" + plan.folder), {});
        return std::nullopt;
    case K::NoUserFolder:
        messages.showMessage(
            cp1251("Не удаётся создать папку программы\r\n" + plan.folder + "\r\n" + plan.reason), {});
        return std::nullopt;
    case K::PerUser:
        break;
    }
    SeedResult seeded = seedAppFolder(plan.shipped, plan.folder);
    if (!seeded.ok) {
        messages.showMessage(
            cp1251("Не удаётся создать папку программы\r\n" + plan.folder + "\r\n" + seeded.reason), {});
        return std::nullopt;
    }
    return plan.folder;
}

// Used for the help text. Unlike GetAppFolder it shows no message when the link cannot be read,
// and goes on with an empty folder name.
std::string describeAppFolder() {
    char buf[PATH_MAX + 1];
    ssize_t n = ::readlink("/proc/self/exe", buf, PATH_MAX);
    const std::string exe =
        n > 0 ? folderOfExecutable(std::string(buf, static_cast<std::size_t>(n))) : std::string();
    const AppFolderPlan plan = planAppFolder(currentAppFolderInputs(exe));
    using K = AppFolderPlan::Kind;
    switch (plan.kind) {
    case K::Portable:
        return plan.folder + ", the executable's folder";
    case K::PerUser:
        return plan.folder + ", copied from " + plan.shipped +
               " on first use ($XDG_DATA_HOME/snedar, else ~/.local/share/snedar)";
    case K::NoShippedFolder:
        return "none, " + plan.folder + " is missing";
    case K::NoUserFolder:
        return "none, HOME is not set to a full path";
    }
    return {};
}

} // namespace snedar

namespace snedar {

// A module beside the executable wins. Otherwise, with the default directory, "/usr/bin" and
// "x.so" give "/usr/lib/snedar/x.so"; that path is returned unchecked, so the caller must expect
// that the file may be absent.
std::string helperModulePath(const std::string& exeFolder, const std::string& name) {
    const std::string beside = exeFolder + "/" + name;
    if (isFile(beside))
        return beside;
    return fs::path(exeFolder + "/../" SNEDAR_MODULE_DIR "/" + name).lexically_normal().string();
}

} // namespace snedar
