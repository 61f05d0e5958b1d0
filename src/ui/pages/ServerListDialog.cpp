/*
 * Edits one of the two server lists, with the file as the master copy. Each action reads the
 * entries anew, changes them and passes the whole vector to save, which writes the file and
 * refills the widget from it. Widget rows serve as indexes into the entries, so the widget must
 * show every entry in file order. Update servers are plain strings in their file; here they travel
 * as RatingServer records with only the name set, so both kinds share the same code.
 */
#include "ui/pages/ServerListDialog.h"

#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "app/ServerLists.h"
#include "common/Cp1251.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"

using snedar::ui::u;

namespace {

QString fromCp(const std::string& s) {
    return QString::fromStdString(snedar::toUtf8(s));
}

// For ratings servers the country and comment follow the name, and empty ones are left out: a name
// with country "Россия" and comment "друзья" reads "name — Россия, друзья". With both empty there
// is no dash.
QString lineOf(ServerDialog::Kind kind, const snedar::RatingServer& s) {
    QString line = fromCp(s.name);
    if (kind == ServerDialog::Kind::Update)
        return line;
    QStringList more;
    for (const std::string* f : {&s.country, &s.comment}) {
        if (!f->empty())
            more << fromCp(*f);
    }
    if (!more.isEmpty())
        line += u(" — ") + more.join(u(", "));
    return line;
}

} // namespace

ServerListDialog::ServerListDialog(ServerDialog::Kind kind, snedar::ui::PageContext& context, QWidget* parent)
    : QDialog(parent), m_kind(kind), m_context(context) {
    const bool ratings = kind == ServerDialog::Kind::Ratings;
    setObjectName(ratings ? "RatingServerList" : "UpdateServerList");
    setWindowTitle(ratings ? u("Серверы для обмена рейтингами") : u("Серверы обновления базы"));
    auto* v = new QVBoxLayout(this);
    auto* about = new QLabel(ratings ? u("FTP-серверы, на которых вы с друзьями складываете рейтинги блюд.\n"
                                         "Окно «Обмен рейтингами» предлагает их в этом порядке.")
                                     : u("Веб-серверы, с которых приходят обновления базы рецептов.\n"
                                         "Первый сервер окно обновления берёт по умолчанию."),
                             this);
    about->setTextFormat(Qt::PlainText);
    v->addWidget(about);
    auto* h = new QHBoxLayout;
    m_servers = new QListWidget(this);
    m_servers->setObjectName("Servers");
    m_servers->setMinimumSize(380, 120);
    h->addWidget(m_servers, 1);
    auto* column = new QVBoxLayout;
    m_addButton = new QPushButton(u("Добавить..."), this);
    m_addButton->setObjectName("AddServer");
    m_editButton = new QPushButton(u("Изменить..."), this);
    m_editButton->setObjectName("EditServer");
    m_removeButton = new QPushButton(u("Удалить"), this);
    m_removeButton->setObjectName("RemoveServer");
    m_raiseButton = new QPushButton(u("Выше"), this);
    m_raiseButton->setObjectName("RaiseServer");
    m_raiseButton->setToolTip(u("Поставить выше в списке: первый сервер берётся по умолчанию"));
    for (QPushButton* b : {m_addButton, m_editButton, m_removeButton, m_raiseButton})
        column->addWidget(b);
    column->addStretch(1);
    h->addLayout(column);
    v->addLayout(h, 1);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Close, this);
    buttons->button(QDialogButtonBox::Close)->setText(u("Закрыть"));
    // A Close button has the reject role, so it arrives as rejected. Nothing is lost by that,
    // since each change has already been written.
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    v->addWidget(buttons);

    connect(m_addButton, &QPushButton::clicked, this, &ServerListDialog::addServer);
    connect(m_editButton, &QPushButton::clicked, this, &ServerListDialog::editServer);
    connect(m_removeButton, &QPushButton::clicked, this, &ServerListDialog::removeServer);
    connect(m_raiseButton, &QPushButton::clicked, this, &ServerListDialog::raiseServer);
    connect(m_servers, &QListWidget::itemDoubleClicked, this, &ServerListDialog::editServer);
    // Row 0 can be changed and removed but has nothing above it, so raising needs a row greater
    // than 0.
    connect(m_servers, &QListWidget::currentRowChanged, this, [this](int row) {
        m_editButton->setEnabled(row >= 0);
        m_removeButton->setEnabled(row >= 0);
        m_raiseButton->setEnabled(row > 0);
    });
    reload();
}

std::vector<snedar::RatingServer> ServerListDialog::read() const {
    if (m_kind == ServerDialog::Kind::Ratings)
        return snedar::app::readRatingServers(m_context.appFolder());
    std::vector<snedar::RatingServer> out;
    for (const auto& s : snedar::app::readUpdateServers(m_context.appFolder())) {
        snedar::RatingServer e;
        e.name = s;
        out.push_back(e);
    }
    return out;
}

// The row is noted before clear, which drops it, and then limited to the rows that exist. Removing
// the last of five gives min(4, 3) = 3; the first fill turns -1 into 0; an empty list gives min(0,
// -1) = -1, no row.
void ServerListDialog::reload() {
    const int row = m_servers->currentRow();
    m_servers->clear();
    for (const auto& s : read())
        m_servers->addItem(lineOf(m_kind, s));
    m_servers->setCurrentRow(std::min(std::max(row, 0), m_servers->count() - 1));
    // Set here as well because currentRowChanged comes only when the row changes: a list that is
    // empty from the start stays at -1, sends no signal and would leave the three buttons enabled.
    m_editButton->setEnabled(m_servers->currentRow() >= 0);
    m_removeButton->setEnabled(m_servers->currentRow() >= 0);
    m_raiseButton->setEnabled(m_servers->currentRow() > 0);
}

void ServerListDialog::save(const std::vector<snedar::RatingServer>& entries) {
    bool ok;
    const char* file;
    if (m_kind == ServerDialog::Kind::Ratings) {
        ok = snedar::app::writeRatingServers(m_context.appFolder(), entries).ok;
        file = "db/server_r.inf";
    } else {
        std::vector<std::string> lines;
        for (const auto& e : entries)
            lines.push_back(e.name);
        ok = snedar::app::writeUpdateServers(m_context.appFolder(), lines).ok;
        file = "db/savable.inf";
    }
    if (!ok)
        m_context.platform().message(snedar::cp1251(std::string("Не могу записать файл: ") + file));
    // Done after a failed write too, so the widget goes back to what the file holds and does not
    // display a change that was not kept.
    reload();
}

// Runs the dialog with a check that refuses unsuitable and duplicate servers. entry is overwritten
// only on acceptance, so a cancel leaves the caller's record as it was.
bool ServerListDialog::ask(snedar::RatingServer& entry, int index) {
    const auto others = read();
    const ServerDialog::Kind kind = m_kind;
    ServerDialog d(
        kind, entry,
        [others, index, kind](const snedar::RatingServer& e) -> std::optional<std::string> {
            // The checks work on the tidied name, the form that will be saved, so two spellings
            // that tidy to the same name count as duplicates.
            std::string name;
            if (kind == ServerDialog::Kind::Ratings) {
                const auto s = snedar::app::tidyRatingServer(e);
                if (auto why = snedar::app::refusedRatingServer(s))
                    return why;
                name = s.name;
            } else {
                name = snedar::app::tidyUpdateServer(e.name);
                if (auto why = snedar::app::refusedUpdateServer(name))
                    return why;
            }
            // The entry being edited is skipped, or saving it under an unchanged name would be
            // refused. With index 1 of three, rows 0 and 2 are compared; with -1 no row is
            // skipped.
            for (std::size_t i = 0; i < others.size(); ++i) {
                // A ratings server's name is its folder too: two records would share it.
                if (static_cast<int>(i) != index && others[i].name == name)
                    return snedar::cp1251("Этот сервер уже есть в списке");
            }
            return std::nullopt;
        },
        this);
    if (d.exec() != QDialog::Accepted)
        return false;
    // The dialog returns the entry as typed, and the tidied copy made in the check is gone, so the
    // tidying is repeated here.
    if (kind == ServerDialog::Kind::Ratings) {
        entry = snedar::app::tidyRatingServer(d.entry());
    } else {
        // Emptied first so that only the name is set for an update server.
        entry = {};
        entry.name = snedar::app::tidyUpdateServer(d.entry().name);
    }
    return true;
}

void ServerListDialog::addServer() {
    snedar::RatingServer e;
    if (m_kind == ServerDialog::Kind::Ratings)
        e.user = "anonymous";
    if (!ask(e, -1))
        return;
    // The file is read only after the dialog closes, so the new entry is added to its present
    // contents.
    auto entries = read();
    entries.push_back(e);
    save(entries);
    // save's reload keeps the old row current, so the new server at the end has to be selected
    // here.
    m_servers->setCurrentRow(m_servers->count() - 1);
}

void ServerListDialog::editServer() {
    const int row = m_servers->currentRow();
    auto entries = read();
    // The row comes from the widget and the entries from a fresh read of the file, so the row is
    // tested against what was read, not against the widget's count.
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    // ask writes straight into the element of entries, so after acceptance the vector is ready to
    // save. On cancel nothing is written.
    if (ask(entries[static_cast<std::size_t>(row)], row))
        save(entries);
}

// reload keeps the row number, so the entry after the removed one becomes current: removing row 1
// of three leaves the former row 2 selected.
void ServerListDialog::removeServer() {
    const int row = m_servers->currentRow();
    auto entries = read();
    if (row < 0 || row >= static_cast<int>(entries.size()))
        return;
    entries.erase(entries.begin() + row);
    save(entries);
}

void ServerListDialog::raiseServer() {
    const int row = m_servers->currentRow();
    auto entries = read();
    if (row < 1 || row >= static_cast<int>(entries.size()))
        return;
    // Trades places with the neighbour above; the other entries keep their order. Raising row 2
    // puts it at row 1 and moves the old row 1 down to 2.
    std::swap(entries[static_cast<std::size_t>(row)], entries[static_cast<std::size_t>(row - 1)]);
    save(entries);
    // Moves the selection along with the raised server, so that pressing the button again raises
    // the same one. Otherwise the server that came down would be current.
    m_servers->setCurrentRow(row - 1);
}

namespace snedar::ui {

// Counts by reading the file itself, so it needs no open dialog and reflects what was last
// written.
QString serverCountText(ServerDialog::Kind kind, const std::string& appFolder) {
    const std::size_t n = kind == ServerDialog::Kind::Ratings ? app::readRatingServers(appFolder).size()
                                                              : app::readUpdateServers(appFolder).size();
    if (n == 0)
        return u("не заданы");
    return u("серверов: ") + QString::number(n);
}

} // namespace snedar::ui
