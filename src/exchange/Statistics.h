#pragma once

#include <array>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar {

// One row of the statistics table: "Название", "Дата", "Баллы", "Голосов",
// "Сервер", as text (Windows-1251), the numbers converted only to compare.
struct StatRow {
    std::array<std::string, 5> cells;
    const std::string& title() const { return cells[0]; }
};
enum StatColumn { kStatTitle = 0, kStatDate = 1, kStatScore = 2, kStatVotes = 3, kStatServer = 4 };

// The entries of <app>/server (UTF-8 names) in the order the file system
// lists them; empty when there is no such folder.
std::vector<std::string> serverFolderList(const std::string& appFolder);

// Moves every file waiting in each server's inbound into the server folder,
// expanding SZDD files. A file that cannot be expanded stays in inbound, the
// previous copy stays too, and one message says which. Gives the server
// folder list that the table is built from for the rest of the run.
std::vector<std::string> StartStatObrab(const std::string& appFolder, const Platform& platform);

// Every statistics copy of every server folder, servers in list order and
// files in alphabetical order (letter case ignored). Rows may be empty; the
// table shows one empty row then.
std::vector<StatRow> OutStatistica(const std::string& appFolder, const std::vector<std::string>& servers);

// The re-orderings, each from the order given: the key highest first, equal
// keys in their previous order. Rows whose key cell is empty are left out;
// rows whose key never exceeds the floor (on or before 01.01.1880, zero or
// less, not a number, no votes) go last in their previous order.
void OutofDateStat(std::vector<StatRow>& rows);
void BallStat(std::vector<StatRow>& rows);
void GolStat(std::vector<StatRow>& rows);
void MaxStat(std::vector<StatRow>& rows);

enum class StatOrder { Arrival, Date, Score, Votes, Average };
// Arrival gives the rows back as built; the others re-order the rows shown.
void applyStatOrder(std::vector<StatRow>& shown, const std::vector<StatRow>& arrival, StatOrder order);

} // namespace snedar
