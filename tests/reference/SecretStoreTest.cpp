/*
 * Checks how db/secret.db is loaded into groups, how the viewer picks lines from them and how a
 * link's text is resolved. A link holding an http address yields that address without needing the
 * file, while other text is looked up among the titles. Loading a missing file gives nothing, and
 * the error is reported by a separate call.
 */
#include <gtest/gtest.h>

#include "common/Cp1251.h"
#include "reference/SecretStore.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/TextConversions.h"

using namespace snedar;
using snedar::test::AppFolderBuilder;
using snedar::test::utf8;

namespace {} // namespace

TEST(SecretStore, ViewerListsEveryTitleContainingTheTextCaseSensitively) {
    AppFolderBuilder app;
    // "вступление" stands before the first marker and belongs to no group.
    app.lines("db/secret.db", {"вступление", "####", "Как варить тесто", "первое", "", "####",
                               "Тесто слоёное", "второе", "####", "Как хранить тесто", "третье", "####"});
    auto secrets = loadSecrets(app.path());
    ASSERT_TRUE(secrets);
    EXPECT_EQ(secrets->groups.size(), 3u); // the closing "####" opens nothing
    // Each matching group gives its title and then its text, empty lines included. The title with
    // a capital "Тесто" is left out.
    EXPECT_EQ(utf8(secretViewerLines(*secrets, cp1251("тесто"))),
              (std::vector<std::string>{"Как варить тесто", "первое", "", "Как хранить тесто", "третье"}));
    EXPECT_EQ(utf8(secretViewerLines(*secrets, cp1251("Тесто"))),
              (std::vector<std::string>{"Тесто слоёное", "второе"}));
    EXPECT_TRUE(secretViewerLines(*secrets, cp1251("мясо")).empty());
    EXPECT_TRUE(secretViewerLines(*secrets, "").empty());
}

TEST(SecretStore, MissingFileIsNothingAndItsErrorNamesTheFile) {
    AppFolderBuilder app;
    EXPECT_FALSE(loadSecrets(app.path()));
    snedar::test::FakePlatform fake;
    reportSecretFileError(app.path(), fake.platform());
    ASSERT_EQ(fake.messages.size(), 1u);
    EXPECT_NE(fake.messageTexts()[0].find("secret.db"), std::string::npos);
}

TEST(SecretStore, WebLinksOpenOnlyTheirAddress) {
    AppFolderBuilder app; // no secret file: an address needs none
    // The scheme matches in either case, the address keeps its typed case, and the trailing blank
    // is dropped.
    auto plain = followLink(app.path(), "Http://Example.org/a ");
    EXPECT_EQ(plain.kind, LinkTarget::Address);
    EXPECT_EQ(plain.address, "Http://Example.org/a");
    auto within = followLink(app.path(), "/etc/passwd HTTP://x.org");
    EXPECT_EQ(within.address, "HTTP://x.org");
    // This text is not taken as an address, and with no secret.db to search it ends as Unreadable.
    EXPECT_EQ(followLink(app.path(), "https://x.org").kind, LinkTarget::Unreadable);
    app.lines("db/secret.db", {"####", "Как варить"});
    EXPECT_EQ(followLink(app.path(), cp1251("варить")).lines,
              (std::vector<std::string>{cp1251("Как варить")}));
}
