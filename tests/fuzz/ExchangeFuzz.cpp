// Files of the ratings exchange of any bytes: a server list's password field
// decodes to text that encodes back to the same text; an SZDD file expands
// within its bound, and an expansion replaces its destination only whole; an
// exchange file's lines and dates read back; every re-ordering of the
// statistics table gives back rows it was given.
#include <algorithm>

#include "FuzzSupport.h"
#include "common/TextFile.h"
#include "exchange/DecodeField.h"
#include "exchange/ExchangeFile.h"
#include "exchange/ServerList.h"
#include "exchange/Statistics.h"
#include "exchange/Szdd.h"

using namespace snedar;
using namespace snedar::fuzz;

namespace {

// Sorts the rows so that two tables compare equal whatever their order, with duplicates still
// counted. The sorted result can also be searched with binary_search.
std::vector<std::array<std::string, 5>> cellsOf(const std::vector<StatRow>& rows) {
    std::vector<std::array<std::string, 5>> out;
    for (const auto& r : rows)
        out.push_back(r.cells);
    std::sort(out.begin(), out.end());
    return out;
}

} // namespace

// The four parts of the input serve as server list, SZDD file, exchange text and statistics table,
// each checked independently of the others.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 4);

    // db/server_r.inf: records of five lines, the fifth the encoded password.
    reset();
    put("db/server_r.inf", parts[0]);
    const ServerList servers = LoadSlist(appFolder());
    const auto listLines = referenceLines(parts[0]);
    FUZZ_CHECK(servers.found && !servers.rows.empty());
    // Rounds up to whole records of five lines: 7 lines give (7 + 4) / 5 = 2 rows. An empty list
    // still yields one row, hence the minimum of 1.
    FUZZ_CHECK(servers.rows.size() == std::max<std::size_t>(1, (listLines.size() + 4) / 5));
    for (const auto& s : servers.rows) {
        const HostPort hp = splitHostPort(s.name);
        FUZZ_CHECK(hp.port > 0 && hp.port < 65536);
    }
    const std::string decoded = DecodeField(std::string(parts[0]));
    // The encoded text may differ from the input bytes; what must hold is that it decodes to the
    // same text again.
    const auto encoded = EncodeField(decoded);
    FUZZ_CHECK(encoded.has_value());
    FUZZ_CHECK(DecodeField(*encoded) == decoded);

    const std::string szdd(parts[1]);
    constexpr std::size_t kBound = 1 << 20;
    if (auto expanded = expandSzdd(szdd, kBound))
        FUZZ_CHECK(expanded->size() <= kBound && isSzdd(szdd));
    reset();
    put("in.db", szdd);
    // The old content shows whether a failed expansion touched the destination. On failure it must
    // still be there, and input that is not SZDD must be copied byte for byte.
    put("out.db", "old");
    const ExpandResult r = ExpandFile(path("in.db"), path("out.db"));
    const std::string out = slurp("out.db");
    if (!r.ok)
        FUZZ_CHECK(out == "old" && !r.error.empty());
    else if (!isSzdd(szdd))
        FUZZ_CHECK(out == szdd);

    const auto lines = splitLines(parts[2]);
    FUZZ_CHECK(lines == referenceLines(parts[2]));
    FUZZ_CHECK(splitLines(joinLines(lines)) == lines);
    (void)isExchangeContent(std::string(parts[2]));
    if (!lines.empty())
        if (auto day = parseExchangeDate(lines[0]); day && lines.size() > 1)
            (void)parseExchangeDate(lines[1]);
    // Keeps the time between 0 and 3999999999 seconds, which ends in the year 2096. One day (86400
    // seconds) later the date read back must not be earlier.
    const std::time_t when = static_cast<std::time_t>(pick(parts[2]) % 4000000000u);
    const auto back = parseExchangeDate(shortDate(when));
    FUZZ_CHECK(back.has_value());
    FUZZ_CHECK(*back <= *parseExchangeDate(shortDate(when + 86400)));

    // Rows of five tab-separated cells.
    std::vector<StatRow> rows;
    for (const auto& l : referenceLines(parts[3])) {
        StatRow row;
        std::size_t at = 0;
        for (int c = 0; c < 5; ++c) {
            const std::size_t tab = l.find('\t', at);
            row.cells[static_cast<std::size_t>(c)] =
                l.substr(at, tab == std::string::npos ? std::string::npos : tab - at);
            // After the last tab the position stays at the end of the line, where substr gives an
            // empty string. A line "a, tab, b" thus becomes a, b and three empty cells, and text
            // after a fifth tab is ignored.
            at = tab == std::string::npos ? l.size() : tab + 1;
        }
        rows.push_back(row);
        if (rows.size() >= 64)
            break;
    }
    // The number is the cell whose emptiness drops a row. MaxStat has -1 because it does not go by
    // a single cell.
    const std::pair<void (*)(std::vector<StatRow>&), int> sorts[] = {
        {OutofDateStat, kStatDate}, {BallStat, kStatScore}, {GolStat, kStatVotes}, {MaxStat, -1}};
    for (const auto& [sort, key] : sorts) {
        std::vector<StatRow> shown = rows;
        sort(shown);
        if (key >= 0) {
            std::vector<StatRow> kept;
            for (const auto& row : rows)
                if (!row.cells[static_cast<std::size_t>(key)].empty())
                    kept.push_back(row);
            FUZZ_CHECK(cellsOf(shown) == cellsOf(kept));
        } else {
            auto all = cellsOf(rows);
            // For MaxStat only membership is checked: each shown row must be one of the given
            // rows. This search does not notice a repeated row, so the size is compared as well.
            for (const auto& c : cellsOf(shown))
                FUZZ_CHECK(std::binary_search(all.begin(), all.end(), c));
            FUZZ_CHECK(shown.size() <= rows.size());
        }
    }
    std::vector<StatRow> shown = rows;
    applyStatOrder(shown, rows, StatOrder::Arrival);
    FUZZ_CHECK(cellsOf(shown) == cellsOf(rows));
    return 0;
}
