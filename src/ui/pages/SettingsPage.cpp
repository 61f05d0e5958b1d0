#include "ui/pages/SettingsPage.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/ServerLists.h"
#include "app/Settings.h"
#include "common/Cp1251.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/ServerDialog.h"

using snedar::ui::u;

namespace {

QLabel* note(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QGroupBox* group(QWidget* parent, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}

// Group titles are bold; what they hold is not.
void plainFont(QWidget* w) {
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

} // namespace

SettingsPage::SettingsPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("SettingsPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(3);
    for (QGroupBox* g : {treeGroup(), secretGroup(), picturesGroup(), moreGroup(), countGroup(),
                         folderGroup(), serversGroup()}) {
        g->layout()->setContentsMargins(8, 2, 8, 4);
        g->layout()->setSpacing(2);
        for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            plainFont(w);
        v->addWidget(g);
    }
    v->addStretch(1);
    keepSettingsInStep();
}

QGroupBox* SettingsPage::treeGroup() {
    auto* g = group(this, u("Отображение рецептов"));
    auto* l = new QVBoxLayout(g);
    auto* n = note(g, u("Регулирует отображение рецептов в дереве. Если флажок не\n"
                        "активен, то при нажатии на рецепт он будет найден сразу.\n"
                        "Если флажет кативен то для нахождения рецепта необходимо \n"
                        "произвести на нем двойной клик."));
    CheckBox2 = new QCheckBox(u("Двойной клик"), g);
    CheckBox2->setObjectName("CheckBox2");
    l->addWidget(n);
    l->addWidget(CheckBox2);
    return g;
}

QGroupBox* SettingsPage::secretGroup() {
    auto* g = group(this, u("Показывать \"Секреты кулинара\" при запуске программы"));
    auto* l = new QHBoxLayout(g);
    CheckBox1 = new QCheckBox(u("Показывать"), g);
    CheckBox1->setObjectName("CheckBox1");
    SpeedButton55 = snedar::ui::makeSpeedButton(g, "SpeedButton55", u("?"), u("Помощь по разделу"));
    l->addWidget(CheckBox1);
    l->addStretch(1);
    l->addWidget(SpeedButton55);
    return g;
}

QGroupBox* SettingsPage::picturesGroup() {
    auto* g = group(this, u("Путь к графическим файлам"));
    auto* l = new QVBoxLayout(g);
    auto* row = new QHBoxLayout;
    cdpath = new QLineEdit(g);
    cdpath->setObjectName("cdpath");
    cdpath->setReadOnly(true);
    SpeedButton30 = new QToolButton(g);
    SpeedButton30->setObjectName("SpeedButton30");
    SpeedButton30->setText(u("..."));
    SpeedButton30->setCursor(Qt::PointingHandCursor);
    row->addWidget(cdpath, 1);
    row->addWidget(SpeedButton30);
    l->addLayout(row);
    l->addWidget(note(g, u("Этот режим используется только при установке с CD-ROM\n"
                           "Просто укажите пусть к папке IMAGES, на Вашем CD диске")));
    auto* n = note(g, u("Посмотреть рецепты с изображениями пожно выбрав соответствующий "
                        "режим в закладке \"Поиск\""));
    n->setWordWrap(true);
    l->addWidget(n);
    return g;
}

QGroupBox* SettingsPage::moreGroup() {
    auto* g = group(this, u("Дополнительные возможности"));
    auto* l = new QVBoxLayout(g);
    CheckBox3 = new QCheckBox(u("Оставлять следы"), g);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox4 = new QCheckBox(u("Вставлять \"Секреты кулинара\" в рецепты"), g);
    CheckBox4->setObjectName("CheckBox4");
    CheckBox4->setChecked(true);
    l->addWidget(CheckBox3);
    l->addWidget(CheckBox4);
    return g;
}

QGroupBox* SettingsPage::countGroup() {
    auto* g = group(this, u("Количество доступных рецептов"));
    auto* l = new QVBoxLayout(g);
    CountLine1 = note(g, {});
    CountLine1->setObjectName("CountLine1");
    CountLine2 = note(g, {});
    CountLine2->setObjectName("CountLine2");
    l->addWidget(CountLine1);
    l->addWidget(CountLine2);
    return g;
}

// An installed copy keeps the user's files in a folder of their own: say where.
QGroupBox* SettingsPage::folderGroup() {
    auto* g = group(this, u("Папка программы"));
    auto* l = new QVBoxLayout(g);
    AppFolderLine = note(g, {}); // known once the start has found it: see showEvent
    AppFolderLine->setObjectName("AppFolderLine");
    AppFolderLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A long path is cut at the page's edge rather than widening the window.
    AppFolderLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    AppFolderLine->setToolTip(u("Здесь хранятся ваши рецепты, оценки, комментарии и обновления базы данных"));
    l->addWidget(AppFolderLine);
    return g;
}

void SettingsPage::showEvent(QShowEvent* event) {
    AppFolderLine->setText(QString::fromStdString(m_context.appFolder()));
    reloadServers();
    QWidget::showEvent(event);
}

// The check boxes are the settings: keep the run's copy in step, and snedar.ini
// too, so a crash or a logout loses no change. Showing the settings read at
// start changes nothing and writes nothing.
void SettingsPage::keepSettingsInStep() {
    snedar::app::Settings& s = m_context.settings();
    auto set = [this](auto& field, auto value) {
        if (field == value)
            return;
        field = value;
        snedar::app::writeSettingsFile(m_context.appFolder(), m_context.settings());
    };
    connect(CheckBox1, &QCheckBox::clicked, this, [this, &s] {
        const bool before = s.secretAtStart;
        CheckBox1Click();
        if (s.secretAtStart != before)
            snedar::app::writeSettingsFile(m_context.appFolder(), s);
    });
    connect(SpeedButton30, &QToolButton::clicked, this, [this] { SpeedButton30Click(); });
    connect(CheckBox2, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.doubleClick, on); });
    connect(CheckBox3, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.leaveTraces, on); });
    connect(CheckBox4, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.insertSecrets, on); });
    connect(cdpath, &QLineEdit::textChanged, this,
            [set, &s](const QString& t) { set(s.picturesFolder, t.toStdString()); });
}

void SettingsPage::showSettings(const snedar::app::Settings& s) {
    CheckBox1->setChecked(s.secretAtStart);
    CheckBox2->setChecked(s.doubleClick);
    CheckBox3->setChecked(s.leaveTraces);
    CheckBox4->setChecked(s.insertSecrets);
    cdpath->setText(QString::fromStdString(s.picturesFolder));
}

void SettingsPage::CheckBox1Click() {
    m_context.settings().secretAtStart = CheckBox1->isChecked();
}

void SettingsPage::choosePicturesFolder() {
    const QString folder = QFileDialog::getExistingDirectory(
        &m_context.mainWindow(), u("Путь к графическим файлам"), cdpath->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    // snedar.ini keeps the folder in Windows-1251.
    const auto converted = snedar::fromUtf8(folder.toStdString());
    if (!converted.ok()) {
        m_context.platform().message(snedar::unencodableMessage(converted));
        return;
    }
    cdpath->setText(folder);
}

void SettingsPage::setCountLines(const QString& first, const QString& second) {
    CountLine1->setText(first);
    CountLine2->setText(second);
}

// ---- servers

namespace {

QString fromCp(const std::string& s) {
    return QString::fromStdString(snedar::toUtf8(s));
}

QString ratingLine(const snedar::RatingServer& s) {
    QString line = fromCp(s.name);
    QStringList more;
    for (const std::string* f : {&s.country, &s.comment})
        if (!f->empty())
            more << fromCp(*f);
    if (!more.isEmpty())
        line += u(" — ") + more.join(u(", "));
    return line;
}

} // namespace

QGroupBox* SettingsPage::serversGroup() {
    auto* g = group(this, u("Серверы обновления и обмена рейтингами"));
    auto* l = new QHBoxLayout(g);
    auto column = [&](const char* title, const char* listName, QListWidget*& list, const char* names[3],
                      QPushButton* buttons[3]) {
        auto* c = new QVBoxLayout;
        c->addWidget(note(g, u(title)));
        list = new QListWidget(g);
        list->setObjectName(listName);
        list->setFixedHeight(58);
        c->addWidget(list);
        auto* row = new QHBoxLayout;
        const char* texts[3] = {"Добавить...", "Изменить...", "Удалить"};
        for (int i = 0; i < 3; ++i) {
            buttons[i] = new QPushButton(u(texts[i]), g);
            buttons[i]->setObjectName(names[i]);
            row->addWidget(buttons[i]);
        }
        row->addStretch(1);
        c->addLayout(row);
        l->addLayout(c, 1);
        QPushButton* edit = buttons[1];
        QPushButton* remove = buttons[2];
        connect(list, &QListWidget::currentRowChanged, this, [edit, remove](int row) {
            edit->setEnabled(row >= 0);
            remove->setEnabled(row >= 0);
        });
        connect(list, &QListWidget::itemDoubleClicked, buttons[1], &QPushButton::click);
    };
    static const char* updateNames[3] = {"AddUpdateServer", "EditUpdateServer", "RemoveUpdateServer"};
    static const char* ratingNames[3] = {"AddRatingServer", "EditRatingServer", "RemoveRatingServer"};
    QPushButton* ub[3];
    QPushButton* rb[3];
    column("Обновление базы рецептов (веб-серверы):", "UpdateServers", UpdateServers, updateNames, ub);
    column("Обмен рейтингами (FTP-серверы):", "RatingServers", RatingServers, ratingNames, rb);
    AddUpdateServer = ub[0];
    EditUpdateServer = ub[1];
    RemoveUpdateServer = ub[2];
    AddRatingServer = rb[0];
    EditRatingServer = rb[1];
    RemoveRatingServer = rb[2];
    connect(AddUpdateServer, &QPushButton::clicked, this, &SettingsPage::addUpdateServer);
    connect(EditUpdateServer, &QPushButton::clicked, this, &SettingsPage::editUpdateServer);
    connect(RemoveUpdateServer, &QPushButton::clicked, this, &SettingsPage::removeUpdateServer);
    connect(AddRatingServer, &QPushButton::clicked, this, &SettingsPage::addRatingServer);
    connect(EditRatingServer, &QPushButton::clicked, this, &SettingsPage::editRatingServer);
    connect(RemoveRatingServer, &QPushButton::clicked, this, &SettingsPage::removeRatingServer);
    return g;
}

void SettingsPage::reloadServers() {
    const int u0 = UpdateServers->currentRow();
    const int r0 = RatingServers->currentRow();
    UpdateServers->clear();
    for (const auto& s : snedar::app::readUpdateServers(m_context.appFolder()))
        UpdateServers->addItem(fromCp(s));
    RatingServers->clear();
    for (const auto& s : snedar::app::readRatingServers(m_context.appFolder()))
        RatingServers->addItem(ratingLine(s));
    UpdateServers->setCurrentRow(std::min(u0, UpdateServers->count() - 1));
    RatingServers->setCurrentRow(std::min(r0, RatingServers->count() - 1));
    for (QPushButton* b : {EditUpdateServer, RemoveUpdateServer})
        b->setEnabled(UpdateServers->currentRow() >= 0);
    for (QPushButton* b : {EditRatingServer, RemoveRatingServer})
        b->setEnabled(RatingServers->currentRow() >= 0);
}

bool SettingsPage::askUpdateServer(std::string& address, int index) {
    const auto others = snedar::app::readUpdateServers(m_context.appFolder());
    snedar::RatingServer entry;
    entry.name = address;
    ServerDialog d(
        ServerDialog::Kind::Update, entry,
        [others, index](const snedar::RatingServer& e) -> std::optional<std::string> {
            const std::string a = snedar::app::tidyUpdateServer(e.name);
            if (auto why = snedar::app::refusedUpdateServer(a))
                return why;
            for (std::size_t i = 0; i < others.size(); ++i) {
                if (static_cast<int>(i) != index && others[i] == a)
                    return snedar::cp1251("Этот сервер уже есть в списке");
            }
            return std::nullopt;
        },
        &m_context.mainWindow());
    if (d.exec() != QDialog::Accepted)
        return false;
    address = snedar::app::tidyUpdateServer(d.entry().name);
    return true;
}

bool SettingsPage::askRatingServer(snedar::RatingServer& server, int index) {
    const auto others = snedar::app::readRatingServers(m_context.appFolder());
    ServerDialog d(
        ServerDialog::Kind::Ratings, server,
        [others, index](const snedar::RatingServer& e) -> std::optional<std::string> {
            const auto s = snedar::app::tidyRatingServer(e);
            if (auto why = snedar::app::refusedRatingServer(s))
                return why;
            for (std::size_t i = 0; i < others.size(); ++i) {
                // The name is the server's folder too: two records would share it.
                if (static_cast<int>(i) != index && others[i].name == s.name)
                    return snedar::cp1251("Сервер с таким именем уже есть в списке");
            }
            return std::nullopt;
        },
        &m_context.mainWindow());
    if (d.exec() != QDialog::Accepted)
        return false;
    server = snedar::app::tidyRatingServer(d.entry());
    return true;
}

void SettingsPage::saveUpdateServers(const std::vector<std::string>& servers) {
    if (!snedar::app::writeUpdateServers(m_context.appFolder(), servers).ok)
        m_context.platform().message(snedar::cp1251("Немогу записать файл: db/savable.inf"));
    reloadServers();
}

void SettingsPage::saveRatingServers(const std::vector<snedar::RatingServer>& servers) {
    if (!snedar::app::writeRatingServers(m_context.appFolder(), servers).ok)
        m_context.platform().message(snedar::cp1251("Немогу записать файл: db/server_r.inf"));
    reloadServers();
}

void SettingsPage::addUpdateServer() {
    std::string address;
    if (!askUpdateServer(address, -1))
        return;
    auto servers = snedar::app::readUpdateServers(m_context.appFolder());
    servers.push_back(address);
    saveUpdateServers(servers);
    UpdateServers->setCurrentRow(UpdateServers->count() - 1);
}

void SettingsPage::editUpdateServer() {
    const int row = UpdateServers->currentRow();
    auto servers = snedar::app::readUpdateServers(m_context.appFolder());
    if (row < 0 || row >= static_cast<int>(servers.size()))
        return;
    if (!askUpdateServer(servers[static_cast<std::size_t>(row)], row))
        return;
    saveUpdateServers(servers);
}

void SettingsPage::removeUpdateServer() {
    const int row = UpdateServers->currentRow();
    auto servers = snedar::app::readUpdateServers(m_context.appFolder());
    if (row < 0 || row >= static_cast<int>(servers.size()))
        return;
    servers.erase(servers.begin() + row);
    saveUpdateServers(servers);
}

void SettingsPage::addRatingServer() {
    snedar::RatingServer s;
    s.user = "anonymous";
    if (!askRatingServer(s, -1))
        return;
    auto servers = snedar::app::readRatingServers(m_context.appFolder());
    servers.push_back(s);
    saveRatingServers(servers);
    RatingServers->setCurrentRow(RatingServers->count() - 1);
}

void SettingsPage::editRatingServer() {
    const int row = RatingServers->currentRow();
    auto servers = snedar::app::readRatingServers(m_context.appFolder());
    if (row < 0 || row >= static_cast<int>(servers.size()))
        return;
    if (!askRatingServer(servers[static_cast<std::size_t>(row)], row))
        return;
    saveRatingServers(servers);
}

void SettingsPage::removeRatingServer() {
    const int row = RatingServers->currentRow();
    auto servers = snedar::app::readRatingServers(m_context.appFolder());
    if (row < 0 || row >= static_cast<int>(servers.size()))
        return;
    servers.erase(servers.begin() + row);
    saveRatingServers(servers);
}
