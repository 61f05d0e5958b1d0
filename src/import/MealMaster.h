#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "import/ImportedRecipe.h"

namespace snedar::import {

// One record of a MealMaster file as it ended.
struct MealMasterRecord {
    ImportedRecipe recipe;
    int line = 0;    // where the record starts, from 1
    std::string why; // empty when complete; otherwise why it is skipped (UTF-8)
};

// Reads MealMaster records line by line, so a file of any size streams:
// both the "MMMMM" and the "-----" framings, the ingredient columns (one or
// two to a line), their sections and continuation lines, the categories and
// the yield. A record that another one's start or the file's end cuts short
// is given with its reason.
class MealMasterReader {
public:
    explicit MealMasterReader(std::function<void(MealMasterRecord&&)> onRecord)
        : m_onRecord(std::move(onRecord)) {}

    // One line without its line end, UTF-8.
    void line(std::string_view text);
    void finish();
    // Records started so far.
    int records() const { return m_records; }

    static bool isStartLine(std::string_view line);

private:
    enum class State { Outside, Header, Ingredients, Directions };
    void begin();
    void end(std::string why);
    void ingredientLine(std::string_view text);
    void directionLine(std::string_view text);
    void flushParagraph();

    std::function<void(MealMasterRecord&&)> m_onRecord;
    State m_state = State::Outside;
    bool m_dashFraming = false;
    int m_lineNo = 0;
    int m_records = 0;
    MealMasterRecord m_current;
    std::string m_paragraph;
};

} // namespace snedar::import
