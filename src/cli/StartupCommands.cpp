#include <cstdio>

#include "app/StartupSequence.h"
#include "cli/Cli.h"
#include "common/Cp1251.h"

namespace snedar::cli {
namespace {

// The start-up without windows: statuses on stdout in the splash's order.
class CliStartupHost : public app::StartupHost {
public:
    explicit CliStartupHost(Context& c) : m_c(c) {}
    void setStatus(const std::string& cp1251Text) override { m_c.out(cp1251Text); }
    void processEvents() override {}
    std::string determineAppFolder() override { return m_c.appFolder; }
    // The sequence has checked that the file opens; there is nothing to draw it on.
    bool loadSkin(const std::string&, const app::SkinRow&) override { return true; }

private:
    Context& m_c;
};

// What the desktop would open goes to stderr, with the messages, so stdout holds statuses only.
class StderrShell : public ShellSeam {
public:
    void openDocument(const std::string& utf8Target) override {
        std::fprintf(stderr, "open: %s\n", utf8Target.c_str());
    }
};

int startup(Context& c) {
    if (!c.args.empty())
        return usage("startup takes no arguments");
    CliStartupHost host(c);
    StderrShell shell;
    Platform platform = c.platform;
    platform.shell = &shell;
    app::StartupState state;
    state.appFolder = c.appFolder;
    app::StartupResult r = app::runStartup(host, state, platform);
    std::fflush(stdout);
    return r.end == app::StartupEnd::Loaded ? kDone : kFailed;
}

const bool registered = registerCommand(
    {"startup", "startup                 run the start-up's loading steps, print their statuses", startup});

} // namespace
} // namespace snedar::cli
