#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "recipes/RecipeComposer.h"
#include "recipes/TitleIndex.h"
#include "recipes/VolumeTable.h"

namespace snedar::cli {

enum Exit { kDone = 0, kFailed = 1, kUsage = 2 };

// Messages that the program would show in a box go to stderr, one line each.
class StderrMessages : public MessageSeam {
public:
    void showMessage(const std::string& text, const std::string& caption) override;
};

class CliShell : public ShellSeam {
public:
    void openDocument(const std::string& utf8Target) override;
};

struct Context {
    std::string appFolder;            // UTF-8 path
    std::vector<std::string> args;    // after the command name, converted to Windows-1251
    std::vector<std::string> rawArgs; // the same, UTF-8 as given
    StderrMessages messages;
    CliShell shell;
    Platform platform;
    VolumeTable volumes;

    // One line of output: Windows-1251 in, UTF-8 and LF out.
    void out(const std::string& cp1251Line) const;
    // Standard input as Windows-1251 lines; false (with a message) when it cannot be held.
    bool readStdinLines(std::vector<std::string>& lines) const;
};

struct Command {
    const char* name;
    const char* usage; // shown by --help
    std::function<int(Context&)> run;
};

// Called from static registrars in each *Commands.cpp.
bool registerCommand(Command command);

void usageError(const std::string& text);
// Tells a usage error and gives the exit code for it.
int usage(const std::string& text);

// Prints the titles a query found; failed when it found none.
int printTitles(const Context& c, const TitleQuery& q);
// The recipe as its view shows it (with the secrets when the settings say
// so); nothing when the volumes cannot be read or the title is not found.
std::optional<ComposedRecipe> shownRecipe(Context& c, const std::string& title);

} // namespace snedar::cli
