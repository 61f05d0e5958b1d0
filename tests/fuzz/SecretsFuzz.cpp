// db/secret.db of any bytes through every reader of the secrets: the titles
// are the groups' key lines, a secret's text is its group's lines, filters and
// random picks return secrets that are there, and a link either opens a web
// address that starts at "http://" or shows secrets.
#include "FuzzSupport.h"
#include "common/UpperCase.h"
#include "reference/SecretStore.h"
#include "reference/Secrets.h"

using namespace snedar;
using namespace snedar::fuzz;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const auto parts = split({reinterpret_cast<const char*>(data), size}, 3);
    reset();
    put("db/secret.db", parts[0]);
    QuietPlatform quiet;
    const Platform platform = quiet.platform();

    auto groups = loadSecrets(appFolder());
    FUZZ_CHECK(groups.has_value());
    auto titles = LoadSecretTitles(appFolder(), platform);
    FUZZ_CHECK(titles && titles->size() == groups->groups.size());
    for (std::size_t i = 0; i < titles->size(); ++i)
        FUZZ_CHECK((*titles)[i] == groups->groups[i].key);
    for (std::size_t i = 0; i < titles->size() && i < 16; ++i) {
        auto text = SecretText(appFolder(), (*titles)[i], platform);
        FUZZ_CHECK(text);
        std::vector<std::string> want;
        for (const auto& g : groups->groups)
            if (g.key == (*titles)[i])
                want.insert(want.end(), g.lines.begin(), g.lines.end());
        FUZZ_CHECK(*text == want);
    }

    const std::string filter(parts[1].substr(0, 16));
    const auto filtered = filterSecretTitles(*titles, filter);
    std::size_t from = 0;
    for (const auto& t : filtered) {
        FUZZ_CHECK(containsIgnoreCase(t, ansiUpper(filter)));
        while (from < titles->size() && (*titles)[from] != t)
            ++from;
        FUZZ_CHECK(from < titles->size());
        ++from;
    }

    for (int bound : {kStartupSecretBound, kWaitWindowSecretBound}) {
        auto picked = PickRandomSecret(appFolder(), bound, platform);
        FUZZ_CHECK(picked.has_value() == !groups->groups.empty());
        if (picked) {
            bool there = false;
            for (const auto& g : groups->groups)
                there = there || (g.key == picked->key && g.lines == picked->lines);
            FUZZ_CHECK(there);
        }
    }

    const std::string link(parts[2].substr(0, 64));
    const LinkTarget target = followLink(appFolder(), link);
    if (isWebLink(link)) {
        FUZZ_CHECK(target.kind == LinkTarget::Address);
        FUZZ_CHECK(ansiUpper(target.address.substr(0, 7)) == "HTTP://");
    } else {
        FUZZ_CHECK(target.kind == LinkTarget::Secrets);
        FUZZ_CHECK(target.lines == secretViewerLines(*groups, link));
    }
    return 0;
}
