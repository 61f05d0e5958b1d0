// The checks of "Настройки" before a server goes into a list, and the lists
// written as the windows read them.
#include <gtest/gtest.h>

#include "app/ServerLists.h"
#include "common/Cp1251.h"
#include "exchange/DecodeField.h"
#include "support/AppFolderBuilder.h"

namespace snedar::test {
namespace {

// The name goes through the name generator below into the gtest test name, so it must be unique in
// the list and hold only letters, digits or underscores.
struct AddressCase {
    const char* name;
    const char* address;
    bool taken;
};

class UpdateServerAddress : public ::testing::TestWithParam<AddressCase> {};

TEST_P(UpdateServerAddress, IsTakenOrRefused) {
    const auto& c = GetParam();
    // The checker's result is true in a condition when the address is refused, hence the negation
    // before it is compared with taken.
    EXPECT_EQ(!app::refusedUpdateServer(c.address), c.taken) << c.address;
}

// Ports end at 65535, so 65536 is the smallest number refused for its size. Blanks around an
// address and a slash at its end are accepted, while a blank inside the host is not.
INSTANTIATE_TEST_SUITE_P(
    Cases, UpdateServerAddress,
    ::testing::Values(AddressCase{"Host", "http://example.org", true},
                      AddressCase{"HttpsPortAndPath", "https://example.org:8443/recipes", true},
                      AddressCase{"TrailingSlashIsTidied", " http://example.org/ ", true},
                      AddressCase{"CapitalScheme", "HTTP://example.org", true},
                      AddressCase{"NoScheme", "example.org", false},
                      AddressCase{"Ftp", "ftp://example.org", false}, AddressCase{"NoHost", "http://", false},
                      AddressCase{"HostOnlyPort", "http://:80", false},
                      AddressCase{"Blank", "http://exa mple.org", false},
                      AddressCase{"Query", "http://example.org/?a", false},
                      AddressCase{"PortTooBig", "http://example.org:65536", false}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(ServerLists, UpdateServerIsTidied) {
    // Blanks go from both ends and both closing slashes go too, but the slashes of the scheme and
    // the one before the path stay.
    EXPECT_EQ(app::tidyUpdateServer("  http://example.org/snedar//  "), "http://example.org/snedar");
}

// The inner braces fill RatingServer by position, the country second and the password last, so
// reordering its fields would silently change what these cases check.
struct RatingCase {
    const char* name;
    RatingServer server;
    bool taken;
};

class RatingServerRecord : public ::testing::TestWithParam<RatingCase> {};

TEST_P(RatingServerRecord, IsTakenOrRefused) {
    const auto& c = GetParam();
    EXPECT_EQ(!app::refusedRatingServer(c.server), c.taken);
}

// An empty password is accepted but an empty login is not. A port may follow the host, whereas a
// scheme or a folder may not.
INSTANTIATE_TEST_SUITE_P(
    Cases, RatingServerRecord,
    ::testing::Values(RatingCase{"Host", {"ftp.example.org", "", "", "anonymous", ""}, true},
                      RatingCase{"HostAndPort", {"192.168.1.5:2121", "Дом", "друзья", "me", "secret"}, true},
                      RatingCase{"Scheme", {"ftp://ftp.example.org", "", "", "me", ""}, false},
                      RatingCase{"Folder", {"ftp.example.org/reiting", "", "", "me", ""}, false},
                      RatingCase{"DotDot", {"..", "", "", "me", ""}, false},
                      RatingCase{"NoLogin", {"ftp.example.org", "", "", "", ""}, false},
                      RatingCase{"LineBreak", {"ftp.example.org", "Рос\rсия", "", "me", ""}, false},
                      RatingCase{
                          "PasswordOutsideTheTable", {"ftp.example.org", "", "", "me", "\x01"}, false}),
    [](const auto& testInfo) { return testInfo.param.name; });

TEST(ServerLists, WrittenAsTheWindowsReadThem) {
    AppFolderBuilder app;
    RatingServer s{"ftp.example.org", cp1251("Россия"), cp1251("общий"), "anna", cp1251("пароль")};
    ASSERT_TRUE(app::writeRatingServers(app.path(), {s}).ok);
    const auto lines = app.readLines("db/server_r.inf");
    // One server takes five lines, the last being the password in encoded form.
    ASSERT_EQ(lines.size(), 5u);
    EXPECT_EQ(lines[4], *EncodeField(cp1251("пароль")));
    const auto back = app::readRatingServers(app.path());
    ASSERT_EQ(back.size(), 1u);
    // Reading undoes the encoding: the password comes back as plain Windows-1251 text.
    EXPECT_EQ(back[0].password, cp1251("пароль"));
    EXPECT_EQ(back[0].country, cp1251("Россия"));

    ASSERT_TRUE(app::writeUpdateServers(app.path(), {"http://a.example.org", "http://b.example.org"}).ok);
    // CR LF follows the last address as well as the first.
    EXPECT_EQ(app.read("db/savable.inf"), "http://a.example.org\r\nhttp://b.example.org\r\n");
    // An empty list is no server at all, and so is a list of blank lines.
    app.bytes("db/savable.inf", "\r\n  \r\n").bytes("db/server_r.inf", "");
    EXPECT_TRUE(app::readUpdateServers(app.path()).empty());
    EXPECT_TRUE(app::readRatingServers(app.path()).empty());
}

} // namespace
} // namespace snedar::test
