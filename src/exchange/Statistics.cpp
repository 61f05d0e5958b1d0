/*
 * Turns received rating files into table rows and sorts them. StartStatObrab first moves or
 * expands each server's inbound files into the server's own folder, and OutStatistica then reads
 * that folder, so it has to run second to see new arrivals; it takes the server list the first one
 * returns. The sort functions differ only in the key they hand to reorder, which works in place on
 * the rows shown, while applyStatOrder needs an untouched copy in arrival order to restore them.
 */
#include "exchange/Statistics.h"

#include <algorithm>
#include <cerrno>
#include <optional>

#include <dirent.h>
#include <fcntl.h>
#include <unistd.h>

#include "common/Cp1251.h"
#include "exchange/ExchangeFile.h"
#include "exchange/FolderFiles.h"
#include "exchange/Szdd.h"

namespace snedar {
namespace {

// A file that cannot be opened or has fewer than eight bytes counts as plain, so StartStatObrab
// tries the rename first.
bool startsAsSzdd(const std::string& path) {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    std::string head(8, '\0');
    const ssize_t n = ::read(fd, head.data(), head.size());
    ::close(fd);
    return n == 8 && isSzdd(head);
}

// The first three lines of a small file read through dirfd; false when it cannot be opened.
bool readThreeLines(int dirfd, const char* name, std::array<std::string, 3>& lines) {
    const int fd = ::openat(dirfd, name, O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    char buf[4096];
    std::string data;
    for (;;) {
        const ssize_t n = ::read(fd, buf, sizeof buf);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        data.append(buf, static_cast<std::size_t>(n));
        // Three line ends are all that is needed.
        int ends = 0;
        // CR and LF are counted singly, so a CR LF pair adds two and six are sure to cover three
        // line ends. A file with bare line ends is merely read a little further, and 64 KB stops a
        // file with hardly any.
        for (char c : data)
            ends += c == '\n' || c == '\r';
        if (ends >= 6 || data.size() >= (64u << 10))
            break;
    }
    ::close(fd);
    std::size_t start = 0;
    int k = 0;
    for (std::size_t i = 0; i <= data.size() && k < 3; ++i) {
        if (i == data.size()) {
            // A last line without a line end still counts, but nothing is added after a final line
            // end. "12\r\n3" gives "12" and "3" and leaves the third line empty.
            if (i > start)
                lines[k++] = data.substr(start);
            break;
        }
        if (data[i] == '\r' || data[i] == '\n') {
            lines[k++] = data.substr(start, i - start);
            if (data[i] == '\r' && i + 1 < data.size() && data[i + 1] == '\n')
                ++i;
            start = i + 1;
        }
    }
    return true;
}

struct Keyed {
    int band; // 0 above the floor, 1 never above it
    double key;
    std::size_t index;
};

// Sorts by falling key and drops the rows whose keyColumn cell is empty. Rows without a usable key
// go to band 1, below all others, where the comparison calls them equal and the stable sort keeps
// their former order. Each index occurs once in keyed, so a row can be moved out without being
// needed again.
template <class KeyOf> void reorder(std::vector<StatRow>& rows, int keyColumn, KeyOf keyOf) {
    std::vector<Keyed> keyed;
    keyed.reserve(rows.size());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        if (rows[i].cells[keyColumn].empty())
            continue;
        std::optional<double> k = keyOf(rows[i]);
        keyed.push_back(k ? Keyed{0, *k, i} : Keyed{1, 0.0, i});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed& a, const Keyed& b) {
        if (a.band != b.band)
            return a.band < b.band;
        return a.band == 0 && a.key > b.key;
    });
    std::vector<StatRow> out;
    out.reserve(keyed.size());
    for (const Keyed& k : keyed)
        out.push_back(std::move(rows[k.index]));
    rows = std::move(out);
}

// The floor itself does not pass: with a floor of 0, a score of 0 or -3 has no key and lands in
// the lower band of reorder.
std::optional<double> aboveFloor(std::optional<double> v, double floor) {
    if (v && *v > floor)
        return v;
    return std::nullopt;
}

std::optional<double> integerCell(const StatRow& r, int column) {
    auto v = exchangeInteger(r.cells[column]);
    return v ? std::optional<double>(static_cast<double>(*v)) : std::nullopt;
}

} // namespace

// Returns whatever lies in the server folder, plain files included, in the order readdir gives;
// the callers skip what they cannot use.
std::vector<std::string> serverFolderList(const std::string& appFolder) {
    std::vector<std::string> names;
    DIR* dir = ::opendir((appFolder + "/server").c_str());
    if (!dir)
        return names;
    while (dirent* e = ::readdir(dir)) {
        const std::string n = e->d_name;
        if (n != "." && n != "..")
            names.push_back(n);
    }
    ::closedir(dir);
    return names;
}

std::vector<std::string> StartStatObrab(const std::string& appFolder, const Platform& platform) {
    std::vector<std::string> servers = serverFolderList(appFolder);
    std::vector<std::string> kept;
    for (const auto& s : servers) {
        const std::string folder = appFolder + "/server/" + s;
        const std::string inbound = folder + "/inbound";
        bool readable = false;
        // An entry without a readable inbound is passed over here but stays in the returned list,
        // since its own folder may still hold earlier ratings.
        const auto files = listFolderFiles(inbound, &readable);
        if (!readable)
            continue;
        for (const auto& f : files) {
            const std::string from = inbound + "/" + f.utf8;
            const std::string to = folder + "/" + f.utf8;
            // A plain file moves in one rename; only SZDD files need a copy.
            if (!startsAsSzdd(from) && ::rename(from.c_str(), to.c_str()) == 0)
                continue;
            // The received file goes only after its expansion succeeded; otherwise it stays in
            // inbound, where the next run finds it again.
            if (ExpandFile(from, to).ok)
                ::unlink(from.c_str());
            else
                kept.push_back(fromUtf8(s).text + "/inbound/" + f.cp1251);
        }
    }
    if (!kept.empty()) {
        std::string text = cp1251("Не удалось распаковать полученные рейтинги; файлы оставлены до следующего "
                                  "запуска, прежние данные сохранены:");
        // The box names at most ten files. With 12 left over it shows ten and then the total, 12.
        for (std::size_t i = 0; i < kept.size() && i < 10; ++i)
            text += "\r\n" + kept[i];
        if (kept.size() > 10)
            text += cp1251("\r\n... всего ") + std::to_string(kept.size());
        platform.message(text);
    }
    return servers;
}

std::vector<StatRow> OutStatistica(const std::string& appFolder, const std::vector<std::string>& servers) {
    std::vector<StatRow> rows;
    for (const auto& s : servers) {
        const auto server = fromUtf8(s);
        // The server's name is itself a cell in Windows-1251, so a folder whose name does not
        // convert gives no rows.
        if (!server.ok())
            continue;
        const std::string folder = appFolder + "/server/" + s;
        bool readable = false;
        // The listing holds plain files only, which keeps inbound, outbound and oldbound
        // themselves out of the table.
        const auto files = listFolderFiles(folder, &readable);
        if (!readable)
            continue;
        const int dfd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
        if (dfd < 0)
            continue;
        rows.reserve(rows.size() + files.size());
        for (const auto& f : files) {
            std::array<std::string, 3> lines;
            // A file that can no longer be opened gives no row, while a short one gives a row with
            // empty cells, which a sort on such a column later drops.
            if (!readThreeLines(dfd, f.utf8.c_str(), lines))
                continue;
            StatRow r;
            r.cells[kStatTitle] = f.cp1251;
            r.cells[kStatScore] = std::move(lines[0]);
            r.cells[kStatVotes] = std::move(lines[1]);
            r.cells[kStatDate] = std::move(lines[2]);
            r.cells[kStatServer] = server.text;
            rows.push_back(std::move(r));
        }
        ::close(dfd);
    }
    return rows;
}

void OutofDateStat(std::vector<StatRow>& rows) {
    // Worked out once, at the first call. Dates that do not parse, or are not later than this day,
    // sink below the dated rows.
    static const double floor = static_cast<double>(*parseExchangeDate("01.01.1880"));
    reorder(rows, kStatDate, [](const StatRow& r) {
        auto d = parseExchangeDate(r.cells[kStatDate]);
        return aboveFloor(d ? std::optional<double>(static_cast<double>(*d)) : std::nullopt, floor);
    });
}

void BallStat(std::vector<StatRow>& rows) {
    reorder(rows, kStatScore, [](const StatRow& r) { return aboveFloor(integerCell(r, kStatScore), 0.0); });
}

void GolStat(std::vector<StatRow>& rows) {
    reorder(rows, kStatVotes, [](const StatRow& r) { return aboveFloor(integerCell(r, kStatVotes), 0.0); });
}

void MaxStat(std::vector<StatRow>& rows) {
    // Sorts by score per vote, so 9 from 2 votes (4.5) stands above 40 from 10 (4.0). Only an
    // empty votes cell drops a row; a missing score, a cell that is no number or zero votes puts
    // it in the lower band.
    reorder(rows, kStatVotes, [](const StatRow& r) -> std::optional<double> {
        auto score = integerCell(r, kStatScore);
        auto votes = integerCell(r, kStatVotes);
        if (!score || !votes || *votes == 0)
            return std::nullopt;
        return aboveFloor(*score / *votes, 0.0);
    });
}

// Sorting starts from the rows as shown now, so ties keep the order of the previous sort and
// dropped rows stay away. Only Arrival brings them back, by copying arrival whole.
void applyStatOrder(std::vector<StatRow>& shown, const std::vector<StatRow>& arrival, StatOrder order) {
    switch (order) {
    case StatOrder::Arrival:
        shown = arrival;
        break;
    case StatOrder::Date:
        OutofDateStat(shown);
        break;
    case StatOrder::Score:
        BallStat(shown);
        break;
    case StatOrder::Votes:
        GolStat(shown);
        break;
    case StatOrder::Average:
        MaxStat(shown);
        break;
    }
}

} // namespace snedar
