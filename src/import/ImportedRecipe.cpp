/*
 * Turns a recipe read from outside into the lines of its stored text, and converts cooking times
 * between ISO 8601 durations and short Russian phrases. Whole minutes link the time functions:
 * durationText parses with durationMinutes and words the result with minutesText, and isoDuration
 * runs the same pair over its own answer to check it. withoutStepNumber strips the number a step
 * brought along, because renderLines numbers the steps itself. The functions share no state and
 * need no order of calls.
 */
#include "import/ImportedRecipe.h"

#include <cctype>

namespace snedar::import {

std::vector<std::string> renderLines(const ImportedRecipe& r) {
    if (r.verbatim)
        return r.text;
    std::vector<std::string> out;
    // Puts an empty line between groups but not before the first, so a recipe with steps and no
    // ingredients starts at its label.
    auto gap = [&out] {
        if (!out.empty())
            out.emplace_back();
    };
    if (!r.ingredients.empty()) {
        out.emplace_back(kIngredientsLabel);
        for (const auto& i : r.ingredients)
            out.push_back(i);
    }
    if (!r.steps.empty()) {
        gap();
        out.emplace_back(kStepsLabel);
        // Headings take no number and do not restart the count: step, heading, step gives "1.",
        // the heading, "2.".
        int n = 0;
        for (const auto& s : r.steps)
            out.push_back(s.heading ? s.text : std::to_string(++n) + ". " + s.text);
    }
    if (!r.categories.empty() || !r.yield.empty() || !r.time.empty() || !r.source.empty()) {
        gap();
        if (!r.categories.empty())
            out.push_back(kCategoriesLabel + r.categories);
        if (!r.yield.empty())
            out.push_back(kYieldLabel + r.yield);
        if (!r.time.empty())
            out.push_back(kTimeLabel + r.time);
        if (!r.source.empty())
            out.push_back(kSourceLabel + r.source);
    }
    return out;
}

long durationMinutes(const std::string& iso) {
    // P[nD]T[nH][nM][nS]; weeks, months and years are not cooking times.
    if (iso.size() < 3 || (iso[0] != 'P' && iso[0] != 'p'))
        return -1;
    long minutes = 0;
    bool inTime = false, any = false;
    std::size_t i = 1;
    while (i < iso.size()) {
        char c = static_cast<char>(std::toupper(static_cast<unsigned char>(iso[i])));
        if (c == 'T') {
            inTime = true;
            ++i;
            continue;
        }
        // Digits are counted apart from the value, so a long run is read past without overflowing
        // whole and is then refused for having more than six.
        long whole = 0;
        int digits = 0;
        while (i < iso.size() && std::isdigit(static_cast<unsigned char>(iso[i]))) {
            if (digits < 7)
                whole = whole * 10 + (iso[i] - '0');
            ++digits;
            ++i;
        }
        double v = static_cast<double>(whole);
        if (i < iso.size() && (iso[i] == '.' || iso[i] == ',')) {
            double scale = 0.1;
            for (++i; i < iso.size() && std::isdigit(static_cast<unsigned char>(iso[i])); ++i, scale /= 10)
                v += (iso[i] - '0') * scale;
        }
        if (digits == 0 || digits > 6 || i >= iso.size())
            return -1;
        // The letter counts only on its own side of T: PT5M is five minutes, P5M is refused.
        // P1DT2H gives 1440 + 120 = 1560; PT90S gives 1, as each part is cut to whole minutes.
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(iso[i])));
        ++i;
        if (c == 'D' && !inTime)
            minutes += static_cast<long>(v * 24 * 60);
        else if (c == 'H' && inTime)
            minutes += static_cast<long>(v * 60);
        else if (c == 'M' && inTime)
            minutes += static_cast<long>(v);
        else if (c == 'S' && inTime)
            minutes += static_cast<long>(v / 60);
        else
            return -1;
        any = true;
    }
    return any ? minutes : -1;
}

// 90 gives "1 ч 30 мин" and 120 gives "2 ч". Zero minutes are left out only beside hours, so 0
// gives "0 мин" and not an empty text.
std::string minutesText(long minutes) {
    const long h = minutes / 60, m = minutes % 60;
    std::string t;
    if (h > 0)
        t = std::to_string(h) + " ч";
    if (m > 0 || h == 0)
        t += (t.empty() ? "" : " ") + std::to_string(m) + " мин";
    return t;
}

std::string durationText(const std::string& iso) {
    const long m = durationMinutes(iso);
    return m < 0 ? iso : minutesText(m);
}

std::string isoDuration(const std::string& text) {
    // "1 ч 30 мин", "2 ч", "45 мин" and nothing else.
    long h = 0, m = 0;
    std::size_t i = 0;
    bool any = false;
    while (i < text.size()) {
        std::size_t start = i;
        while (i < text.size() && std::isdigit(static_cast<unsigned char>(text[i])))
            ++i;
        // At most six digits, so std::stol below cannot throw for range.
        if (start == i || i - start > 6)
            return {};
        const long v = std::stol(text.substr(start, i - start));
        const std::string_view rest = std::string_view(text).substr(i);
        if (rest.starts_with(" ч")) {
            if (any || v == 0)
                return {};
            h = v;
            i += std::string_view(" ч").size();
        } else if (rest.starts_with(" мин")) {
            if (m != 0 || (any && v == 0) || (h > 0 && v >= 60))
                return {};
            m = v;
            i += std::string_view(" мин").size();
        } else {
            return {};
        }
        any = true;
        // " ч" also matches the start of " час"; asking for a blank or the end right after the
        // unit turns such longer words away.
        if (i < text.size()) {
            if (text[i] != ' ')
                return {};
            ++i;
        }
    }
    if (!any)
        return {};
    std::string iso = "PT";
    if (h > 0)
        iso += std::to_string(h) + "H";
    if (m > 0 || h == 0)
        iso += std::to_string(m) + "M";
    // The way back catches what the loop lets through: "90 мин" returns as "1 ч 30 мин" and a
    // trailing blank is lost, so both give an empty result.
    return minutesText(durationMinutes(iso)) == text ? iso : std::string();
}

std::string withoutStepNumber(const std::string& step) {
    std::size_t i = 0;
    const std::string_view s(step);
    for (std::string_view word : {std::string_view("Шаг "), std::string_view("шаг "),
                                  std::string_view("Step "), std::string_view("STEP ")}) {
        if (s.starts_with(word)) {
            i = word.size();
            break;
        }
    }
    std::size_t d = i;
    while (d < s.size() && d - i < 3 && std::isdigit(static_cast<unsigned char>(s[d])))
        ++d;
    if (d == i || d >= s.size())
        return step;
    // After the word the mark may be missing, "Шаг 3 Смешать" gives "Смешать"; a bare number needs
    // one.
    std::size_t after = d;
    if (s[after] == '.' || s[after] == ')' || s[after] == ':')
        ++after;
    else if (i == 0)
        return step; // "2 яйца" is not a number of a step
    if (after < s.size() && s[after] != ' ')
        return step; // "1.5 кг"
    while (after < s.size() && s[after] == ' ')
        ++after;
    // A step that is nothing but its number is kept as it stands rather than emptied.
    return after >= s.size() ? step : std::string(s.substr(after));
}

} // namespace snedar::import
