/*
 * Composes the text of a print list from recipe titles and sends it to the output, to a saved
 * file, or to a page module that makes PDF or EMF. Each command checks its arguments, then gives
 * the shared composing step the index of its first title; that step loads the volume list before
 * it composes. The page module is loaded at run time and called through a C function pointer, so
 * the text commands work without it.
 */
#include <cstdio>
#include <dlfcn.h>

#include "app/Settings.h"
#include "cli/Cli.h"
#include "common/AppFolder.h"
#include "common/Cp1251.h"
#include "printing/PrintComposer.h"
#include "printing/PrintExport.h"
#include "printing/PrintList.h"

namespace snedar::cli {
namespace {

// The print list the titles make, in order, repeats dropped as the list drops them.
bool composeFrom(Context& c, std::size_t firstTitle, std::vector<std::string>& composed) {
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return false;
    PrintList list;
    for (std::size_t i = firstTitle; i < c.args.size(); ++i)
        list.add(c.args[i]);
    const auto settings = app::readSettingsFile(c.appFolder);
    // When no settings can be read, the default choice about inserting secrets applies, so
    // composing does not depend on a settings file.
    PrintSources sources{c.appFolder,
                         &c.volumes,
                         settings ? settings->insertSecrets : app::defaultSettings(c.appFolder).insertSecrets,
                         {}};
    composed = composePrint(list.titles(), sources);
    return true;
}

int compose(Context& c) {
    if (c.args.empty())
        return usage("compose needs at least one title");
    std::vector<std::string> composed;
    if (!composeFrom(c, 0, composed))
        return kFailed;
    for (const auto& line : composed)
        c.out(line);
    return kDone;
}

int exportList(Context& c) {
    if (c.args.size() < 2)
        return usage("export needs NAME and at least one title");
    std::vector<std::string> composed;
    if (!composeFrom(c, 1, composed))
        return kFailed;
    // The name is a file name as typed, not text: it keeps its UTF-8.
    const auto written = exportComposed(c.appFolder, c.rawArgs[0], composed, c.platform);
    if (!written.ok)
        return kFailed;
    // The path comes from the export's result, not from NAME as typed.
    std::printf("%s\n", written.path.c_str());
    return kDone;
}

// Callback for the page module; the unnamed parameter is the callback's context, for which
// printPages passes null.
void printName(const char* utf8Name, void*) {
    std::printf("%s\n", utf8Name);
}

// Pages are laid out with Qt in a module of their own.
int printPages(Context& c, int kind, const std::string& target, std::size_t firstTitle) {
    std::vector<std::string> composed;
    if (!composeFrom(c, firstTitle, composed))
        return kFailed;
    const std::string module = helperModulePath(GetAppFolder(c.messages), "snedar-print-pages.so");
    void* handle = dlopen(module.c_str(), RTLD_NOW | RTLD_LOCAL);
    using PrintComposed =
        int (*)(const char* const*, int, int, const char*, void (*)(const char*, void*), void*);
    // The compiler cannot check this cast: PrintComposed must be kept equal to the signature the
    // module exports.
    auto print = handle ? reinterpret_cast<PrintComposed>(dlsym(handle, "snedarPrintComposed")) : nullptr;
    if (!print) {
        // dlerror is asked only when dlopen failed; a loaded module without the symbol gets a
        // fixed text instead.
        usageError("cannot load " + module + ": " + (handle ? "no page printer" : dlerror()));
        return kFailed;
    }
    // These pointers borrow the strings of composed, which must stay unchanged until print
    // returns.
    std::vector<const char*> lines;
    lines.reserve(composed.size());
    for (const auto& l : composed)
        lines.push_back(l.c_str());
    return print(lines.data(), static_cast<int>(lines.size()), kind, target.c_str(), printName, nullptr) == 0
               ? kDone
               : kFailed;
}

int printPdf(Context& c) {
    // The three are --pdf, FILE and one title, so the titles start at index 2.
    if (c.args.size() < 3 || c.rawArgs[0] != "--pdf")
        return usage("print needs --pdf FILE and at least one title");
    return printPages(c, 0, c.rawArgs[1], 2);
}

int emf(Context& c) {
    if (c.args.size() < 2)
        return usage("emf needs BASENAME and at least one title");
    return printPages(c, 1, c.rawArgs[0], 1);
}

[[maybe_unused]] const bool registered =
    registerCommand(
        {"compose", "compose TITLE...        the text a print list of these titles prints", compose}) &&
    registerCommand({"export",
                     "export NAME TITLE...    save that text as the print page's \"Сохранить\" does",
                     exportList}) &&
    registerCommand(
        {"print", "print --pdf FILE TITLE... print the list's pages into a PDF file", printPdf}) &&
    registerCommand(
        {"emf", "emf BASE TITLE...       save the list's pages as EMF files BASE01, BASE02...", emf});

} // namespace
} // namespace snedar::cli
