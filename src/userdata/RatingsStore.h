#pragma once

#include <ctime>
#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"

namespace snedar {

std::string userozPath(const std::string& appFolder);

// One record of the ratings store. grade is the line after the title as it
// stands ("1" to "5" when written by this program).
struct Rating {
    std::string title;
    std::string grade;
    std::vector<std::string> comment;
};

// The grade as a number 1..5, or 0 when the grade line is anything else.
int gradeNumber(const std::string& grade);
// "Ерунда", "Так себе", "Нормально", "Хорошо", "Отлично" for 1..5 (Windows-1251).
const std::string& gradeName(int grade);
inline constexpr int kDefaultGrade = 3;

// "Оценка от " and the date, day.month.year as the Russian short date writes it.
std::string ratingDateLine(int day, int month, int year);
std::string ratingDateLine(std::time_t when);

// Every record in file order; nothing when the store cannot be opened.
[[nodiscard]] std::optional<std::vector<Rating>> LoadRatings(const std::string& appFolder);
[[nodiscard]] std::optional<Rating> FindRating(const std::string& appFolder, const std::string& title);

// Whether the dialog's content can be stored; shows why not (the dialog stays open).
[[nodiscard]] bool checkRating(const Rating& rating, const Platform& platform);

// Appends the record (its empty comment lines dropped);
// "Ошибка записи в файл оценок <path>" when it cannot.
[[nodiscard]] bool OzAdd(const std::string& appFolder, const Rating& rating, const Platform& platform);
// Removes every record of the title and appends the new one, in one rewrite;
// "Ошибка ввода-вывода" when the store cannot be rewritten.
[[nodiscard]] bool OzReplace(const std::string& appFolder, const Rating& rating, const Platform& platform);
// The dialog's save: replaces the title's record when the store holds one, else appends.
[[nodiscard]] bool SaveRating(const std::string& appFolder, const Rating& rating, const Platform& platform);
// Removes every record of the title; "Ошибка ввода-вывода" when the store cannot be rewritten.
[[nodiscard]] bool DeleteRating(const std::string& appFolder, const std::string& title,
                                const Platform& platform);

} // namespace snedar
