#pragma once

#include <any>
#include <functional>
#include <string>

#include "common/Platform.h"
#include "recipes/Finder.h"
#include "recipes/VolumeScan.h"
#include "recipes/VolumeTable.h"

namespace snedar {

// The record markers as whole-line finders.
struct MarkerFinders {
    Finder start;
    Finder list;
    Finder stop;
};
const MarkerFinders& markerFinders();

// Called for every title a search finds (Windows-1251).
using TitleSink = std::function<void(const std::string& title)>;

struct SearchResult {
    long found = 0;
    bool readError = false; // a volume failed while being read; the search ended there
    bool aborted = false;
};

// The volumes of entries 1 to 49, in list order, each name once, empty entries skipped.
std::vector<std::string> searchVolumes(const VolumeTable& table);

// The input/output error report for a volume that failed while being read.
void reportVolumeReadError(const std::string& appFolder, const std::string& volumeName,
                           const Platform& platform);

// What a record's test hands on: the record listed by its title, and
// whatever the test kept of it for the calling thread.
struct Listing {
    bool listed = false;
    std::string title;
    std::any kept;
    // Lists the record by its title, unless the record was given up as too long to keep.
    void take(const VolumeScan& scan, const VolumeScan::Line& t) {
        if (scan.holds(t.start)) {
            listed = true;
            title.assign(scan.view(t.start, t.end));
        }
    }
};

// Tests one record (the scan keeps it from its start line on) and returns
// where the walk goes on: a line start after the title, or VolumeScan::npos
// to leave the volume.
using RecordTest =
    std::function<std::uint64_t(VolumeScan& scan, const VolumeScan::Line& title, Listing& listing)>;

// The record walk of the full-text and ingredient searches: every record of
// the searched volumes that take accepts (all when take is empty), in order.
// The records are tested on several threads, a volume each (makeTest gives
// each worker a test of its own); everything the caller sees happens on the
// calling thread in collection order, as one thread would have it: found gets
// each listed title, afterRecord runs after every record and ends the walk
// with result.aborted when it returns false. A volume that fails while being
// read is reported and ends the walk (result.readError). While a volume is
// still being read, the calling thread pumps events.
void forEachRecordInOrder(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                          SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                          const std::function<RecordTest()>& makeTest, const TitleSink& found,
                          const std::function<bool()>& afterRecord);

// The same walk for tests that keep what they read of each listed record:
// found gets each listing (its title and what was kept) on the calling
// thread, in collection order.
using ListingSink = std::function<void(Listing& listing)>;
void forEachListingInOrder(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                           SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                           const std::function<RecordTest()>& makeTest, const ListingSink& found,
                           const std::function<bool()>& afterRecord);

// The same walk with each volume cut into pieces of about pieceBytes (0: a
// few for each thread), so that a few large volumes still keep every thread
// busy: for tests that cost far more than reading the records. What the
// caller sees is what forEachListingInOrder gives.
void forEachListingInPieces(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                            SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                            const std::function<RecordTest()>& makeTest, const ListingSink& found,
                            const std::function<bool()>& afterRecord, std::uint64_t pieceBytes = 0);

// Called for each record with its title line (the record is kept in the scan
// from its start line on); returns where the walk goes on, a line start after
// the title, or VolumeScan::npos to leave the volume.
using RecordVisit = std::function<std::uint64_t(VolumeScan& scan, const VolumeScan::Line& title)>;

// The same walk on the calling thread alone, for readers that keep what each
// record holds: every record of the searched volumes that take accepts (all
// when take is empty), in order. A volume that fails while being read is
// reported and ends the walk (result.readError); so does result.aborted once a
// visit sets it.
void forEachRecord(const std::string& appFolder, const VolumeTable& table, const Platform& platform,
                   SearchResult& result, const std::function<bool(const std::string& volume)>& take,
                   const RecordVisit& visit);

// The threads the searches use (1: every volume on the calling thread); tests
// set it to compare. Returns the number used before.
int setSearchThreads(int threads);
int searchThreads();

} // namespace snedar
