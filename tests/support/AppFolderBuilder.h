#pragma once

#include <string>
#include <vector>

namespace snedar::test {

// A throwaway application folder in /tmp, removed at destruction. Text is
// given in UTF-8 and written as real data are: Windows-1251, CR LF.
class AppFolderBuilder {
public:
    AppFolderBuilder();
    ~AppFolderBuilder();
    AppFolderBuilder(const AppFolderBuilder&) = delete;
    AppFolderBuilder& operator=(const AppFolderBuilder&) = delete;

    const std::string& path() const { return m_path; }
    std::string file(const std::string& relative) const { return m_path + "/" + relative; }

    // relative is UTF-8 (a Cyrillic file name stays UTF-8 on disk).
    AppFolderBuilder& lines(const std::string& relative, const std::vector<std::string>& utf8Lines);
    AppFolderBuilder& bytes(const std::string& relative, const std::string& raw);
    // A volume: records given as {title, picture1, picture2, body lines...} in UTF-8.
    struct Record {
        std::string title;
        std::vector<std::string> body;
        std::string picture1 = {};
        std::string picture2 = {};
        std::vector<std::string> header = {};
    };
    AppFolderBuilder& volume(const std::string& name, const std::vector<Record>& records);
    // db/base.inf naming the volumes.
    AppFolderBuilder& volumeList(const std::vector<std::string>& names);
    AppFolderBuilder& copyFrom(const std::string& sourceFile, const std::string& relative);
    // The pictures shipped in data/skins, which the start-up needs.
    AppFolderBuilder& shippedSkins();
    // The smallest installation the program starts on, and not for the first
    // time: the shipped pictures, vol1.dat with Борщ and Щи under Супы, the
    // links, the dictionary, the ingredients and the cook's secrets. A test
    // writes over the files it is about.
    AppFolderBuilder& installation();
    AppFolderBuilder& remove(const std::string& relative);

    bool exists(const std::string& relative) const;
    std::string read(const std::string& relative) const;                   // raw bytes
    std::vector<std::string> readLines(const std::string& relative) const; // UTF-8 lines
    // Temporary files of unfinished writes left in a folder (relative, "" for the top).
    std::vector<std::string> temporaryFiles(const std::string& relativeFolder = {}) const;

private:
    std::string m_path;
};

// Windows-1251 bytes of UTF-8 text lines joined with CR LF (a CR LF after each).
std::string crlf(const std::vector<std::string>& utf8Lines);

} // namespace snedar::test
