/*
 * Tests the rating dialog by itself and through RateDish, which returns true when a rating was
 * saved and false when the dialog was closed. Input goes in through the dialog's own radio
 * buttons, memo and buttons, and the result is read back from useroz.inf and the fake platform's
 * messages. Each test has its own folder without that file, so its absence proves that nothing was
 * saved.
 */
#include <QApplication>
#include <QDate>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <filesystem>
#include <functional>

#include "common/Cp1251.h"
#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "support/GuiTest.h"
#include "ui/RatingDialog.h"
#include "userdata/RatingsStore.h"

using snedar::cp1251;
using namespace snedar::test;

namespace {

QString today() {
    return QString::fromUtf8("Оценка от ") + QDate::currentDate().toString("dd.MM.yyyy");
}

} // namespace

class RatingDialogTest : public snedar::test::GuiTest {
    Q_OBJECT
private slots:
    void newDialogIsBorderlessWithFiveNamedGradesAndOneDatedLine() {
        AppFolderBuilder app;
        // The background picture must be in the skins folder before the dialog is made: the memo's
        // texture is checked before the first show. The folder is created by hand because saving
        // an image does not create it.
        QImage fon(32, 32, QImage::Format_RGB32);
        fon.fill(QColor(250, 240, 200));
        std::filesystem::create_directories(app.file("skins"));
        QVERIFY(fon.save(QString::fromStdString(app.file("skins/fon2.bmp"))));
        FakePlatform fake;
        RatingDialog d(app.path(), fake.platform());
        d.setTitle(cp1251("Борщ"));
        QVERIFY(d.windowFlags() & Qt::FramelessWindowHint);
        QCOMPARE(d.findChild<QLabel*>("Label2")->text(), QString::fromUtf8("Борщ"));
        const char* names[] = {"Ерунда", "Так себе", "Нормально", "Хорошо", "Отлично"};
        for (int g = 1; g <= 5; ++g) {
            // The buttons are named RB1 to RB5 by grade, with the captions from index 0; grade 3
            // is the one set at the start.
            auto* rb = d.findChild<QRadioButton*>(QString("RB%1").arg(g));
            QVERIFY(rb);
            QCOMPARE(rb->text(), QString::fromUtf8(names[g - 1]));
            QCOMPARE(rb->isChecked(), g == 3);
        }
        auto* memo = d.findChild<QPlainTextEdit*>("Memo3");
        QVERIFY(!memo->palette().brush(QPalette::Base).texture().isNull());
        d.show();
        QCOMPARE(memo->toPlainText(), today());
        // Hiding and showing activates the dialog again, which must not add a second dated line.
        d.hide();
        d.show();
        QCOMPARE(memo->toPlainText(), today()); // activation adds the date once
    }

    void ratingFromACatalogTitleIsStoredAndCloseSavesNothing() {
        AppFolderBuilder app;
        FakePlatform fake;
        whenModal<RatingDialog>([](RatingDialog* d) { d->findChild<QToolButton*>("SpeedButton4")->click(); });
        // The title ends in a blank, as a catalog title may. The file below must keep that blank,
        // so titles are not trimmed on the way.
        QVERIFY(!snedar::ui::RateDish(nullptr, app.path(), fake.platform(), cp1251("Борщ ")));
        QVERIFY(!app.exists("useroz.inf"));

        whenModal<RatingDialog>([](RatingDialog* d) {
            d->findChild<QRadioButton*>("RB5")->click();
            auto* memo = d->findChild<QPlainTextEdit*>("Memo3");
            // The text has to go under the dated line, so the cursor moves to the end and Return
            // starts a new line. The two Returns after the text leave empty lines, which must not
            // reach the file.
            memo->moveCursor(QTextCursor::End);
            QTest::keyClick(memo, Qt::Key_Return);
            typeText(memo, QString::fromUtf8("очень вкусно"));
            QTest::keyClick(memo, Qt::Key_Return);
            QTest::keyClick(memo, Qt::Key_Return);
            d->findChild<QPushButton*>("CoolBtn1")->click();
        });
        QVERIFY(snedar::ui::RateDish(nullptr, app.path(), fake.platform(), cp1251("Борщ ")));
        QCOMPARE(QString::fromStdString(app.read("useroz.inf")),
                 QString::fromStdString(crlf({"####", "Борщ ", "5", today().toStdString(), "очень вкусно"})));
        QVERIFY(fake.messages.empty());
    }

    void textTheFileCannotHoldKeepsTheDialogOpen() {
        AppFolderBuilder app;
        FakePlatform fake;
        RatingDialog d(app.path(), fake.platform());
        d.setTitle(cp1251("Борщ"));
        // Shown with show() and not run as a modal dialog, so each click returns and the test can
        // see whether the window is still open.
        d.show();
        auto* memo = d.findChild<QPlainTextEdit*>("Memo3");
        auto* rate = d.findChild<QPushButton*>("CoolBtn1");

        // A line of "####" opens a new record in useroz.inf, so stored as a comment it would split
        // this rating in two.
        memo->setPlainText(QString::fromUtf8("вкусно\n####"));
        rate->click();
        QCOMPARE(fake.messages.size(), std::size_t(1));
        QVERIFY(d.isVisible());

        // The emoji has no code in Windows-1251. The message must name the character by its code
        // point, and the memo must keep the text for correction.
        memo->setPlainText(QString::fromUtf8("вкусно 😀"));
        rate->click();
        QCOMPARE(fake.messages.size(), std::size_t(2));
        QVERIFY(fake.messageTexts()[1].find("U+1F600") != std::string::npos);
        QVERIFY(d.isVisible());
        QCOMPARE(memo->toPlainText(), QString::fromUtf8("вкусно 😀"));
        QVERIFY(!app.exists("useroz.inf"));
    }
};

QTEST_MAIN(RatingDialogTest)
#include "RatingDialogTest.moc"
