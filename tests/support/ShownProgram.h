#pragma once

#include <QApplication>
#include <QString>
#include <QTabWidget>
#include <functional>
#include <string>

#include "support/AppFolderBuilder.h"
#include "support/FakePlatform.h"
#include "ui/MainWindow.h"
#include "ui/StartupHostProgram.h"

namespace snedar::test {

// The whole program started on a fixture folder, its window shown, but no
// message loop: the test drives the window itself. For window tests only.
// Every page is made before the window shows, as the tests look into pages
// by their controls' names; LazyShownProgram leaves them to be made on use.
class LazyShownProgram : public snedar::ui::QtProgram {
public:
    using QtProgram::QtProgram;
    int runMessageLoop() override {
        mainWindow()->show();
        return 0;
    }
};

class ShownProgram : public LazyShownProgram {
public:
    using LazyShownProgram::LazyShownProgram;
    int runMessageLoop() override {
        mainWindow()->buildAllPages();
        mainWindow()->show();
        return 0;
    }
};

// Makes current the tab of tabs whose caption is the UTF-8 text; false when there is none.
inline bool showTab(QTabWidget* tabs, const char* caption) {
    for (int i = 0; i < tabs->count(); ++i) {
        if (tabs->tabText(i) == QString::fromUtf8(caption)) {
            tabs->setCurrentIndex(i);
            QApplication::processEvents();
            return true;
        }
    }
    return false;
}

// An application folder built before anything starts on it: the first base of a fixture.
struct BuiltFolder {
    explicit BuiltFolder(const std::function<void(AppFolderBuilder&)>& build) { build(app); }
    AppFolderBuilder app;
};

// The program started on an application folder over a fake platform (its
// event pump pump when given), closed at the end unless the test closed it.
struct RunningProgram {
    FakePlatform fake;
    snedar::Platform platform;
    ShownProgram program;
    explicit RunningProgram(const std::string& appFolder, snedar::EventPump* pump = nullptr)
        : platform(withPump(fake.platform(), pump)), program(&platform, appFolder) {
        snedar::app::runProgram(program);
        QApplication::processEvents();
    }
    ~RunningProgram() {
        if (form()->isVisible())
            form()->close();
    }
    RunningProgram(const RunningProgram&) = delete;
    RunningProgram& operator=(const RunningProgram&) = delete;
    MainWindow* form() { return program.mainWindow(); }
    // A page of "Таблицы" by its tab's caption.
    void showTable(const char* caption) {
        form()->m_pages->setCurrentWidget(form()->m_tablePages);
        showTab(form()->m_tablePages, caption);
    }

private:
    static snedar::Platform withPump(snedar::Platform p, snedar::EventPump* pump) {
        if (pump)
            p.pump = pump;
        return p;
    }
};

} // namespace snedar::test
