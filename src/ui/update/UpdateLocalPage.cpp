// The local folder page: a folder typed, chosen or found by the automatic search.
#include "ui/update/TConnectf.h"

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

void TConnectf::buildLocalPage() {
    LocalPage = new QWidget;
    auto* v = snedar::ui::pageColumn(LocalPage, "LocalPage", {16, 12, 16, 8}, -1);
    QLabel* heading =
        label(LocalPage, lines({"Введите путь к папке,", "в которой Вы разместили обновление"}));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setUnderline(true);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);
    v->addWidget(heading);
    v->addSpacing(8);
    v->addWidget(redLabel(LocalPage, u("Напоминаем:")));
    v->addWidget(
        label(LocalPage, lines({"полученное в виде файла обновление перед",
                                "использованием необходимо распаковать", "в любую папку на диске."})));
    v->addSpacing(6);
    v->addWidget(redLabel(LocalPage, u("Для обновления с CD-ROM:")));
    v->addWidget(label(LocalPage, u("Просто укажите папку UPGRADE на нём.")));
    v->addSpacing(10);
    auto* path = new QHBoxLayout;
    PathEdit = new QLineEdit(LocalPage);
    PathEdit->setObjectName("PathEdit");
    BitBtn6 = button(LocalPage, "BitBtn6", u("Найти..."));
    path->addWidget(PathEdit, 1);
    path->addWidget(BitBtn6);
    v->addLayout(path);
    auto* auto_ = new QHBoxLayout;
    FindAuto = button(LocalPage, "FindAuto", u("Найти автоматически"));
    FindAuto->setToolTip(u("Ищет обновление сначала на съёмных дисках и компакт-дисках, затем на диске "
                           "программы; найденную папку надо подтвердить"));
    Button2 = button(LocalPage, "Button2", u("Прекратить"));
    Button2->hide();
    auto_->addWidget(FindAuto);
    auto_->addWidget(Button2);
    auto_->addStretch(1);
    v->addLayout(auto_);
    v->addStretch(1);
    BitBtn5 = button(LocalPage, "BitBtn5", u("Назад"));
    BitBtn4 = button(LocalPage, "BitBtn4", u("Продолжить"));
    v->addLayout(rightButtonRow({BitBtn5, BitBtn4}));
    connect(BitBtn6, &QPushButton::clicked, this, &TConnectf::BitBtn6Click);
    connect(FindAuto, &QPushButton::clicked, this, &TConnectf::FindAutoClick);
    connect(Button2, &QPushButton::clicked, this, &TConnectf::Button2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TConnectf::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TConnectf::BitBtn4Click);
    m_stack->addWidget(LocalPage);
}

void TConnectf::BitBtn6Click() {
    QString start = PathEdit->text();
    QString dir = QFileDialog::getExistingDirectory(this, u("Выберите папку с обновлением"), start,
                                                    QFileDialog::ShowDirsOnly);
    if (!dir.isEmpty())
        PathEdit->setText(dir);
}

void TConnectf::FindAutoClick() {
    if (m_search.running())
        return;
    FindAuto->hide();
    Button2->show();
    m_searchTook = false;
    m_search.run(m_searchRoots, "index.db", *this, m_deps.platform.pump);
}

void TConnectf::Button2Click() {
    m_search.stop();
    Button2->hide();
    FindAuto->show();
}

void TConnectf::BitBtn5Click() {
    Button2->hide();
    FindAuto->setVisible(!m_search.running());
    showPage(FirstPage);
}

void TConnectf::BitBtn4Click() {
    if (m_updating)
        return;
    if (PathEdit->text().trimmed().isEmpty()) {
        m_deps.platform.message(
            cp(u("Не указана папка с обновлением. Впишите путь к ней или нажмите «Найти...» либо "
                 "«Найти автоматически».")));
        PathEdit->setFocus();
        return;
    }
    m_session->localUpdate = true;
    m_session->localFolder = PathEdit->text().toStdString();
    lastLocalFolder() = PathEdit->text();
    m_updating = true;
    Animate1->start();
    if (!m_session->start())
        Animate1->stop();
    m_updating = false;
}

void TConnectf::folderEntered(const std::string& folder) {
    // Every folder would be too many repaints: the panel follows at the pace of the eye.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (now - m_lastFolderShown < 40)
        return;
    m_lastFolderShown = now;
    StatusPanel[0]->setText(QString::fromStdString(folder));
}

void TConnectf::fileFound(const std::string& folder, const std::string&) {
    // An index.db whose files are not beside it is not an update (a web
    // server's page, a copy left half-way): the search goes on.
    if (!snedar::update::isCompleteUpdateFolder(folder))
        return;
    const QString found = QString::fromStdString(folder);
    StatusPanel[0]->setText(u("Обновление найдено"));
    if (m_deps.platform.confirm &&
        !m_deps.platform.confirm->confirm(cp(u("Найдено обновление в папке\r\n%1\r\n\r\nВзять его отсюда?\r\n"
                                               "(«Отмена» — искать дальше)")
                                                 .arg(found)),
                                          cp(u("Найти автоматически")))) {
        StatusPanel[0]->setText(u("Поиск продолжается..."));
        return;
    }
    StatusPanel[1]->clear();
    m_searchTook = true;
    m_search.stop();
    StatusPanel[0]->setText(u("Обновление найдено"));
    PathEdit->setText(found);
    Button2->hide();
}

void TConnectf::searchFinished() {
    Button2->hide();
    FindAuto->show();
    // The last folder searched would stay in the panel as if it were an answer.
    if (!m_searchTook)
        StatusPanel[0]->setText(m_search.stopped() ? u("Поиск остановлен") : u("Обновление не найдено"));
    StatusPanel[1]->setText(u("Поиск окончен"));
}
