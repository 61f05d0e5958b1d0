/*
 * Starts the command line program and supplies what its commands share: the command table, usage
 * texts, title listing, recipe composition and text conversion at stdin and stdout. Commands put
 * themselves into the table before main runs. main then takes off --app, finds the command,
 * converts its arguments from UTF-8 to Windows-1251, settles the application folder and calls the
 * handler with a filled Context. Results go to stdout, complaints to stderr.
 */
#include <array>
#include <cstdio>
#include <iostream>
#include <iterator>
#include <map>
#include <string>
#include <unistd.h>

#include "app/Settings.h"
#include "cli/Cli.h"
#include "common/AppFolder.h"
#include "common/Cp1251.h"

namespace snedar::cli {
namespace {

// Built on the first call, so registrations made during static initialisation work whichever
// source file is initialised first. The map's order is also the order of the usage listing.
std::map<std::string, Command>& commands() {
    static std::map<std::string, Command> all;
    return all;
}

void printUsage(std::FILE* to) {
    std::fputs("usage: snedar-cli [--app DIR] COMMAND [ARG...]\n\ncommands:\n", to);
    for (const auto& [name, c] : commands())
        std::fprintf(to, "  %s\n", c.usage);
    std::fprintf(to, "\napplication folder: %s\n--app DIR uses DIR instead.\n",
                 snedar::describeAppFolder().c_str());
}

} // namespace

bool registerCommand(Command command) {
    // emplace keeps the first command of a name; a later one is dropped, and the result is true
    // all the same.
    commands().emplace(command.name, std::move(command));
    return true;
}

void usageError(const std::string& text) {
    std::fprintf(stderr, "snedar-cli: %s\n", text.c_str());
}

int usage(const std::string& text) {
    usageError(text);
    return kUsage;
}

int printTitles(const Context& c, const TitleQuery& q) {
    if (q.status == LoadStatus::Fatal || !q.titles)
        return kFailed;
    for (const auto& title : *q.titles)
        c.out(title);
    return q.titles->empty() ? kFailed : kDone;
}

std::optional<ComposedRecipe> shownRecipe(Context& c, const std::string& title) {
    // The volume list has to be loaded first, as composeRecipe works from c.volumes.
    if (LoadVolumeList(c.appFolder, c.volumes, c.platform) == LoadStatus::Fatal)
        return std::nullopt;
    const auto settings = app::readSettingsFile(c.appFolder);
    // Without readable settings the defaults for this folder decide.
    const bool insertSecrets =
        settings ? settings->insertSecrets : app::defaultSettings(c.appFolder).insertSecrets;
    auto recipe = composeRecipe(c.appFolder, title, c.volumes, insertSecrets);
    if (!recipe.fetched.found)
        return std::nullopt;
    return recipe;
}

void StderrMessages::showMessage(const std::string& text, const std::string&) {
    // A box may hold several lines; stderr gets one line per message.
    std::string line = toUtf8(text);
    // Going byte by byte cannot damage a letter, since the bytes of multibyte UTF-8 characters are
    // all 0x80 or above. A CR LF pair becomes two spaces.
    for (auto& c : line) {
        if (c == '\r' || c == '\n')
            c = ' ';
    }
    std::fprintf(stderr, "%s\n", line.c_str());
}

void CliShell::openDocument(const std::string& utf8Target) {
    std::printf("open: %s\n", utf8Target.c_str());
}

namespace {

// The UTF-8 form of each Windows-1251 byte, so that a search listing tens of
// thousands of titles spends its time reading, not converting.
struct Utf8Bytes {
    std::array<std::string, 256> of;
    Utf8Bytes() {
        for (int b = 0; b < 256; ++b)
            of[static_cast<std::size_t>(b)] = toUtf8(std::string(1, static_cast<char>(b)));
    }
};

} // namespace

void Context::out(const std::string& cp1251Line) const {
    // Both statics live across calls: the table is built once and s keeps its capacity. Calls from
    // several threads must therefore not overlap. ASCII bytes are copied; 0xC0, for example,
    // becomes the two bytes D0 90.
    static const Utf8Bytes utf8;
    static std::string s;
    s.clear();
    for (const char c : cp1251Line) {
        const auto b = static_cast<unsigned char>(c);
        if (b < 0x80)
            s += c;
        else
            s += utf8.of[b];
    }
    s += '\n';
    std::fwrite(s.data(), 1, s.size(), stdout);
}

bool Context::readStdinLines(std::vector<std::string>& lines) const {
    // The whole input at once, so that a refusal names the lines of the input.
    const std::string all((std::istreambuf_iterator<char>(std::cin)), std::istreambuf_iterator<char>());
    auto conv = fromUtf8(all);
    if (!conv.ok()) {
        platform.message(unencodableMessage(conv));
        return false;
    }
    std::size_t pos = 0;
    // A final line break adds no empty line: "a\n" gives one line, "a\n\nb" gives three with an
    // empty one in the middle, and empty input gives none.
    while (pos < conv.text.size()) {
        std::size_t end = conv.text.find('\n', pos);
        std::string line = conv.text.substr(pos, end == std::string::npos ? std::string::npos : end - pos);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            break;
        pos = end + 1;
    }
    return true;
}

} // namespace snedar::cli

int main(int argc, char** argv) {
    using namespace snedar::cli;
    // Long listings into a pipe or a file go out in large writes.
    if (!::isatty(STDOUT_FILENO))
        std::setvbuf(stdout, nullptr, _IOFBF, std::size_t{1} << 16);
    Context ctx;
    int i = 1;
    if (i < argc && std::string(argv[i]) == "--app") {
        if (i + 1 >= argc)
            return usage("--app needs a folder");
        ctx.appFolder = argv[i + 1];
        // Stops at one character, so "/" remains the root.
        while (ctx.appFolder.size() > 1 && ctx.appFolder.back() == '/')
            ctx.appFolder.pop_back();
        i += 2;
    }
    if (i >= argc || std::string(argv[i]) == "--help" || std::string(argv[i]) == "-h") {
        printUsage(i >= argc ? stderr : stdout);
        return i >= argc ? kUsage : kDone;
    }
    // A command may be named by its word and one option ("servers --ratings").
    auto it = commands().end();
    // The two-word name is tried first; if there is none, the option stays an ordinary argument of
    // the one-word command.
    if (i + 1 < argc && argv[i + 1][0] == '-')
        it = commands().find(std::string(argv[i]) + " " + argv[i + 1]);
    if (it != commands().end())
        ++i;
    else
        it = commands().find(argv[i]);
    if (it == commands().end()) {
        usageError(std::string("unknown command: ") + argv[i]);
        printUsage(stderr);
        return kUsage;
    }
    for (++i; i < argc; ++i) {
        // Done before the folder is looked for, so a refused argument leaves the disk as it was.
        auto conv = snedar::fromUtf8(argv[i]);
        if (!conv.ok())
            return usage(snedar::toUtf8(snedar::unencodableMessage(conv)));
        ctx.args.push_back(conv.text);
        ctx.rawArgs.emplace_back(argv[i]);
    }
    // These point into ctx itself, so a copy of ctx would still use the original's members.
    ctx.platform.messages = &ctx.messages;
    ctx.platform.shell = &ctx.shell;
    // With --app this step is skipped, and nothing is copied into the named folder here.
    if (ctx.appFolder.empty()) {
        auto folder = snedar::FindAppFolder(ctx.messages);
        if (!folder)
            return kFailed;
        ctx.appFolder = *folder;
    }
    return it->second.run(ctx);
}
