/*
 * Prints reference data: additives, country labels, calorie sections and extra tables, and draws a
 * product barcode into a PNG file. Tables with columns are loaded into a text grid and printed by
 * one shared routine as tab-separated lines. The barcode is encoded here, but its drawing is done
 * by a module loaded at run time, so the other commands do not need that module.
 */
#include <cstdlib>
#include <string>

#include <dlfcn.h>

#include "cli/Cli.h"
#include "common/AppFolder.h"
#include "common/Cp1251.h"
#include "reference/Additives.h"
#include "reference/Calories.h"
#include "reference/CountryCodes.h"
#include "reference/ExtraTables.h"
#include "reference/IntegerText.h"
#include "reference/Upca.h"

namespace snedar::cli {
namespace {

// Rows go out in grid order with tabs only between cells, so an empty cell still keeps its place.
// The grid is addressed column first, then row.
void outRows(const Context& c, const TextGrid& grid) {
    for (int r = 0; r < grid.rowCount(); ++r) {
        std::string line;
        for (int col = 0; col < grid.columnCount(); ++col) {
            if (col)
                line += '\t';
            line += grid.cell(col, r);
        }
        c.out(line);
    }
}

int additives(Context& c) {
    if (!c.args.empty())
        return usage("additives takes no arguments");
    for (const auto& row : additiveTable())
        c.out(row.number + '\t' + row.description);
    return kDone;
}

int country(Context& c) {
    if (c.args.size() != 1)
        return usage("country needs one text");
    auto r = LookupCountry(c.appFolder, c.args[0], c.platform);
    c.out(r.label);
    // The label is printed in either case; success needs both the Show outcome and a label that is
    // not empty.
    return r.outcome == CountryLookup::Outcome::Show && !r.label.empty() ? kDone : kFailed;
}

// The page's fields hold 0..999 and 0..999999999.
std::optional<int> fieldValue(const std::string& text, int max) {
    auto v = parseInteger(text);
    if (!v || *v < 0 || *v > max)
        return std::nullopt;
    return v;
}

int barcode(Context& c) {
    // The order is fixed: two numbers, then --png, then the file, which is read from the raw
    // arguments.
    if (c.args.size() != 4 || c.rawArgs[2] != "--png")
        return usage("barcode needs COUNTRY PRODUCT --png FILE");
    auto countryValue = fieldValue(c.args[0], 999);
    auto product = fieldValue(c.args[1], 999999999);
    if (!countryValue || !product)
        return usage("COUNTRY is 0..999 and PRODUCT 0..999999999");
    const std::string code = barcodeCode(*countryValue, *product);
    // A code that cannot be encoded stops here, before the module is loaded. The symbol supplies
    // the digits printed at the end; the module is given the code itself.
    auto symbol = encodeUpca(code);
    if (!symbol)
        return kFailed;
    // The drawing lives beside the executable, not in the application folder
    // that --app names.
    const std::string module = helperModulePath(GetAppFolder(c.messages), "snedar-barcode-png.so");
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using WritePng = int (*)(const char*, const char*);
    // WritePng must match the function the module exports, since the cast hides a mismatch from
    // the compiler.
    auto writePng = handle ? reinterpret_cast<WritePng>(dlsym(handle, "snedarWriteBarcodePng")) : nullptr;
    if (!writePng) {
        usageError("cannot load " + module + ": " + (handle ? "no drawing function" : dlerror()));
        return kFailed;
    }
    // Zero means the picture was written; any other value is reported as a write failure.
    if (writePng(code.c_str(), c.rawArgs[3].c_str()) != 0) {
        c.platform.message(cp1251("Не удаётся записать файл ") + cp1251(c.rawArgs[3]));
        return kFailed;
    }
    c.out(symbol->digits);
    return kDone;
}

int calories(Context& c) {
    if (c.args.size() > 1)
        return usage("calories takes at most a section number");
    // Without an argument the section names are listed; with one, the rows of that section.
    if (c.args.empty()) {
        const auto sections = loadCalorySections(c.appFolder, c.platform);
        if (!sections)
            return kFailed;
        for (const auto& s : *sections)
            c.out(s);
        return kDone;
    }
    auto k = parseInteger(c.args[0]);
    // This covers both text that is no integer and numbers below 1.
    if (!k || *k < 1)
        return usage("the section number counts from 1");
    TextGrid grid;
    if (!OutCalory(c.appFolder, *k, grid))
        return kFailed;
    outRows(c, grid);
    return kDone;
}

int tables(Context& c) {
    if (!c.args.empty())
        return usage("tables takes no arguments");
    auto list = LoadTabe(c.appFolder);
    for (const auto& e : list)
        c.out(e.name);
    // An empty list is a failure, so a script can tell it from a list that was printed.
    return list.empty() ? kFailed : kDone;
}

int table(Context& c) {
    if (c.args.size() != 1)
        return usage("table needs one name");
    // The first entry whose name equals the argument exactly is used; a name that matches none
    // runs out of the loop and fails.
    for (const auto& e : LoadTabe(c.appFolder)) {
        if (e.name != c.args[0])
            continue;
        TextGrid grid;
        // The rows are printed only after the whole grid has loaded, so a failed table leaves no
        // partial output.
        if (showTable(c.appFolder, e, grid, c.platform) != TableLoad::Shown)
            return kFailed;
        outRows(c, grid);
        return kDone;
    }
    return kFailed;
}

const bool registered =
    registerCommand(
        {"additives", "additives               the additive codes, NUMBER<TAB>DESCRIPTION", additives}) &&
    registerCommand(
        {"country", "country TEXT            the country label for a typed country code", country}) &&
    registerCommand(
        {"barcode", "barcode C P --png FILE  draw the barcode of country C and product P", barcode}) &&
    registerCommand(
        {"calories", "calories [K]            calorie sections, or the rows of section K", calories}) &&
    registerCommand({"tables", "tables                  names of the extra tables", tables}) &&
    registerCommand({"table", "table NAME              rows of an extra table, header first", table});

} // namespace
} // namespace snedar::cli
