#pragma once

namespace snedar::ui {

// The text views that show a recipe, one per page that lists recipes; each
// may have a comment view under it. The numbers are the ones OutMemo was
// always called with.
enum class RecipeView {
    Catalog = 1,
    Rated = 2,
    FullSearch = 3,
    Ingredients = 4,
    PrintBuffer = 5, // the hidden work buffer of printing
    PrintList = 6,
    Quick = 10,
    Dictionary = 11,
    Ratings = 12,
    Random = 14,
};

} // namespace snedar::ui
