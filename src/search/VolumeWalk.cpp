#include "search/VolumeWalk.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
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
        if (!name.empty() && std::find(out.begin(), out.end(), name) == out.end())
            out.push_back(name);
    }
    return out;
}

namespace {

void reportOverlongRecord(const std::string& appFolder, const std::string& volumeName,
                          const Platform& platform) {
    static const std::string kText = cp1251("Запись или строка длиннее 8 МБ пропущена при поиске в файле ");
    platform.message(kText + cp1251(appFolder + "/db/") + volumeName);
}

} // namespace

namespace {

std::atomic<int> g_threads{0}; // 0: as many as the processor offers, up to 8

// What a worker found in one volume, for the calling thread to hand on.
struct VolumeOutcome {
    bool opened = false;
    long records = 0;
    std::vector<std::pair<long, Listing>> hits; // record number, what was listed
    long overflowAfter = -1;                    // the record after whose visit the overlong note is due
    long failedAfter = -1;                      // records visited when the read error was first seen
};

void walkVolume(const std::string& path, const RecordTest& test, const std::atomic<bool>& stop,
                VolumeOutcome& out) {
    const MarkerFinders& mk = markerFinders();
    VolumeScan scan(path);
    if (!scan.isOpen())
        return;
    out.opened = true;
    std::uint64_t pos = 0;
    while (pos != VolumeScan::npos && !stop.load(std::memory_order_relaxed)) {
        scan.keepFrom(pos);
        const std::uint64_t start = scan.findLine(mk.start, pos);
        if (start == VolumeScan::npos)
            break;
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

// Hands one volume's outcome on as the single-threaded walk would have; false
// when the walk ends here.
bool replay(const std::string& appFolder, const std::string& name, VolumeOutcome& v, const Platform& platform,
            SearchResult& result, const ListingSink& found, const std::function<bool()>& afterRecord) {
    if (!v.opened)
        return true;
    std::size_t hit = 0;
    for (long r = 0; r < v.records; ++r) {
        if (hit < v.hits.size() && v.hits[hit].first == r) {
            found(v.hits[hit].second);
            ++result.found;
            ++hit;
        }
        const bool goOn = afterRecord();
        if (v.overflowAfter == r)
            reportOverlongRecord(appFolder, name, platform);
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
        reportOverlongRecord(appFolder, name, platform);
    if (v.failedAfter >= 0) {
        result.readError = true;
        reportVolumeReadError(appFolder, name, platform);
        return false;
    }
    return true;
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
    std::vector<std::string> names;
    for (const std::string& name : searchVolumes(table)) {
        if (!take || take(name))
            names.push_back(name);
    }
    const std::size_t count = names.size();
    const auto threads = static_cast<std::size_t>(std::min<int>(searchThreads(), static_cast<int>(count)));
    std::atomic<bool> stop{false};
    if (threads <= 1) {
        const RecordTest test = makeTest();
        for (const std::string& name : names) {
            VolumeOutcome v;
            walkVolume(volumePath(appFolder, name), test, stop, v);
            if (!replay(appFolder, name, v, platform, result, found, afterRecord))
                return;
        }
        return;
    }
    // Workers take volumes in list order, at most a few ahead of the one handed
    // on; between volumes they free what was handed on, so the calling thread
    // does not spend its time giving back what the workers allocated.
    std::vector<VolumeOutcome> outcomes(count);
    std::vector<char> ready(count, 0);
    std::vector<VolumeOutcome> spent;
    std::mutex mutex;
    std::condition_variable changed;
    std::size_t nextVolume = 0;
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
                        return stop || !spent.empty() ||
                               (nextVolume < count && nextVolume < handedOn + ahead);
                    });
                    if (!spent.empty()) {
                        VolumeOutcome gone = std::move(spent.back());
                        spent.pop_back();
                        lock.unlock();
                        continue; // freed here, outside the lock
                    }
                    if (stop)
                        return;
                    k = nextVolume++;
                }
                VolumeOutcome v;
                walkVolume(volumePath(appFolder, names[k]), tests[i], stop, v);
                {
                    const std::lock_guard<std::mutex> lock(mutex);
                    outcomes[k] = std::move(v);
                    ready[k] = 1;
                }
                changed.notify_all();
            }
        });
    }
    for (std::size_t k = 0; k < count; ++k) {
        {
            std::unique_lock<std::mutex> lock(mutex);
            // The window stays live while the next volume is still being read.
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
        const bool goOn = replay(appFolder, names[k], v, platform, result, found, afterRecord);
        {
            const std::lock_guard<std::mutex> lock(mutex);
            spent.push_back(std::move(v));
        }
        changed.notify_one();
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
        if (scan.takeOverflow() && !told)
            reportOverlongRecord(appFolder, name, platform);
        if (scan.failed()) {
            result.readError = true;
            reportVolumeReadError(appFolder, name, platform);
            return;
        }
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
