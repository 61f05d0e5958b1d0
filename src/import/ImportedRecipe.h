#pragma once

#include <string>
#include <vector>

namespace snedar::import {

// A step of the instructions, or the heading of a group of steps.
struct RecipeStep {
    std::string text;
    bool heading = false;
};

// A recipe as read from outside, in UTF-8, fields already plain text.
struct ImportedRecipe {
    std::string title;
    std::vector<std::string> ingredients;
    std::vector<RecipeStep> steps;
    std::string categories;
    std::string yield;
    std::string time;
    std::string source; // the address it came from
    // A text stored as it stands instead of the sections above (a plain text
    // file, or a recipe this program exported whose text has another shape).
    std::vector<std::string> text;
    bool verbatim = false;

    bool empty() const { return ingredients.empty() && steps.empty() && text.empty(); }
};

// The lines of the stored text (UTF-8): "Ингредиенты:" and one ingredient a
// line, "Приготовление:" and the steps numbered, then the categories, yield,
// time and the source address, each group after an empty line.
std::vector<std::string> renderLines(const ImportedRecipe& recipe);

// The labels of the stored text (UTF-8).
inline constexpr const char* kIngredientsLabel = "Ингредиенты:";
inline constexpr const char* kStepsLabel = "Приготовление:";
inline constexpr const char* kCategoriesLabel = "Категории: ";
inline constexpr const char* kYieldLabel = "Выход: ";
inline constexpr const char* kTimeLabel = "Время: ";
inline constexpr const char* kSourceLabel = "Источник: ";

// An ISO 8601 duration ("PT1H30M", "P1DT2H") as "1 ч 30 мин"; the text as it
// stands when it is not one.
std::string durationText(const std::string& iso);
// The reverse of durationText for the texts it makes; empty otherwise.
std::string isoDuration(const std::string& text);
// Minutes of an ISO 8601 duration, or -1.
long durationMinutes(const std::string& iso);
std::string minutesText(long minutes);

// A leading "1.", "2)", "Шаг 3:" of a step that the numbering replaces.
std::string withoutStepNumber(const std::string& step);

} // namespace snedar::import
