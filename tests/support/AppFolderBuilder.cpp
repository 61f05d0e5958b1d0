/*
 * Builds a real folder tree on disk for tests to run against and reads it back. The writers that
 * take text meet in lines(), which converts through crlf() and passes the result to bytes(); raw
 * bytes skip the conversion. Paths are taken relative to the folder the constructor made, and the
 * destructor deletes that folder with whatever a test left in it. Writers return the builder, so
 * calls can be chained, and a later write to the same path replaces the earlier one.
 */
#include "support/AppFolderBuilder.h"

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "common/Cp1251.h"
#include "common/TextFile.h"

namespace fs = std::filesystem;

namespace snedar::test {

// Throws on a character that Windows-1251 lacks, so a mistyped fixture stops the test at once. No
// lines give an empty string, hence an empty file.
std::string crlf(const std::vector<std::string>& utf8Lines) {
    std::string out;
    for (const auto& l : utf8Lines) {
        auto c = fromUtf8(l);
        if (!c.ok())
            throw std::runtime_error("fixture text not in Windows-1251: " + l);
        out += c.text;
        out += "\r\n";
    }
    return out;
}

AppFolderBuilder::AppFolderBuilder() {
    // mkdtemp overwrites the XXXXXX in place, so the template must be a writable string;
    // afterwards it holds the real path.
    std::string tmpl = (fs::temp_directory_path() / "snedar-app-XXXXXX").string();
    if (!mkdtemp(tmpl.data()))
        throw std::runtime_error("mkdtemp failed");
    m_path = tmpl;
    fs::create_directories(m_path + "/db");
}

AppFolderBuilder::~AppFolderBuilder() {
    // The error_code overloads keep a failed cleanup from throwing out of the destructor.
    std::error_code ec;
    // Undo read-only bits tests may have set, so the folder can go.
    for (auto it = fs::recursive_directory_iterator(m_path, ec);
         !ec && it != fs::recursive_directory_iterator(); it.increment(ec))
        fs::permissions(it->path(), fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(m_path, ec);
}

AppFolderBuilder& AppFolderBuilder::bytes(const std::string& relative, const std::string& raw) {
    fs::path p = fs::path(m_path) / relative;
    fs::create_directories(p.parent_path());
    std::ofstream f(p, std::ios::binary | std::ios::trunc);
    f << raw;
    return *this;
}

AppFolderBuilder& AppFolderBuilder::lines(const std::string& relative,
                                          const std::vector<std::string>& utf8Lines) {
    return bytes(relative, crlf(utf8Lines));
}

// Empty picture names still take up their lines, which keeps the header or the list marker at a
// fixed place. {"Щи", {"Капуста."}} becomes seven lines: start marker, title, two empty lines,
// list marker, one body line, stop marker.
AppFolderBuilder& AppFolderBuilder::volume(const std::string& name, const std::vector<Record>& records) {
    std::vector<std::string> l;
    for (const auto& r : records) {
        l.push_back("@@@@@-START-@@@@@");
        l.push_back(r.title);
        l.push_back(r.picture1);
        l.push_back(r.picture2);
        l.insert(l.end(), r.header.begin(), r.header.end());
        l.push_back("#####-LIST-######");
        l.insert(l.end(), r.body.begin(), r.body.end());
        l.push_back("@@@@@-STOP-@@@@@@");
    }
    return lines("db/" + name, l);
}

AppFolderBuilder& AppFolderBuilder::volumeList(const std::vector<std::string>& names) {
    return lines("db/base.inf", names);
}

AppFolderBuilder& AppFolderBuilder::copyFrom(const std::string& sourceFile, const std::string& relative) {
    fs::path p = fs::path(m_path) / relative;
    fs::create_directories(p.parent_path());
    // Without overwrite_existing, copy_file reports an error when the target is already there.
    fs::copy_file(sourceFile, p, fs::copy_options::overwrite_existing);
    return *this;
}

AppFolderBuilder& AppFolderBuilder::shippedSkins() {
    // SNEDAR_SOURCE_DIR has to be a string literal, since it is joined to the path at compile
    // time.
    fs::copy(SNEDAR_SOURCE_DIR "/data/skins", fs::path(m_path) / "skins",
             fs::copy_options::recursive | fs::copy_options::overwrite_existing);
    return *this;
}

AppFolderBuilder& AppFolderBuilder::installation() {
    return shippedSkins()
        .volume("vol1.dat", {{"Борщ", {"Свёкла."}}, {"Щи", {"Капуста."}}})
        .volumeList({"vol1.dat"})
        .lines("db/base.lst", {"Супы", " Борщ", " Щи"})
        .lines("db/links.inf", {"<http://example.org>"})
        .lines("db/clovar.lst", {"капуста"})
        .lines("db/ingr.lst", {"свёкла"})
        .lines("db/secret.db", {"####", "Соль", "Солить в конце."})
        .lines("snedar.ini", {"0", "0"});
}

// A path that doesn't exist is no error here, but a folder that still has something in it makes
// fs::remove throw.
AppFolderBuilder& AppFolderBuilder::remove(const std::string& relative) {
    fs::remove(fs::path(m_path) / relative);
    return *this;
}

bool AppFolderBuilder::exists(const std::string& relative) const {
    return fs::exists(fs::path(m_path) / relative);
}

// A file that can't be opened reads as an empty string; ask exists() to tell it from an empty
// file.
std::string AppFolderBuilder::read(const std::string& relative) const {
    std::ifstream f(fs::path(m_path) / relative, std::ios::binary);
    std::stringstream ss;
    ss << f.rdbuf();
    return ss.str();
}

std::vector<std::string> AppFolderBuilder::readLines(const std::string& relative) const {
    std::vector<std::string> out;
    // The qualified name picks the free function, which the member of the same name would
    // otherwise hide. A failed read leaves the result empty.
    auto l = snedar::readLines(file(relative));
    if (l) {
        for (const auto& s : *l)
            out.push_back(toUtf8(s));
    }
    return out;
}

std::vector<std::string> AppFolderBuilder::temporaryFiles(const std::string& relativeFolder) const {
    std::vector<std::string> out;
    std::error_code ec;
    for (const auto& e : std::filesystem::directory_iterator(file(relativeFolder), ec)) {
        const std::string name = e.path().filename().string();
        if (name.size() > 5 && name.compare(name.size() - 5, 5, ".tmp ") == 0)
            out.push_back(name);
    }
    return out;
}

} // namespace snedar::test
