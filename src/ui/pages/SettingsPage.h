#pragma once

#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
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
    void CheckBox1Click() { followSecretAtStart(); }
    void SpeedButton30Click() { choosePicturesFolder(); }
    // A folder picker whose choice goes to cdpath.
    void choosePicturesFolder();
    // The two lines of "Количество доступных рецептов".
    void setCountLines(const QString& first, const QString& second);

    void followSecretAtStart();

    QCheckBox* m_secretAtStart = nullptr;          // secret at start
    QCheckBox* m_doubleClickOpens = nullptr;       // double-click mode
    QCheckBox* m_leaveTraces = nullptr;            // leave traces
    QCheckBox* m_insertSecrets = nullptr;          // insert secrets
    QLineEdit* cdpath = nullptr;                   // pictures folder, read-only
    QToolButton* m_picturesFolderButton = nullptr; // "..."
    QToolButton* m_helpButton = nullptr;           // help
    QLabel* CountLine1 = nullptr;
    QLabel* CountLine2 = nullptr;
    QLabel* AppFolderLine = nullptr; // where the user's files are

    // The servers of the update (db/savable.inf) and of the ratings exchange
    // (db/server_r.inf), as the two windows read them: each list is edited in
    // a dialog of its own.
    QPushButton* UpdateServersButton = nullptr;
    QPushButton* RatingServersButton = nullptr;
    QLabel* UpdateServerCount = nullptr;
    QLabel* RatingServerCount = nullptr;
    void editUpdateServers();
    void editRatingServers();
    void showServerCounts();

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
    void keepSettingsInStep();

    snedar::ui::PageContext& m_context;
};
