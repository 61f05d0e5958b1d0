#pragma once

#include <QDialog>
#include <string>

#include "exchange/ServerList.h"
#include "ui/pages/ServerDialog.h"

class QListWidget;
class QPushButton;

namespace snedar::ui {
class PageContext;
}

// One of the two server lists of "Настройки": the update servers
// (db/savable.inf) or the ratings servers (db/server_r.inf). Every change is
// written at once, atomically, to the file the window of that kind reads.
class ServerListDialog : public QDialog {
    Q_OBJECT
public:
    ServerListDialog(ServerDialog::Kind kind, snedar::ui::PageContext& context, QWidget* parent = nullptr);

    QListWidget* m_servers = nullptr;
    QPushButton* m_addButton = nullptr;
    QPushButton* m_editButton = nullptr;
    QPushButton* m_removeButton = nullptr;
    QPushButton* m_raiseButton = nullptr; // the first one is the default

    void reload();
    void addServer();
    void editServer();
    void removeServer();
    void raiseServer();

private:
    // Asks for one entry; false when cancelled. index: the entry changed, -1 for a new one.
    bool ask(snedar::RatingServer& entry, int index);
    std::vector<snedar::RatingServer> read() const;
    void save(const std::vector<snedar::RatingServer>& entries);

    ServerDialog::Kind m_kind;
    snedar::ui::PageContext& m_context;
};

namespace snedar::ui {
// "не заданы" or how many servers the list holds, for the settings page.
QString serverCountText(ServerDialog::Kind kind, const std::string& appFolder);
} // namespace snedar::ui
