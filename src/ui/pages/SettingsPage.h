#pragma once

#include <QWidget>
#include <string>
#include <vector>

#include "exchange/ServerList.h"

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;

namespace snedar::ui {
class PageContext;
}

namespace snedar::app {
struct Settings;
}

// "Настройки": the settings of the run. Its check boxes hold three of them.
class SettingsPage : public QWidget {
    Q_OBJECT
public:
    explicit SettingsPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    void showSettings(const snedar::app::Settings& s);
    void CheckBox1Click();
    void SpeedButton30Click() { choosePicturesFolder(); }
    // A folder picker whose choice goes to cdpath.
    void choosePicturesFolder();
    // The two lines of "Количество доступных рецептов".
    void setCountLines(const QString& first, const QString& second);

    QCheckBox* CheckBox1 = nullptr;       // secret at start
    QCheckBox* CheckBox2 = nullptr;       // double-click mode
    QCheckBox* CheckBox3 = nullptr;       // leave traces
    QCheckBox* CheckBox4 = nullptr;       // insert secrets
    QLineEdit* cdpath = nullptr;          // pictures folder, read-only
    QToolButton* SpeedButton30 = nullptr; // "..."
    QToolButton* SpeedButton55 = nullptr; // help
    QLabel* CountLine1 = nullptr;
    QLabel* CountLine2 = nullptr;
    QLabel* AppFolderLine = nullptr; // where the user's files are

    // The servers of the update (db/savable.inf) and of the ratings exchange
    // (db/server_r.inf), as the two windows read them.
    QListWidget* UpdateServers = nullptr;
    QListWidget* RatingServers = nullptr;
    QPushButton* AddUpdateServer = nullptr;
    QPushButton* EditUpdateServer = nullptr;
    QPushButton* RemoveUpdateServer = nullptr;
    QPushButton* AddRatingServer = nullptr;
    QPushButton* EditRatingServer = nullptr;
    QPushButton* RemoveRatingServer = nullptr;
    void reloadServers();
    void addUpdateServer();
    void editUpdateServer();
    void removeUpdateServer();
    void addRatingServer();
    void editRatingServer();
    void removeRatingServer();

protected:
    void showEvent(QShowEvent* event) override;

private:
    QGroupBox* treeGroup();
    QGroupBox* secretGroup();
    QGroupBox* picturesGroup();
    QGroupBox* moreGroup();
    QGroupBox* countGroup();
    QGroupBox* folderGroup();
    QGroupBox* serversGroup();
    // Asks for one server; false when cancelled. index: the one changed, -1 for a new one.
    bool askUpdateServer(std::string& address, int index);
    bool askRatingServer(snedar::RatingServer& server, int index);
    void saveUpdateServers(const std::vector<std::string>& servers);
    void saveRatingServers(const std::vector<snedar::RatingServer>& servers);
    void keepSettingsInStep();

    snedar::ui::PageContext& m_context;
};
