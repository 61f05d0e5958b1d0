/*
 * Drives the personal recipe page through its real widgets and checks both what the user sees and
 * what ends up in userbase.db. Apart from the keyword test, each test builds its own Fixture,
 * which writes a small installation to disk, shows the page and loads the list, so no test depends
 * on changes made by another. Edits go through the editor panel's fields and buttons, after which
 * the list and the file are compared in full. Colours are checked twice, once as the memo reports
 * them and once from the pixels it paints.
 */
#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTest>
#include <QToolButton>
#include <filesystem>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePageContext.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "ui/ColorMemo.h"
#include "ui/pages/PersonalPage.h"

using namespace snedar::test;

namespace {

// Lines as stored in userbase.db: "####" opens a record, the next line is its title and the lines
// up to the next "####" are its body. The line before the first "####" is a heading and is not
// listed, so this gives three recipes, the last with no body. The first body mixes amounts, units,
// brackets, quotes and times because the colour test looks these pieces up by their text.
const std::vector<std::string> kRecipes = {
    "Мои рецепты",
    "####",
    "Блины",
    "Молоко - 2 стакана (500 мл ), мука - 1,5 стакана, яйца - 3 шт.",
    "Соль - 1 ч.ложка, сахар - 2 ст. ложки, масло - 50 гр.",
    "<Тесто> должно постоять 20 мин и \"отдохнуть\"; в банках не хранить.",
    "Выпекать 2-3 минуты {не ссылка}, 180 ккал на 100 грамм.",
    "####",
    "Окрошка",
    "Квас - 1 литр",
    "####",
    "Пустой"};

// The page "Личные записи" alone on a small installation with personal recipes.
struct Fixture {
    AppFolderBuilder app;
    FakePlatform fake;
    // Members are initialised in the order they are declared, so fake has to stand above this one,
    // which is made from it.
    snedar::Platform platform = fake.platform();
    std::unique_ptr<FakePageContext> context;
    ColorMemo printBuffer;
    PersonalPage* page = nullptr;

    // The order matters: the files must exist before the context and the page are made, and the
    // list is loaded once the page is shown. Messages are cleared last, so that a test counts only
    // those it caused itself.
    Fixture() {
        app.installation()
            .volume("vol1.dat", {{"Борщ", {"Свёкла."}}})
            .lines("db/base.lst", {"Супы", " Борщ"})
            .lines("userbase.db", kRecipes);
        context = std::make_unique<FakePageContext>(platform, app.path());
        // Registers printBuffer as the view behind the print target; the last test reads it to see
        // what Outrecept puts there.
        context->recipes.addView(snedar::ui::RecipeView::PrintBuffer, &printBuffer);
        page = new PersonalPage(*context, &context->window);
        context->showPage(page);
        page->loadPersonalList();
        fake.messages.clear();
    }
    QWidget* window() const { return &context->window; }

    // Gives the titles in row order with duplicates kept, so a comparison also catches a wrong
    // order or a title listed twice.
    QStringList listed() const {
        QStringList out;
        for (int i = 0; i < page->m_titleList->count(); ++i)
            out << page->m_titleList->item(i)->text();
        return out;
    }
    // Current and selected are separate states in a list widget, and this sets both. The row must
    // exist, because the item is used without a null check.
    void select(int row) {
        page->m_titleList->setCurrentRow(row);
        page->m_titleList->item(row)->setSelected(true);
    }
    // Needs every sign of an open editor at once: panel visible and enabled, everything behind it
    // disabled. It is not the opposite of editorClosed(): a half-switched state fails both, which
    // is why tests check the one they expect instead of negating the other.
    bool editorOpen() const {
        return page->m_editor->isVisible() && !context->pagesEnabled && !page->m_titleList->isEnabled() &&
               !page->m_recipe->isEnabled() && page->m_editor->isEnabled() && page->m_titleEdit->isEnabled();
    }
    bool editorClosed() const {
        return !page->m_editor->isVisible() && context->pagesEnabled && page->m_titleList->isEnabled() &&
               page->m_recipe->isEnabled();
    }
};

// The colour the view really draws a character in: its darkest pixel.
QColor inkAt(PersonalMemo* memo, int position) {
    // The caret rectangles before and after the character bound it from left to right. Both must
    // lie on the same visual line; if the next position wraps, right.left() is smaller than
    // left.left(), the inner loop never runs and the background colour comes back.
    QTextCursor c(memo->document());
    c.setPosition(position);
    const QRect left = memo->cursorRect(c);
    c.setPosition(position + 1);
    const QRect right = memo->cursorRect(c);
    // The viewport is grabbed, not the memo, because cursorRect() answers in viewport coordinates.
    const QImage img = memo->viewport()->grab().toImage();
    // Starting from the background means a blank returns the background itself. Taking the darkest
    // pixel passes over the glyph's edges, where smoothing blends the ink with the background.
    QColor best = memo->palette().color(QPalette::Base);
    for (int y = left.top(); y <= left.bottom(); ++y)
        for (int x = left.left(); x < right.left(); ++x) {
            QColor p = img.pixelColor(x, y);
            if (p.lightness() < best.lightness())
                best = p;
        }
    return best;
}

// Sorts a painted colour into a rough name, since smoothed glyphs seldom hold the exact value.
// Lightness and saturation are tested before hue, because hue says nothing about near-white or
// near-grey pixels. For example (128,128,128) has saturation 0 and lightness 128, giving "grey",
// while (0,128,0) has hue 120, giving "green".
QString hueOf(const QColor& c) {
    if (c.lightness() > 200)
        return "none";
    if (c.saturation() < 60)
        return c.lightness() < 60 ? "black" : "grey";
    const int h = c.hue();
    // Hue runs in a circle, so red takes both ends of the scale: 350 and 10 are both red.
    return h < 20 || h > 340      ? "red"
           : (h > 90 && h < 150)  ? "green"
           : (h > 200 && h < 260) ? "blue"
                                  : "other";
}

} // namespace

class PersonalPageTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void activePageListsTheRecipesAndShowsTheFirstColoured();
    void keywordsAreWholeWordsAndTheLongestWins();
    void editorDisablesTheWindowUntilEscape();
    void emptyTitleOrUnstorableTextKeepsTheEditorOpen();
    void newRecipeIsAppendedAndAChangedOneReplacesItsTitles();
    void deleteAndThePrintBuffer();
};

// Covers the state right after loading: titles listed, the first recipe shown without being
// selected, and its text coloured.
void PersonalPageTest::activePageListsTheRecipesAndShowsTheFirstColoured() {
    Fixture f;
    QCOMPARE(f.listed(), QStringList({u("Блины"), u("Окрошка"), u("Пустой")}));
    // Either no row is current or the current one is unselected. The delete test relies on this
    // when it clicks Delete before choosing anything.
    QVERIFY(!f.page->m_titleList->currentItem() || !f.page->m_titleList->currentItem()->isSelected());
    PersonalMemo* memo = f.page->m_recipe;
    QVERIFY(memo->toPlainText().startsWith(u("Молоко - 2 стакана")));
    QVERIFY(memo->isReadOnly());
    QCOMPARE(memo->palette().color(QPalette::Base), memo->palette().color(QPalette::ToolTipBase));

    const QString text = memo->toPlainText();
    // Finds the first occurrence of the text and asks for the colour offset characters into it. If
    // the text is missing the result is an invalid QColor, which equals none of the expected
    // colours, so a misspelt sample fails.
    auto at = [&](const char* what, int offset = 0) {
        int i = text.indexOf(u(what));
        return i < 0 ? QColor() : memo->colourAt(i + offset);
    };
    const QColor red(255, 0, 0), grey(128, 128, 128), blue(0, 0, 255), green(0, 128, 0), black(0, 0, 0);
    QCOMPARE(at("2 стакана"), blue);
    QCOMPARE(at("стакана"), blue);
    // Offset 6 is the last letter of the seven-letter word. Had the shorter "стакан" won, this
    // letter would have stayed uncoloured.
    QCOMPARE(at("стакана", 6), blue);
    // The bracket itself takes the grey of the span, while the digit right after it keeps the
    // number colour.
    QCOMPARE(at("(500"), grey);
    QCOMPARE(at("(500", 1), blue); // a number inside a span is still a number
    QCOMPARE(at("мл )", 0), blue); // "мл " with its blank
    QCOMPARE(at("шт."), blue);
    QCOMPARE(at("ч.ложка"), blue);
    QCOMPARE(at("ст. ложки", 8), blue);
    QCOMPARE(at("<Тесто>", 1), red);
    QCOMPARE(at("\"отдохнуть\"", 2), red);
    QCOMPARE(at("мин и"), green);
    QCOMPARE(at("минуты"), green);
    QCOMPARE(at("ккал"), green);
    QCOMPARE(at("банках"), black);
    QCOMPARE(at("{не ссылка}", 1), memo->palette().color(QPalette::Text)); // braces make no link here
    QCOMPARE(at("Молоко"), memo->palette().color(QPalette::Text));

    // And what is drawn matches.
    auto drawn = [&](const char* what, int offset = 0) {
        return hueOf(inkAt(memo, text.indexOf(u(what)) + offset));
    };
    QCOMPARE(drawn("(500", 0), QString("grey"));
    QCOMPARE(drawn("(500", 1), QString("blue"));
    QCOMPARE(drawn("мл )", 0), QString("blue"));
    QCOMPARE(drawn("<Тесто>", 2), QString("red"));
    QCOMPARE(drawn("мин и"), QString("green"));
    QCOMPARE(drawn("банках"), QString("black"));
    QCOMPARE(drawn("180", 1), QString("blue"));
    QCOMPARE(drawn("Молоко"), QString("black"));

    // Screenshots are taken only on request, into the folder named by the variable. This stays at
    // the end because it resizes the window and leaves the editor open, which would upset the
    // checks above.
    if (qEnvironmentVariableIsSet("SNEDAR_SHOTS")) {
        f.window()->resize(760, 520);
        QApplication::processEvents();
        f.window()->grab().save(qEnvironmentVariable("SNEDAR_SHOTS") + "/personal-page.png");
        f.page->m_newButton->click();
        typeText(f.page->m_titleEdit, u("Сырники"));
        typeText(f.page->m_textEdit, u("Творог - 400 гр., яйца - 2 шт."));
        QApplication::processEvents();
        f.window()->grab().save(qEnvironmentVariable("SNEDAR_SHOTS") + "/personal-editor.png");
    }
}

// Calls keywordHits() directly on strings, so no page is needed. Comparing the cut-out pieces in
// order checks the start, length and sequence of the hits together.
void PersonalPageTest::keywordsAreWholeWordsAndTheLongestWins() {
    struct Case {
        const char* line;
        QStringList coloured;
    } cases[] = {
        {"полстакана сахара", {u("полстакана")}},
        {"стаканы и стакан", {u("стаканы"), u("стакан")}},
        {"часовой пояс", {}},          // "часов" starts a longer word
        {"сейчаса", {}},               // "часа" inside a word
        {"творог.", {}},               // nor "г." at a word's end
        {"3 кг.", {u("3"), u("кг.")}}, // "кг." before "кг "
        {"кг", {}},                    // "кг " needs its blank
        {"Стакан воды", {u("Стакан")}},
        {"50%", {u("5"), u("0"), u("%")}},
    };
    for (const auto& c : cases) {
        // Hits are cut from the converted QString, as start and length count its characters and
        // not the bytes of the literal.
        const QString line = u(c.line);
        QStringList got;
        for (const auto& h : PersonalMemo::keywordHits(line))
            got << line.mid(h.start, h.length);
        QCOMPARE(got, c.coloured);
    }
}

void PersonalPageTest::editorDisablesTheWindowUntilEscape() {
    Fixture f;
    f.page->m_newButton->click();
    QVERIFY(f.editorOpen());
    QVERIFY(f.page->newRecord());
    QCOMPARE(f.window()->focusWidget(), f.page->m_titleEdit);
    QCOMPARE(f.page->findChild<QLabel*>("Panel7Caption"), nullptr); // the panel lives on the window
    // The leading and doubled blanks are part of the caption and are compared exactly.
    QCOMPARE(f.window()->findChild<QLabel*>("Panel7Caption")->text(), u("           Создание  рецепта"));
    typeText(f.page->m_titleEdit, u("Сырники"));
    QTest::keyClick(f.page->m_titleEdit, Qt::Key_Return);
    QCOMPARE(f.window()->focusWidget(), f.page->m_textEdit);
    QTest::keyClick(f.page->m_textEdit, Qt::Key_Escape); // no meaning in the text box
    QVERIFY(f.editorOpen());
    QTest::keyClick(f.page->m_titleEdit, Qt::Key_Escape);
    QVERIFY(f.editorClosed());
    // A title had been typed before Escape, yet the file still holds just the starting recipes.
    QCOMPARE(f.app.read("userbase.db"), crlf(kRecipes));

    // The close button and "Отменить" close it the same way.
    for (const char* name : {"SpeedButton35", "SpeedButton1"}) {
        f.page->m_newButton->click();
        QVERIFY(f.editorOpen());
        f.window()->findChild<QToolButton*>(name)->click();
        QVERIFY2(f.editorClosed(), name);
    }
    QVERIFY(f.page->newRecord()); // cancelling leaves the flag
    QCOMPARE(f.app.read("userbase.db"), crlf(kRecipes));
}

// Three saves are refused, each for another reason, and the editor stays open every time.
void PersonalPageTest::emptyTitleOrUnstorableTextKeepsTheEditorOpen() {
    Fixture f;
    f.page->m_newButton->click();
    typeText(f.page->m_textEdit, u("текст"));
    f.page->m_saveButton->click();
    QVERIFY(f.editorOpen());
    // A missing title is refused silently, unlike the two cases below, which each add a message.
    QVERIFY(f.fake.messages.empty());

    typeText(f.page->m_titleEdit, u("Сырники"));
    // A body line of "####" would be read back as the start of a new record, so it cannot be
    // stored.
    f.page->m_textEdit->setPlainText(u("творог\n####\nизюм"));
    f.page->m_saveButton->click();
    QVERIFY(f.editorOpen());
    QCOMPARE(f.fake.messages.size(), std::size_t(1));
    QVERIFY(f.fake.messageTexts()[0].find("####") != std::string::npos);

    f.page->m_textEdit->setPlainText(u("творог 🧀"));
    f.page->m_saveButton->click();
    QVERIFY(f.editorOpen());
    // Messages are not cleared in between, so the count is now two and the new one has index 1.
    QCOMPARE(f.fake.messages.size(), std::size_t(2));
    QVERIFY(f.fake.messageTexts()[1].find("U+1F9C0") != std::string::npos);
    QCOMPARE(f.page->m_textEdit->toPlainText(), u("творог 🧀")); // what was typed stays for mending
    QCOMPARE(f.app.read("userbase.db"), crlf(kRecipes));
}

void PersonalPageTest::newRecipeIsAppendedAndAChangedOneReplacesItsTitles() {
    Fixture f;
    f.page->m_newButton->click();
    typeText(f.page->m_titleEdit, u("Блины"));
    typeText(f.page->m_textEdit, u("другие\n\nблины"));
    f.page->m_saveButton->click();
    QVERIFY(f.editorClosed());
    // A new recipe may share a title with an old one: both are kept, the new one last.
    QCOMPARE(f.listed(), QStringList({u("Блины"), u("Окрошка"), u("Пустой"), u("Блины")}));
    QVERIFY(!f.page->newRecord());

    // "Изменить" on "Окрошка", renamed to "Блины": one "Блины" is left, the changed one, at the end.
    f.select(1);
    QCOMPARE(f.page->m_recipe->toPlainText(), u("Квас - 1 литр"));
    f.page->m_changeButton->click();
    QVERIFY(f.editorOpen());
    QVERIFY(!f.page->newRecord());
    QCOMPARE(f.page->m_titleEdit->text(), u("Окрошка"));
    QCOMPARE(f.page->m_textEdit->toPlainText(), u("Квас - 1 литр"));
    f.page->m_titleEdit->setText(u("Блины"));
    f.page->m_saveButton->click();
    QVERIFY(f.editorClosed());
    // Saving a change drops the records with the old title as well as those with the new one, then
    // appends the result. From Блины, Окрошка, Пустой, Блины only Пустой survives, and the changed
    // Блины follows it.
    QCOMPARE(f.listed(), QStringList({u("Пустой"), u("Блины")}));
    std::vector<std::string> expected = {"Мои рецепты", "####", "Пустой", "####", "Блины", "Квас - 1 литр"};
    QCOMPARE(f.app.read("userbase.db"), crlf(expected));

    // A double click opens the change too.
    f.select(0);
    // visualItemRect() gives viewport coordinates, so the mouse events go to the viewport and not
    // to the list itself.
    const QPoint at = f.page->m_titleList->visualItemRect(f.page->m_titleList->item(0)).center();
    QTest::mousePress(f.page->m_titleList->viewport(), Qt::LeftButton, {}, at);
    QTest::mouseDClick(f.page->m_titleList->viewport(), Qt::LeftButton, {}, at);
    QVERIFY(f.editorOpen());
    QCOMPARE(f.page->m_titleEdit->text(), u("Пустой"));
    QTest::keyClick(f.page->m_titleEdit, Qt::Key_Escape);
}

void PersonalPageTest::deleteAndThePrintBuffer() {
    Fixture f;
    f.page->m_deleteButton->click(); // nothing selected: nothing happens
    QCOMPARE(f.listed().size(), 3);
    f.select(0);
    f.page->m_deleteButton->click();
    QCOMPARE(f.listed(), QStringList({u("Окрошка"), u("Пустой")}));
    QCOMPARE(f.app.read("userbase.db"),
             crlf({"Мои рецепты", "####", "Окрошка", "Квас - 1 литр", "####", "Пустой"}));

    ColorMemo* buffer = &f.printBuffer;
    // The marker text shows that an unknown title leaves the buffer untouched and does not empty
    // it.
    buffer->setLines({"old"});
    f.page->Outrecept(snedar::cp1251("Нет такого"), PersonalPage::Target::PrintBuffer);
    QCOMPARE(buffer->toPlainText(), u("old"));
    f.page->Outrecept(snedar::cp1251("Окрошка"), PersonalPage::Target::PrintBuffer);
    QCOMPARE(buffer->toPlainText(), u("Квас - 1 литр"));
    // The page's own view was emptied by the deletion, and printing to the buffer has not filled
    // it.
    QVERIFY(f.page->m_recipe->toPlainText().isEmpty());
}

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(PersonalPageTest)
#include "PersonalPageTest.moc"
