#include "search/VolumeWalk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <optional>
#include <sys/stat.h>
#include <thread>

#include "common/Cp1251.h"
#include "recipes/RecordMarkers.h"

namespace snedar {

const MarkerFinders& markerFinders() {
    static const MarkerFinders m{Finder(kStartMarker, Finder::Mode::Exact),
                                 Finder(kListMarker, Finder::Mode::Exact),
                                 Finder(kStopMarker, Finder::Mode::Exact)};
    return m;
}

std::vector<std::string> searchVolumes(const VolumeTable& table) {
    std::vector<std::string> out;
    for (int k = 1; k <= kMaxVolumes; ++k) {
        const std::string& name = table.entries[static_cast<std::size_t>(k)];
        // The first appearance of a name sets its place in the order; names count as equal only
        // when their bytes match.
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    }
    return out;
}

namespace {

void reportOverlongRecord(const std::string& appFolder, const std::string& volumeName,
                          const Platform& platform) {
    // The 8 MB in the text is VolumeScan::kMaxKept, the limit the walk takes by default, so the
    // two have to change together.
    static const std::string kText = cp1251("Запись или строка длиннее 8 МБ пропущена при поиске в файле ");
    platform.message(kText + cp1251(appFolder + "/db/") + volumeName);
}

} // namespace

namespace {

std::atomic<int> g_threads{0}; // 0: as many as the processor offers, up to 8

// A stretch of a volume: the records whose start line stands in [from, limit).
struct Piece {
    std::size_t volume = 0;
    std::uint64_t from = 0;
    std::uint64_t limit = VolumeScan::npos;
};

// What a worker found in one piece, for the calling thread to hand on.
struct VolumeOutcome {
    bool opened = false;
    long records = 0;
    std::vector<std::pair<long, Listing>> hits; // record number, what was listed
    long overflowAfter = -1;                    // the record after whose visit the overlong note is due
    long failedAfter = -1;                      // records visited when the read error was first seen
    // The first record start found from the piece's start on, and the first
    // one at or past its limit (npos: none, or the walk left the volume).
    std::uint64_t firstStart = VolumeScan::npos;
    std::uint64_t nextStart = VolumeScan::npos;
};

void walkVolume(const std::string& path, const Piece& piece, const RecordTest& test,
                const std::atomic<bool>& stop, VolumeOutcome& out) {
    const MarkerFinders& mk = markerFinders();
    VolumeScan scan(path);
    if (!scan.isOpen())
        return;
    out.opened = true;
    std::uint64_t pos = 0;
    if (piece.from > 0) {
        // The first line start at or after from: the line that holds the byte before it ends there.
        if (!scan.startAt(piece.from - 1)) {
            out.failedAfter = 0;
            return;
        }
        pos = scan.line(piece.from - 1).next;
    }
    bool first = true;
    while (pos != VolumeScan::npos && !stop.load(std::memory_order_relaxed)) {
        scan.keepFrom(pos);
        const std::uint64_t start = scan.findLine(mk.start, pos);
        if (first) {
            out.firstStart = start;
            first = false;
        }
        if (start == VolumeScan::npos)
            break;
        if (start >= piece.limit) {
            out.nextStart = start;
            break;
        }
        scan.keepFrom(start);
        const VolumeScan::Line t = scan.line(scan.line(start).next);
        Listing listing;
        pos = test(scan, t, listing);
        if (listing.listed)
            out.hits.emplace_back(out.records, std::move(listing));
        if (scan.takeOverflow() && out.overflowAfter < 0)
            out.overflowAfter = out.records;
        ++out.records;
        if (scan.failed() && out.failedAfter < 0)
            out.failedAfter = out.records;
    }
    if (scan.takeOverflow() && out.overflowAfter < 0)
        out.overflowAfter = out.records;
    if (scan.failed() && out.failedAfter < 0)
        out.failedAfter = out.records + 1;
}

// Hands one piece's outcome on as the single-threaded walk would have; false
// when the walk ends here. told: the volume's overlong note was given.
bool replay(const std::string& appFolder, const std::string& name, VolumeOutcome& v, const Platform& platform,
            SearchResult& result, const ListingSink& found, const std::function<bool()>& afterRecord,
            bool& told) {
    if (!v.opened)
        return true;
    auto tellOverlong = [&] {
        if (!told)
            reportOverlongRecord(appFolder, name, platform);
        told = true;
    };
    std::size_t hit = 0;
    for (long r = 0; r < v.records; ++r) {
        if (hit < v.hits.size() && v.hits[hit].first == r) {
            found(v.hits[hit].second);
            ++result.found;
            ++hit;
        }
        const bool goOn = afterRecord();
        if (v.overflowAfter == r)
            tellOverlong();
        if (!goOn) {
            result.aborted = true;
            // The walk stopped after this record: a read error met later never happened.
            if (v.failedAfter >= 0 && v.failedAfter <= r + 1) {
                result.readError = true;
                reportVolumeReadError(appFolder, name, platform);
            }
            return false;
        }
    }
    if (v.overflowAfter == v.records)
        tellOverlong();
    if (v.failedAfter >= 0) {
        result.readError = true;
        reportVolumeReadError(appFolder, name, platform);
        return false;
    }
    return true;
}

std::vector<std::string> takenVolumes(const VolumeTable& table,
                                      const std::function<bool(const std::string& volume)>& take) {
    std::vector<std::string> names;
    for (const std::string& name : searchVolumes(table)) {
        if (!take || take(name))
            names.push_back(name);
    }
    return names;
}

// Hands the walked pieces on in order on the calling thread. A piece whose
// first record is not where the walk of the one before it went on (a record
// ran over its limit) is given up, and the volume is walked on from there on
// the calling thread.
class HandOver {
public:
    HandOver(const std::string& appFolder, const std::vector<std::string>& names,
             const std::vector<Piece>& pieces, const Platform& platform, SearchResult& result,
             const std::function<RecordTest()>& makeTest, const ListingSink& found,
             const std::function<bool()>& afterRecord, std::atomic<bool>& stop)
        : m_appFolder(appFolder), m_names(names), m_pieces(pieces), m_platform(platform), m_result(result),
          m_makeTest(makeTest), m_found(found), m_afterRecord(afterRecord), m_stop(stop) {}

    // Hands piece k on; false when the walk ends.
    bool operator()(std::size_t k, VolumeOutcome& v) {
        const Piece& piece = m_pieces[k];
        const std::string& name = m_names[piece.volume];
        if (piece.volume != m_volume) {
            m_volume = piece.volume;
            m_told = m_volumeDone = false;
        } else if (m_volumeDone) {
            return true;
        } else if (v.opened && v.firstStart != m_expected) {
            m_volumeDone = true;
            if (m_expected == VolumeScan::npos)
                return true; // the walk had left the volume
            if (!m_ownTest)
                m_ownTest = m_makeTest();
            VolumeOutcome rest;
            walkVolume(volumePath(m_appFolder, name), {piece.volume, m_expected, VolumeScan::npos},
                       *m_ownTest, m_stop, rest);
            return replay(m_appFolder, name, rest, m_platform, m_result, m_found, m_afterRecord, m_told);
        }
        m_expected = v.nextStart;
        return replay(m_appFolder, name, v, m_platform, m_result, m_found, m_afterRecord, m_told);
    }

private:
    const std::string& m_appFolder;
    const std::vector<std::string>& m_names;
    const std::vector<Piece>& m_pieces;
    const Platform& m_platform;
    SearchResult& m_result;
    const std::function<RecordTest()>& m_makeTest;
    const ListingSink& m_found;
    const std::function<bool()>& m_afterRecord;
    std::atomic<bool>& m_stop;
    std::optional<RecordTest> m_ownTest;
    std::size_t m_volume = ~std::size_t{0};
    bool m_told = false;
    bool m_volumeDone = false;
    std::uint64_t m_expected = 0;
};

// Workers take pieces in order, at most a few ahead of the one handed on;
// between pieces they free what was handed on, so the calling thread does not
// spend its time giving back what the workers allocated.
void walkPiecesInParallel(const std::string& appFolder, const std::vector<std::string>& names,
                          const std::vector<Piece>& pieces, std::size_t threads, const Platform& platform,
                          const std::function<RecordTest()>& makeTest, std::atomic<bool>& stop,
                          HandOver& handOn) {
    const std::size_t count = pieces.size();
    std::vector<VolumeOutcome> outcomes(count);
    std::vector<char> ready(count, 0);
    // What was handed on goes back to the worker that read it: freed on the
    // thread that allocated it, the memory is used again there without locks.
    std::vector<std::vector<VolumeOutcome>> spent(threads);
    std::vector<std::size_t> readBy(count, 0);
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t nextPiece = 0;
    std::size_t handedOn = 0;
    const std::size_t ahead = threads * 2;
    std::vector<RecordTest> tests;
    for (std::size_t i = 0; i < threads; ++i)
        tests.push_back(makeTest());
    std::vector<std::thread> workers;
    for (std::size_t i = 0; i < threads; ++i) {
        workers.emplace_back([&, i] {
            for (;;) {
                std::size_t k;
                {
                    std::unique_lock<std::mutex> lock(mutex);
                    changed.wait(lock, [&] {
                        return stop || !spent[i].empty() ||
                               (nextPiece < count && nextPiece < handedOn + ahead);
                    });
                    if (!spent[i].empty()) {
                        VolumeOutcome gone = std::move(spent[i].back());
                        spent[i].pop_back();
                        lock.unlock();
                        continue; // freed here, outside the lock
                    }
                    if (stop)
                        return;
                    k = nextPiece++;
                }
                VolumeOutcome v;
                walkVolume(volumePath(appFolder, names[pieces[k].volume]), pieces[k], tests[i], stop, v);
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    outcomes[k] = std::move(v);
                    readBy[k] = i;
                    ready[k] = 1;
                }
                changed.notify_all();
            }
        });
    }
    for (std::size_t k = 0; k < count; ++k) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The window stays live while the next piece is still being read.
            while (!ready[k]) {
                changed.wait_for(lock, std::chrono::milliseconds(4));
                if (!ready[k]) {
                    lock.unlock();
                    platform.pumpEvents();
                    lock.lock();
                }
            }
        }
        VolumeOutcome v = std::move(outcomes[k]);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            handedOn = k + 1;
        }
        changed.notify_all();
        const bool goOn = handOn(k, v);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            spent[readBy[k]].push_back(std::move(v));
        }
        changed.notify_all();
        if (!goOn)
            break;
    }
    {
        const std::lock_guard<std::mutex> lock(mutex);
        stop = true;
    }
    changed.notify_all();
    for (auto& w : workers)
        w.join();
}

// Walks the pieces (each volume's in file order, volumes in list order) on the
// search's threads and hands them on in order on the calling thread.
void walkPieces(const std::string& appFolder, const std::vector<std::string>& names,
                const std::vector<Piece>& pieces, const Platform& platform, SearchResult& result,
                const std::function<RecordTest()>& makeTest, const ListingSink& found,
                const std::function<bool()>& afterRecord) {
    const std::size_t count = pieces.size();
    const auto threads = static_cast<std::size_t>(std::min<int>(searchThreads(), static_cast<int>(count)));
    std::atomic<bool> stop{false};
    HandOver handOn(appFolder, names, pieces, platform, result, makeTest, found, afterRecord, stop);
    if (threads > 1) {
        walkPiecesInParallel(appFolder, names, pieces, threads, platform, makeTest, stop, handOn);
        return;
    }
    const RecordTest test = makeTest();
    for (std::size_t k = 0; k < count; ++k) {
        VolumeOutcome v;
        walkVolume(volumePath(appFolder, names[pieces[k].volume]), pieces[k], test, stop, v);
        if (!handOn(k, v))
            return;
    }
}

} // namespace

int setSearchThreads(int threads) {
    return g_threads.exchange(std::max(0, threads));
}

int searchThreads() {
    const int set = g_threads.load();
    if (set > 0)
        return set;
    const unsigned cores = std::thread::hardware_concurrency();
    return static_cast<int>(std::clamp(cores, 1u, 8u));
}

void forEachRecordInOrder(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                          SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                          const std::function<RecordTest()>& makeTest, const TitleSink& found,
                          const std::function<bool()>& afterRecord) {
    forEachListingInOrder(
        appFolder, table, platform, result, take, makeTest, [&](Listing& listing) { found(listing.title); },
        afterRecord);
}

void forEachListingInOrder(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                           SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                           const std::function<RecordTest()>& makeTest, const ListingSink& found,
                           const std::function<bool()>& afterRecord) {
    const std::vector<std::string> names = takenVolumes(table, take);
    std::vector<Piece> pieces;
    for (std::size_t v = 0; v < names.size(); ++v)
        pieces.push_back({v, 0, VolumeScan::npos});
    walkPieces(appFolder, names, pieces, platform, result, makeTest, found, afterRecord);
}

void forEachListingInPieces(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                            SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                            const std::function<RecordTest()>& makeTest, const ListingSink& found,
                            const std::function<bool()>& afterRecord, std::uint64_t pieceBytes) {
    const std::vector<std::string> names = takenVolumes(table, take);
    std::vector<std::uint64_t> sizes(names.size(), 0);
    std::uint64_t total = 0;
    for (std::size_t v = 0; v < names.size(); ++v) {
        struct stat st {};
        if (::stat(volumePath(appFolder, names[v]).c_str(), &st) == 0 && S_ISREG(st.st_mode))
            sizes[v] = static_cast<std::uint64_t>(st.st_size);
        total += sizes[v];
    }
    // About four pieces a thread, so that the last ones end close together.
    if (pieceBytes == 0)
        pieceBytes =
            std::max<std::uint64_t>(total / (static_cast<std::uint64_t>(searchThreads()) * 4), 1u << 18);
    std::vector<Piece> pieces;
    for (std::size_t v = 0; v < names.size(); ++v) {
        const std::uint64_t n = std::max<std::uint64_t>(1, (sizes[v] + pieceBytes / 2) / pieceBytes);
        for (std::uint64_t i = 0; i < n; ++i)
            pieces.push_back({v, sizes[v] * i / n, i + 1 == n ? VolumeScan::npos : sizes[v] * (i + 1) / n});
    }
    walkPieces(appFolder, names, pieces, platform, result, makeTest, found, afterRecord);
}

void forEachRecord(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                   SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                   const RecordVisit& visit) {
    const MarkerFinders& mk = markerFinders();
    for (const std::string& name : searchVolumes(table)) {
        if (take && !take(name))
            continue;
        VolumeScan scan(volumePath(appFolder, name));
        if (!scan.isOpen())
            continue;
        std::uint64_t pos = 0;
        bool told = false;
        while (pos != VolumeScan::npos) {
            scan.keepFrom(pos);
            const std::uint64_t start = scan.findLine(mk.start, pos);
            if (start == VolumeScan::npos)
                break;
            scan.keepFrom(start);
            pos = visit(scan, scan.line(scan.line(start).next));
            if (scan.takeOverflow() && !told) {
                reportOverlongRecord(appFolder, name, platform);
                told = true;
            }
        }
        // The last findLine() can give something up and then return npos, which leaves the loop
        // before the check inside it.
        if (scan.takeOverflow() && !told)
            reportOverlongRecord(appFolder, name, platform);
        if (scan.failed()) {
            result.readError = true;
            reportVolumeReadError(appFolder, name, platform);
            return;
        }
        // Looked at only between volumes: a visit that sets aborted must also return npos to leave
        // the current volume at once.
        if (result.aborted)
            return;
    }
}

void reportVolumeReadError(const std::string& appFolder, const std::string& volumeName,
                           const Platform& platform) {
    static const std::string kText = cp1251("Ошибка ввода-вывода");
    platform.message(kText + "\r\n" + cp1251(appFolder + "/db/") + volumeName);
}

} // namespace snedar
