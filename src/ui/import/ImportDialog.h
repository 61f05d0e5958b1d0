#pragma once

#include <QDialog>
#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "import/ImportSource.h"
#include "import/ImportStore.h"

class QCheckBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QProgressBar;
class QPushButton;
class QTimer;

namespace snedar::ui {

class PageContext;

// "Импорт…" of the personal recipes: files or an address, read on a worker
// thread while the window goes on, then stored in one write on this thread.
class ImportDialog : public QDialog {
    Q_OBJECT
public:
    explicit ImportDialog(PageContext& context, QWidget* parent = nullptr);
    ~ImportDialog() override;

    void addFiles(const QStringList& paths);
    void startImport();
    void cancelImport();
    bool running() const { return m_worker.joinable(); }
    const import::ImportTally& tally() const { return m_tally; }

    QListWidget* m_files = nullptr;
    QPushButton* m_addFiles = nullptr;
    QPushButton* m_removeFile = nullptr;
    QLineEdit* m_address = nullptr;
    QCheckBox* m_rename = nullptr;
    QProgressBar* m_progress = nullptr;
    QLabel* m_status = nullptr;
    QPushButton* m_cancel = nullptr;
    QPlainTextEdit* m_report = nullptr;
    QPushButton* m_start = nullptr;
    QPushButton* m_close = nullptr;

signals:
    // Recipes were added to the personal recipes.
    void imported(int count);

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    struct Shared;
    void chooseFiles();
    void poll();
    void finish();
    void setRunning(bool running);

    PageContext& m_context;
    std::shared_ptr<Shared> m_shared;
    std::thread m_worker;
    QTimer* m_timer = nullptr;
    import::ImportTally m_tally;
};

} // namespace snedar::ui
