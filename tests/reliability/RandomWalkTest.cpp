// A long seeded random walk over the real program: clicks, double clicks,
// drags, keys and typed Cyrillic on whatever window is in front, every page
// and dialog; modal boxes are driven a little and then closed. Afterwards the
// user's files must still read, and nothing may have been written outside the
// application folder.
//
//   reliability_RandomWalkTest sample|generated
//   SNEDAR_RANDOM_RUN_SECONDS  how long to walk (default 30)
//   SNEDAR_RANDOM_SEED         the seed to replay (default: from the clock, printed)
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QDialog>
#include <QElapsedTimer>
#include <QFileDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QTabBar>
#include <QTabWidget>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <iterator>
#include <random>
#include <set>
#include <sys/stat.h>
#include <unistd.h>

#include "app/Settings.h"
#include "common/TextFile.h"
#include "recipes/CatalogTree.h"
#include "search/IngredientSearch.h"
#include "support/FakePlatform.h"
#include "support/ShownProgram.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "userdata/Marks.h"
#include "userdata/UserGroupFile.h"

namespace fs = std::filesystem;

namespace {

std::uint64_t g_seed = 0;
std::string g_phase = "start";

[[noreturn]] void failRun(const std::string& why) {
    std::fprintf(stderr, "RANDOM RUN FAILED (%s, phase %s): replay with SNEDAR_RANDOM_SEED=%llu\n",
                 why.c_str(), g_phase.c_str(), static_cast<unsigned long long>(g_seed));
    std::exit(1);
}

// Typed text: words of the data, single letters, and lines that user files
// must refuse or survive.
const QStringList& typedTexts() {
    static const QStringList t = {
        QString::fromUtf8("борщ"), QString::fromUtf8("соль"),    QString::fromUtf8("Щи"),
        QString::fromUtf8("ёжик"), QString::fromUtf8("КАПУСТА"), QString::fromUtf8("е"),
        QString::fromUtf8("ъ"),    QStringLiteral("####"),       QStringLiteral("{http://x}"),
        QStringLiteral("460"),     QStringLiteral("12"),         QString::fromUtf8("@@@@@-STOP-@@@@@@"),
        QStringLiteral("\n"),      QString::fromUtf8("€✓"),      QStringLiteral("../x"),
    };
    return t;
}

const int kKeys[] = {Qt::Key_Up,     Qt::Key_Down, Qt::Key_Left,   Qt::Key_Right,     Qt::Key_Return,
                     Qt::Key_Enter,  Qt::Key_Tab,  Qt::Key_Space,  Qt::Key_PageDown,  Qt::Key_PageUp,
                     Qt::Key_Home,   Qt::Key_End,  Qt::Key_Delete, Qt::Key_Backspace, Qt::Key_Escape,
                     Qt::Key_Insert, Qt::Key_F1,   Qt::Key_Plus,   Qt::Key_Minus,     Qt::Key_Asterisk};

class Walker : public QObject {
public:
    // main gives the main window once it exists (the start-up may already show boxes).
    Walker(std::uint64_t seed, std::function<QWidget*()> main) : m_gen(seed), m_mainOf(std::move(main)) {
        connect(&m_timer, &QTimer::timeout, this, [this] { step(); });
        m_timer.start(1);
    }
    long events() const { return m_events; }
    // From now on only close what is open, so the walk can end.
    void finish() { m_finishing = true; }
    bool finishing() const { return m_finishing; }
    long modalsClosed() const { return m_modalsClosed; }
    long mainReopened() const { return m_reopened; }
    // The pages (tab captions) and windows the walk has been on.
    const std::set<QString>& seen() const { return m_seen; }

private:
    int roll(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_gen); }

    QWidget* front() {
        if (QWidget* modal = QApplication::activeModalWidget())
            return modal;
        if (QWidget* popup = QApplication::activePopupWidget())
            return popup;
        std::vector<QWidget*> tops;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->isVisible() && w != m_main)
                tops.push_back(w);
        if (!tops.empty() && roll(5) == 0)
            return tops[static_cast<std::size_t>(roll(static_cast<int>(tops.size())))];
        return m_main;
    }

    QWidget* pickWidget(QWidget* top) {
        std::vector<QWidget*> all{top};
        for (QWidget* w : top->findChildren<QWidget*>())
            if (w->isVisible() && w->isEnabled() && w->width() > 0 && w->height() > 0 && w->window() == top)
                all.push_back(w);
        // Controls first: buttons, tabs, lists, fields come up more often than plain panels.
        std::vector<QWidget*> controls;
        for (QWidget* w : all)
            if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QTabBar*>(w) ||
                qobject_cast<QLineEdit*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                qobject_cast<QPlainTextEdit*>(w) || qobject_cast<QTextEdit*>(w) ||
                qobject_cast<QAbstractItemView*>(w))
                controls.push_back(w);
        auto& from = (!controls.empty() && roll(4) != 0) ? controls : all;
        QWidget* w = from[static_cast<std::size_t>(roll(static_cast<int>(from.size())))];
        if (auto* view = qobject_cast<QAbstractItemView*>(w))
            return view->viewport();
        if (auto* edit = qobject_cast<QPlainTextEdit*>(w))
            return edit->viewport();
        return w;
    }

    QPoint somewhere(QWidget* w) {
        return QPoint(roll(std::max(1, w->width())), roll(std::max(1, w->height())));
    }

    void typeText(QWidget* w, const QString& text) {
        for (QChar c : text) {
            const int key = c == QLatin1Char('\n') ? Qt::Key_Return : Qt::Key_unknown;
            QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &press);
            QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, QString(c));
            QApplication::sendEvent(w, &release);
        }
    }

    // The tick only posts the action: a timer is not fired again while its own
    // handler runs, and an action may open a dialog whose loop the walk must drive.
    void step() {
        if (m_queued)
            return;
        m_queued = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                m_queued = false;
                if (m_depth > 4) {
                    // Dialogs opened from dialogs: close the one in front.
                    if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                        d->reject();
                    return;
                }
                ++m_depth;
                act();
                --m_depth;
            },
            Qt::QueuedConnection);
    }

    void act() {
        if (m_finishing) {
            if (QWidget* modal = QApplication::activeModalWidget()) {
                if (auto* d = qobject_cast<QDialog*>(modal))
                    d->reject();
                else
                    modal->close();
            } else {
                m_timer.stop();
                QApplication::exit(0);
            }
            return;
        }
        m_main = m_mainOf();
        if (!m_main) {
            // Still starting: only boxes shown by the start-up can be answered.
            if (auto* d = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
                d->reject();
            return;
        }
        if (!m_main->isVisible()) {
            // The walk closed the main window (which saved the settings and
            // the marks): open it again and go on.
            ++m_reopened;
            m_main->show();
        }
        QWidget* top = front();
        m_seen.insert(QString::fromLatin1(top->metaObject()->className()));
        for (QTabWidget* tabs : top->findChildren<QTabWidget*>())
            if (tabs->isVisible())
                m_seen.insert(tabs->tabText(tabs->currentIndex()));
        // A file dialog would let the walk make folders anywhere: it is only closed.
        if (top != m_main && top->isModal() && (roll(7) == 0 || qobject_cast<QFileDialog*>(top))) {
            ++m_modalsClosed;
            if (auto* d = qobject_cast<QDialog*>(top))
                d->reject();
            else
                top->close();
            return;
        }
        QPointer<QWidget> w = pickWidget(top);
        ++m_events;
        const int what = roll(20);
        if (m_trace)
            std::fprintf(stderr, "%ld depth %d action %d on %s %s in %s\n", m_events, m_depth, what,
                         w->metaObject()->className(), qPrintable(w->objectName()),
                         top->metaObject()->className());
        if (what < 8) {
            QTest::mouseClick(w, roll(8) == 0 ? Qt::RightButton : Qt::LeftButton, {}, somewhere(w));
        } else if (what < 10) {
            QTest::mouseDClick(w, Qt::LeftButton, {}, somewhere(w));
        } else if (what < 11) {
            QTest::mousePress(w, Qt::LeftButton, {}, somewhere(w));
            if (w)
                QTest::mouseMove(w, somewhere(w));
            if (w)
                QTest::mouseRelease(w, Qt::LeftButton, {}, somewhere(w));
        } else if (what < 16) {
            const int key = kKeys[roll(static_cast<int>(std::size(kKeys)))];
            // Escape is for dialogs; on the main window it would only end the walk sooner.
            if (key == Qt::Key_Escape && top == m_main)
                return;
            w->setFocus();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
            QTest::keyClick(target, static_cast<Qt::Key>(key),
                            roll(6) == 0 ? Qt::ShiftModifier : Qt::NoModifier);
        } else {
            w->setFocus();
            QWidget* target = QApplication::focusWidget() ? QApplication::focusWidget() : w.data();
            typeText(target, typedTexts()[roll(static_cast<int>(typedTexts().size()))]);
        }
    }

    std::mt19937_64 m_gen;
    std::function<QWidget*()> m_mainOf;
    QWidget* m_main = nullptr;
    QTimer m_timer;
    long m_events = 0;
    long m_modalsClosed = 0;
    long m_reopened = 0;
    int m_depth = 0;
    bool m_finishing = false;
    bool m_queued = false;
    std::set<QString> m_seen;
    bool m_trace = std::getenv("SNEDAR_WALK_TRACE") != nullptr;
};

std::set<std::string> filesUnder(const std::string& root) {
    std::set<std::string> out;
    std::error_code ec;
    for (auto it = fs::recursive_directory_iterator(root, ec); it != fs::recursive_directory_iterator();
         it.increment(ec))
        if (it->is_regular_file(ec))
            out.insert(fs::relative(it->path(), root).string());
    return out;
}

std::string preambleOf(const std::string& path) {
    std::string bytes;
    if (snedar::readWholeFile(path, bytes) != snedar::ReadStatus::Ok)
        return {};
    return snedar::UserGroupFile::parse(bytes).preamble;
}

// What the next start reads must still read, and the lines before the first
// "####" of the group files must be as they were.
void checkUserFiles(const std::string& app, const std::string& userbasePreamble,
                    const std::string& userozPreamble) {
    g_phase = "user files";
    for (const char* f : {"/userbase.db", "/useroz.inf"}) {
        std::string bytes;
        if (snedar::readWholeFile(app + f, bytes) == snedar::ReadStatus::Failed)
            failRun(std::string(f) + " cannot be read");
    }
    if (preambleOf(app + "/userbase.db") != userbasePreamble)
        failRun("userbase.db lost the lines before its first record");
    if (preambleOf(app + "/useroz.inf") != userozPreamble)
        failRun("useroz.inf lost the lines before its first record");
    if (fs::exists(app + "/snedar.ini") && !snedar::app::readSettingsFile(app))
        failRun("snedar.ini cannot be read");
    snedar::CatalogTree tree;
    if (!tree.loadFile(app + "/db/base.lst").ok)
        failRun("the catalog no longer loads");
    snedar::LoadListBase(app, tree);
    for (const auto& f : filesUnder(app + "/comment"))
        if (!snedar::readLines(app + "/comment/" + f))
            failRun("comment " + f + " cannot be read");
    if (snedar::loadIngredientList(app).empty())
        failRun("the ingredient list is gone");
}

std::string makeTemp(const char* what) {
    // The temporary folder of the test itself, not the one the program is given.
    static const fs::path base = fs::temp_directory_path();
    std::string t = (base / (std::string("snedar-walk-") + what + "-XXXXXX")).string();
    if (!::mkdtemp(t.data()))
        failRun("mkdtemp");
    return t;
}

// Qt's helper threads (the file dialogs' information gatherer among them)
// end a little after their objects. The leak check at exit stops every
// thread, and one still ending under it can crash the check itself.
void waitForHelperThreads() {
    for (int i = 0; i < 500; ++i) {
        std::error_code ec;
        auto it = fs::directory_iterator("/proc/self/task", ec);
        if (ec || std::distance(it, fs::directory_iterator()) <= 1)
            return;
        ::usleep(10000);
    }
}

} // namespace

int main(int argc, char** argv) {
    const std::string kind = argc > 1 ? argv[1] : "sample";
    // Everything the program may write outside its folder lands here, and is checked.
    const std::string home = makeTemp("home");
    for (const char* sub : {"config", "data", "cache", "tmp", "runtime"})
        fs::create_directories(home + "/" + sub);
    ::chmod((home + "/runtime").c_str(), 0700);
    ::setenv("HOME", home.c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (home + "/config").c_str(), 1);
    ::setenv("XDG_DATA_HOME", (home + "/data").c_str(), 1);
    ::setenv("XDG_CACHE_HOME", (home + "/cache").c_str(), 1);
    ::setenv("XDG_RUNTIME_DIR", (home + "/runtime").c_str(), 1);
    ::setenv("TMPDIR", (home + "/tmp").c_str(), 1);
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);

    const char* seedText = std::getenv("SNEDAR_RANDOM_SEED");
    g_seed = seedText ? std::strtoull(seedText, nullptr, 10)
                      : static_cast<std::uint64_t>(QDateTime::currentMSecsSinceEpoch());
    const char* secondsText = std::getenv("SNEDAR_RANDOM_RUN_SECONDS");
    const int seconds = secondsText ? std::atoi(secondsText) : 30;
    std::printf("random run on the %s collection, seed %llu, %d s\n", kind.c_str(),
                static_cast<unsigned long long>(g_seed), seconds);
    std::fflush(stdout);

    // The application folder: the built one copied, with the generated
    // collection's db/ in place of the sample's when asked.
    const std::string work = makeTemp("app");
    const std::string app = work + "/app";
    fs::copy(SNEDAR_APP_DIR, app, fs::copy_options::recursive);
    for (const char* f : {"snedar", "snedar-cli", "snedar-barcode-png.so"})
        fs::remove(app + "/" + f);
    if (kind == "generated") {
        fs::remove_all(app + "/db");
        const std::string gen = std::string("/usr/bin/python3 ") + SNEDAR_SOURCE_DIR +
                                "/tools/gencollection/gen_collection.py " + work + "/gen >/dev/null 2>&1";
        if (std::system(gen.c_str()) != 0)
            failRun("the generator failed");
        fs::copy(work + "/gen/db", app + "/db", fs::copy_options::recursive);
        for (const char* keep :
             {"kod.inf", "table.inf", "duhovka.inf", "krupy.inf", "savable.inf", "server_r.inf"})
            fs::copy_file(std::string(SNEDAR_APP_DIR) + "/db/" + keep, app + "/db/" + keep);
    }
    // User files with lines before their first record, which must survive every rewrite.
    const std::string ub =
        "\xcc\xee\xe8 \xe7\xe0\xef\xe8\xf1\xe8\r\n####\r\n\xc1\xee\xf0\xf9\r\n\xf1\xe2\xe5\xea\xeb\xe0\r\n";
    const std::string oz = "\xef\xf0\xe5\xe4\xe8\xf1\xeb\xee\xe2\xe8\xe5\n####\r\n\xd9\xe8\r\n4\r\n";
    {
        std::FILE* f = std::fopen((app + "/userbase.db").c_str(), "wb");
        std::fwrite(ub.data(), 1, ub.size(), f);
        std::fclose(f);
        f = std::fopen((app + "/useroz.inf").c_str(), "wb");
        std::fwrite(oz.data(), 1, oz.size(), f);
        std::fclose(f);
    }
    const std::string ubPreamble = preambleOf(app + "/userbase.db");
    const std::string ozPreamble = preambleOf(app + "/useroz.inf");
    const std::set<std::string> homeBefore = filesUnder(home);

    long events = 0, modals = 0, reopened = 0, restarts = 0;
    std::size_t places = 0;
    qint64 elapsed = 0;
    {
        QApplication qapp(argc, argv);
        snedar::test::FakePlatform fake;
        snedar::ui::QtPlatform qt;
        // Real message boxes and input boxes, which the walk closes; the
        // desktop, other programs and the registry only recorded.
        snedar::Platform platform = qt.platform();
        platform.shell = &fake;
        platform.process = &fake;
        platform.registry = &fake;
        platform.random = &fake;
        snedar::test::LazyShownProgram program(&platform, app); // pages made as the walk reaches them
        QWidget* main = nullptr;
        QElapsedTimer clock;
        clock.start();
        {
            Walker walker(g_seed, [&] { return main; });
            QTimer::singleShot(seconds * 1000, &walker, [&walker] { walker.finish(); });
            g_phase = "start-up";
            snedar::app::runProgram(program);
            main = program.mainWindow();
            if (!main)
                failRun("no main window");
            g_phase = "walk";
            // "Перезапуск" ends the program (the new one is only recorded): the
            // walk opens the window again and goes on until its time is up.
            while (QApplication::exec(), !walker.finishing())
                ++restarts;
            events = walker.events();
            modals = walker.modalsClosed();
            reopened = walker.mainReopened();
            places = walker.seen().size();
            if (std::getenv("SNEDAR_WALK_TRACE"))
                for (const QString& p : walker.seen())
                    std::fprintf(stderr, "seen: %s\n", qPrintable(p));
        }
        elapsed = clock.elapsed();
        if (main->isVisible())
            main->close();
        QApplication::processEvents();
    }

    checkUserFiles(app, ubPreamble, ozPreamble);
    g_phase = "outside files";
    // Qt's folder dialog keeps its own history, as it does for every program;
    // with no printer the pages printed go to the documents folder (here the
    // home folder, which has none), where the user finds them.
    std::string outside;
    for (const auto& f : filesUnder(home))
        if (!homeBefore.count(f) && f != "config/QtProject.conf" && f != "Снедарь - печать.pdf")
            outside += " " + f;
    if (!outside.empty())
        failRun("written outside the application folder (" + home + "):" + outside);

    std::printf(
        "random run passed: %ld events in %.1f s on %zu pages and windows, %ld modal windows closed, main "
        "window reopened %ld times, program restarted %ld times, seed %llu\n",
        events, static_cast<double>(elapsed) / 1000.0, places, modals, reopened, restarts,
        static_cast<unsigned long long>(g_seed));
    // The leak check at exit ends the process without flushing standard output.
    std::fflush(stdout);
    fs::remove_all(work);
    fs::remove_all(home);
    waitForHelperThreads();
    return 0;
}
