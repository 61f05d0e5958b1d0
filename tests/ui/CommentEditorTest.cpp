/*
 * Drives the recipe comment editor as a user would and then reads the comment file in a built
 * application folder to see what was stored. CreateComment runs the dialog modally and returns
 * when it has closed, so a test hands its actions to whenEditor first and makes the blocking call
 * afterwards. The call's result tells whether the comment was saved, and the fake platform
 * collects messages that would otherwise appear in boxes. One test builds the editor itself and
 * shows it without a modal loop, so that it can still be examined after a refused save.
 */
#include <QApplication>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTimer>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "ui/CommentEditor.h"

using snedar::cp1251;
using namespace snedar::test;

namespace {

// The editor once it is shown modally, with its text box.
void whenEditor(std::function<void(CommentEditor*, QPlainTextEdit*)> fn) {
    // fn is copied into the inner lambda because it runs later, inside the dialog's own event
    // loop, when whenEditor has already returned.
    whenModal<CommentEditor>([fn](CommentEditor* d) { fn(d, d->findChild<QPlainTextEdit*>("Memo1")); });
}

void click(CommentEditor* d, const char* name) {
    d->findChild<QPushButton*>(name)->click();
}

} // namespace

class CommentEditorTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void saveWritesTheEditedCommentAndCancelOrCloseLeavesIt() {
        AppFolderBuilder app;
        app.lines("comment/Борщ", {"старый"});
        FakePlatform fake;
        // The title carries two trailing spaces that the file name lacks: the existing text must
        // still be found under "Борщ".
        const auto title = cp1251("Борщ  ");

        QString opened;
        bool focused = false;
        // The text and the focus are carried out in locals and checked after the dialog has
        // closed, since a failed check inside the lambda would leave just the lambda.
        whenEditor([&](CommentEditor* d, QPlainTextEdit* memo) {
            QCOMPARE(d->windowTitle(), QString::fromUtf8("Комментарий к рецепту"));
            opened = memo->toPlainText();
            focused = d->focusWidget() == memo;
            typeText(memo, QString::fromUtf8("новое"));
            click(d, "BitBtn2");
        });
        QVERIFY(!snedar::ui::CreateComment(nullptr, app.path(), fake.platform(), title));
        QCOMPARE(opened, QString::fromUtf8("старый"));
        QVERIFY(focused);
        QCOMPARE(app.read("comment/Борщ"), crlf({"старый"}));

        whenEditor([](CommentEditor* d, QPlainTextEdit* memo) {
            typeText(memo, QString::fromUtf8("новое"));
            // Closing the window counts as cancelling: the typed text is dropped and the call
            // returns false.
            d->close(); // the window's close box
        });
        QVERIFY(!snedar::ui::CreateComment(nullptr, app.path(), fake.platform(), title));
        QCOMPARE(app.read("comment/Борщ"), crlf({"старый"}));

        whenEditor([](CommentEditor* d, QPlainTextEdit* memo) {
            // Moving to the end first keeps the old line whole; Return then starts a second line,
            // which reaches the file behind a CR LF.
            memo->moveCursor(QTextCursor::End);
            QTest::keyClick(memo, Qt::Key_Return);
            typeText(memo, QString::fromUtf8("ещё строка"));
            click(d, "BitBtn1");
        });
        QVERIFY(snedar::ui::CreateComment(nullptr, app.path(), fake.platform(), title));
        QCOMPARE(app.read("comment/Борщ"), crlf({"старый", "ещё строка"}));
        QVERIFY(fake.messages.empty());
    }

    void savingAnEmptiedBoxDeletesTheFile() {
        AppFolderBuilder app;
        app.lines("comment/Борщ", {"старый"});
        FakePlatform fake;
        whenEditor([](CommentEditor* d, QPlainTextEdit* memo) {
            // An empty box is a valid save, not a cancel: the call returns true, and the file is
            // removed instead of being left with no text.
            memo->clear();
            click(d, "BitBtn1");
        });
        QVERIFY(snedar::ui::CreateComment(nullptr, app.path(), fake.platform(), cp1251("Борщ")));
        QVERIFY(!app.exists("comment/Борщ"));
    }

    void textTheFileCannotHoldKeepsTheEditorOpen() {
        FakePlatform fake;
        CommentEditor d(fake.platform());
        d.show();
        auto* memo = d.findChild<QPlainTextEdit*>("Memo1");
        memo->setPlainText(QString::fromUtf8("суп\nещё 汤"));
        click(&d, "BitBtn1");
        QCOMPARE(fake.messages.size(), std::size_t(1));
        QVERIFY(fake.messageTexts()[0].find("U+6C64") != std::string::npos);
        QVERIFY(fake.messageTexts()[0].find("строке 2") != std::string::npos);
        QVERIFY(d.isVisible());
        QVERIFY(!d.saveFlag());
    }

    void titleThatCannotNameAFileShowsTheDiskMessage() {
        AppFolderBuilder app;
        // With the comment folder in place, the failure comes from the title itself: the slash in
        // "a/b" points into a subfolder "a" that does not exist.
        std::filesystem::create_directories(app.file("comment"));
        FakePlatform fake;
        whenEditor([](CommentEditor* d, QPlainTextEdit* memo) {
            typeText(memo, "x");
            click(d, "BitBtn1");
        });
        // The save button was pressed, yet the result is false because nothing reached the disk.
        QVERIFY(!snedar::ui::CreateComment(nullptr, app.path(), fake.platform(), "a/b"));
        QCOMPARE(fake.messageTexts(),
                 std::vector<std::string>{"Не могу сохранить комментарий, ошибка дисковой операции"});
    }
};

QTEST_MAIN(CommentEditorTest)
#include "CommentEditorTest.moc"
