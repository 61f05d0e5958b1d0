// snedar.ini and proxy.inf of any bytes: the settings read are the ones a
// rewrite stores and reads back; the proxy fields are its first lines.
#include "FuzzSupport.h"
#include "app/Proxy.h"
#include "app/Settings.h"

using namespace snedar;
using namespace snedar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 2);
    reset();
    put("snedar.ini", parts[0]);
    auto s = app::readSettingsFile(appFolder());
    // Once the file exists, any content must give settings, however malformed.
    FUZZ_CHECK(s.has_value());
    const auto lines = referenceLines(parts[0]);
    // Parsing the reference lines directly must give the same pictures folder as reading the file,
    // which ties the file reader to the line rules of referenceLines.
    const app::Settings fromLines = app::parseSettings(lines, appFolder());
    FUZZ_CHECK(fromLines.picturesFolder == s->picturesFolder);
    FUZZ_CHECK(app::settingsLines(*s).size() == 5);
    // The round trip is checked only when the write succeeds; the check for a leftover
    // snedar.ini.tmp below applies to either outcome.
    if (app::writeSettingsFile(appFolder(), *s)) {
        auto back = app::readSettingsFile(appFolder());
        FUZZ_CHECK(back);
        FUZZ_CHECK(back->secretAtStart == s->secretAtStart && back->doubleClick == s->doubleClick &&
                   back->leaveTraces == s->leaveTraces && back->insertSecrets == s->insertSecrets);
        FUZZ_CHECK(back->picturesFolder == s->picturesFolder);
    }
    FUZZ_CHECK(!exists("snedar.ini.tmp"));

    put("proxy.inf", parts[1]);
    app::ProxySettings p;
    FUZZ_CHECK(app::readProxyFile(appFolder(), p));
    const auto pl = referenceLines(parts[1]);
    // A line the file lacks reads as an empty string, so an empty file gives no host and no port.
    FUZZ_CHECK(p.host == (pl.size() > 0 ? pl[0] : std::string()));
    FUZZ_CHECK(p.port == (pl.size() > 1 ? pl[1] : std::string()));
    // Only a third line of exactly "1" turns the proxy on; "01" or "1 " leaves it off.
    FUZZ_CHECK(p.use == (pl.size() > 2 && pl[2] == "1"));
    return 0;
}
