// The local folder page: a folder typed, chosen or found by the automatic search.
#include "ui/update/UpdateWindow.h"

#include <QDateTime>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "ui/FrameAnimation.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"
#include "ui/update/UpdateWindowParts.h"
#include "update/UpdateSession.h"

using namespace snedar::ui::update_window;

// Builds the page that names the update folder and runs the search and the local update behind it.
// A typed path, the folder dialog and the automatic search all end in m_path, and startLocalUpdate
// reads the folder from there. The search reports back through folderEntered, fileFound and
// searchFinished, which share m_searchTook to tell a folder that was taken from a search that
// ended without one.
void UpdateWindow::buildLocalPage() {
    m_localPage = new QWidget;
    auto* v = snedar::ui::pageColumn(m_localPage, "LocalPage", {16, 12, 16, 8}, -1);
    QLabel* heading =
        label(m_localPage, lines({"Введите путь к папке,", "в которой Вы разместили обновление"}));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setUnderline(true);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);
    v->addWidget(heading);
    v->addSpacing(8);
    v->addWidget(redLabel(m_localPage, u("Напоминаем:")));
    v->addWidget(
        label(m_localPage, lines({"полученное в виде файла обновление перед",
                                  "использованием необходимо распаковать", "в любую папку на диске."})));
    v->addSpacing(6);
    v->addWidget(redLabel(m_localPage, u("Для обновления с CD-ROM:")));
    v->addWidget(label(m_localPage, u("Просто укажите папку UPGRADE на нём.")));
    v->addSpacing(10);
    auto* path = new QHBoxLayout;
    m_path = new QLineEdit(m_localPage);
    m_path->setObjectName("PathEdit");
    m_browseButton = button(m_localPage, "BitBtn6", u("Найти..."));
    path->addWidget(m_path, 1);
    path->addWidget(m_browseButton);
    v->addLayout(path);
    auto* auto_ = new QHBoxLayout;
    m_findAutomaticallyButton = button(m_localPage, "FindAuto", u("Найти автоматически"));
    m_findAutomaticallyButton->setToolTip(
        u("Ищет обновление сначала на съёмных дисках и компакт-дисках, затем на диске "
          "программы; найденную папку надо подтвердить"));
    m_stopSearchButton = button(m_localPage, "Button2", u("Прекратить"));
    m_stopSearchButton->hide();
    auto_->addWidget(m_findAutomaticallyButton);
    auto_->addWidget(m_stopSearchButton);
    auto_->addStretch(1);
    v->addLayout(auto_);
    v->addStretch(1);
    m_localBackButton = button(m_localPage, "BitBtn5", u("Назад"));
    m_localContinueButton = button(m_localPage, "BitBtn4", u("Продолжить"));
    v->addLayout(rightButtonRow({m_localBackButton, m_localContinueButton}));
    connect(m_browseButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn6Click);
    connect(m_findAutomaticallyButton, &QPushButton::clicked, this, &UpdateWindow::FindAutoClick);
    connect(m_stopSearchButton, &QPushButton::clicked, this, &UpdateWindow::Button2Click);
    connect(m_localBackButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn5Click);
    connect(m_localContinueButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn4Click);
    m_stack->addWidget(m_localPage);
}

// The dialog opens at the path already in the field. It returns an empty string when cancelled,
// and then the field keeps its text.
void UpdateWindow::browseForFolder() {
    QString start = m_path->text();
    QString dir = QFileDialog::getExistingDirectory(this, u("Выберите папку с обновлением"), start,
                                                    QFileDialog::ShowDirsOnly);
    if (!dir.isEmpty())
        m_path->setText(dir);
}

void UpdateWindow::findFolderAutomatically() {
    if (m_search.running())
        return;
    // The buttons are swapped and the flag cleared before run(), because searchFinished swaps the
    // buttons back and reads the flag, and may do so before run() returns. A flag left from an
    // earlier search would suppress the closing message.
    m_findAutomaticallyButton->hide();
    m_stopSearchButton->show();
    m_searchTook = false;
    m_search.run(m_searchRoots, "index.db", *this, m_deps.platform.pump);
}

// The Find button returns at once; if it is pressed while the search is still winding down, the
// running() check in findFolderAutomatically ignores it.
void UpdateWindow::stopFolderSearch() {
    m_search.stop();
    m_stopSearchButton->hide();
    m_findAutomaticallyButton->show();
}

void UpdateWindow::backFromLocalPage() {
    m_stopSearchButton->hide();
    // While a search still runs the Find button stays hidden; searchFinished shows it again.
    m_findAutomaticallyButton->setVisible(!m_search.running());
    showPage(m_firstPage);
}

void UpdateWindow::startLocalUpdate() {
    if (m_updating)
        return;
    // A field holding only spaces counts as empty.
    if (m_path->text().trimmed().isEmpty()) {
        m_deps.platform.message(
            cp(u("Не указана папка с обновлением. Впишите путь к ней или нажмите «Найти...» либо "
                 "«Найти автоматически».")));
        m_path->setFocus();
        return;
    }
    m_session->localUpdate = true;
    m_session->localFolder = m_path->text().toStdString();
    // Stored before the update starts, so the folder is remembered even if start() fails.
    lastLocalFolder() = m_path->text();
    // Held for the whole of start(), so a click handled meanwhile returns at the top and cannot
    // begin a second update.
    m_updating = true;
    m_animation->start();
    // The animation is already running when start() is called; only a false result stops it here.
    if (!m_session->start())
        m_animation->stop();
    m_updating = false;
}

void UpdateWindow::folderEntered(const std::string& folder) {
    // Every folder would be too many repaints: the panel follows at the pace of the eye.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // If a folder was shown at 1000 ms, one entered at 1030 is skipped and one at 1040 is shown.
    // Skipped names are dropped, not queued.
    if (now - m_lastFolderShown < 40)
        return;
    m_lastFolderShown = now;
    StatusPanel[0]->setText(QString::fromStdString(folder));
}

void UpdateWindow::fileFound(const std::string& folder, const std::string&) {
    // An index.db whose files are not beside it is not an update (a web
    // server's page, a copy left half-way): the search goes on.
    if (!snedar::update::isCompleteUpdateFolder(folder))
        return;
    const QString found = QString::fromStdString(folder);
    StatusPanel[0]->setText(u("Обновление найдено"));
    // Without a confirm service the first complete folder is taken unasked. A refusal returns
    // without calling stop(), so the search can offer further folders.
    if (m_deps.platform.confirm &&
        !m_deps.platform.confirm->confirm(cp(u("Найдено обновление в папке\r\n%1\r\n\r\nВзять его отсюда?\r\n"
                                               "(«Отмена» — искать дальше)")
                                                 .arg(found)),
                                          cp(u("Найти автоматически")))) {
        StatusPanel[0]->setText(u("Поиск продолжается..."));
        return;
    }
    StatusPanel[1]->clear();
    // Set before stop(), so that searchFinished finds it true and leaves the success text in the
    // panel.
    m_searchTook = true;
    m_search.stop();
    StatusPanel[0]->setText(u("Обновление найдено"));
    // This only fills the field; the update itself waits for startLocalUpdate.
    m_path->setText(found);
    m_stopSearchButton->hide();
}

void UpdateWindow::searchFinished() {
    m_stopSearchButton->hide();
    m_findAutomaticallyButton->show();
    // The last folder searched would stay in the panel as if it were an answer.
    if (!m_searchTook)
        StatusPanel[0]->setText(m_search.stopped() ? u("Поиск остановлен") : u("Обновление не найдено"));
    StatusPanel[1]->setText(u("Поиск окончен"));
}
