/*
 * Clicks the check boxes of the settings page and changes its folder field, and checks that
 * snedar.ini and the settings in memory follow each time. The fixture shows the page on a fake
 * context the way start-up does, and the test then reads the file back after each step.
 */
#include <QCheckBox>
#include <QLineEdit>
#include <QTest>
#include <memory>

#include "support/AppFolderBuilder.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "ui/pages/SettingsPage.h"

using namespace snedar::test;

namespace {

// The settings page alone on a temporary folder, showing the settings read as start-up shows them.
struct Fixture {
    AppFolderBuilder app;
    FakePlatform fake;
    snedar::Platform platform = fake.platform();
    std::unique_ptr<FakePageContext> context;
    SettingsPage* page = nullptr;

    Fixture() {
        // The files must exist before the context is made on the folder, and the settings are put
        // in the page before it is shown.
        app.installation(); // its snedar.ini: "0", "0"
        context = std::make_unique<FakePageContext>(platform, app.path());
        page = new SettingsPage(*context, &context->window);
        page->showSettings(context->settings());
        context->showPage(page);
    }
};

} // namespace

class SettingsPageTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void settingsReachTheIniWhenTheyChange();
};

void SettingsPageTest::settingsReachTheIniWhenTheyChange() {
    Fixture f;
    // Showing the settings read rewrites nothing.
    QCOMPARE(f.app.read("snedar.ini"), crlf({"0", "0"}));
    const std::string images = f.app.path() + "/images";
    struct Step {
        const char* box;
        std::vector<std::string> lines;
    };
    // The steps build on each other, with one box changing one line: CheckBox1 the first,
    // CheckBox2 the second, CheckBox3 the fourth, CheckBox4 the fifth. The first write also grows
    // the file from two lines to five, filling in the images folder, "0" and "1". The last step
    // clicks CheckBox2 again to show that it can be turned back.
    const Step steps[] = {
        {"CheckBox2", {"0", "1", images, "0", "1"}}, {"CheckBox1", {"1", "1", images, "0", "1"}},
        {"CheckBox3", {"1", "1", images, "1", "1"}}, {"CheckBox4", {"1", "1", images, "1", "0"}},
        {"CheckBox2", {"1", "0", images, "1", "0"}},
    };
    for (const Step& step : steps) {
        f.page->findChild<QCheckBox*>(step.box)->click();
        QCOMPARE(f.app.readLines("snedar.ini"), step.lines);
    }
    QVERIFY(f.context->settings().secretAtStart && !f.context->settings().doubleClick);
    // Changing the text is enough to save it; no Enter or loss of focus is needed.
    f.page->findChild<QLineEdit*>("cdpath")->setText(u("/media/cdrom/images"));
    QCOMPARE(f.app.readLines("snedar.ini"),
             std::vector<std::string>({"1", "0", "/media/cdrom/images", "1", "0"}));
    QCOMPARE(f.context->settings().picturesFolder, std::string("/media/cdrom/images"));
    QVERIFY(f.fake.messages.empty());
}

QTEST_MAIN(SettingsPageTest)
#include "SettingsPageTest.moc"
