#pragma once

#include <QFrame>
#include <QObject>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "common/Platform.h"
#include "printing/PrintList.h"
#include "recipes/RecipeComposer.h"
#include "recipes/VolumeTable.h"
#include "ui/print/PrintDevice.h"

class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QToolButton;
class QWidget;

namespace snedar::ui {

// What the print page works with besides its own controls.
struct PrintListServices {
    // UTF-8; asked each time, as start-up sets it after the pages exist.
    std::function<std::string()> appFolder;
    VolumeTable* volumes = nullptr;
    std::function<bool()> insertSecrets;
    Platform platform;
    // What showing a recipe does besides filling the print buffer, after each
    // fetch and once the whole list is composed.
    std::function<void(const ComposedRecipe&)> onFetched;
    std::function<void()> afterCompose;
    // Shows a title (Windows-1251) in the page's own recipe view.
    std::function<void(const std::string&)> showEntry;
    std::function<void()> openHelp;
    // The printer for one print; the system's by default.
    std::function<std::unique_ptr<PrintDevice>()> printer;
    QWidget* window = nullptr; // parent of the dialogs
};

// The save panel, hidden until asked for.
class PrintSavePanel : public QFrame {
    Q_OBJECT
public:
    explicit PrintSavePanel(QWidget* parent = nullptr);

    QLabel* m_heading = nullptr;
    QLabel* m_prompt = nullptr;
    QLineEdit* m_fileName = nullptr;
    QPushButton* m_browseButton = nullptr; // "..."
    QPushButton* m_saveButton = nullptr;   // "Сохранить"
    QPushButton* m_cancelButton = nullptr; // "Отмена"
};

// The print list and its commands, bound to the print page's controls.
class PrintListController : public QObject {
    Q_OBJECT
public:
    PrintListController(PrintListServices services, QListWidget* printList, PrintSavePanel* panel,
                        QObject* parent = nullptr);

    // "Выбрать для печати": a title (Windows-1251) not yet in the list is appended.
    bool addTitle(const std::string& title);
    // The chosen row of a source list; nothing when no row is chosen.
    void addChosen(const QListWidget* source);
    // The tree's handler: any node, a section too, but not an empty text.
    void addTreeNode(const QString& text);

    void removeSelected(); // m_removeButton
    void clearList();      // m_clearButton
    void openSavePanel();  // m_toFileButton
    void chooseFile();     // "..."
    void help();           // m_helpButton
    // 1: compose and print through the preview; 2: compose and save to the named file.
    bool OutPrint(int mode);

    const PrintList& list() const { return m_list; }
    // Where the next prints go instead of the system's printer.
    void setPrinter(std::function<std::unique_ptr<PrintDevice>()> printer) {
        m_services.printer = std::move(printer);
    }
    const std::vector<std::string>& MemoPrint() const { return m_composed; }

private:
    std::string appFolder() const { return m_services.appFolder ? m_services.appFolder() : std::string(); }
    void showChosenEntry();
    void refill();

    PrintListServices m_services;
    QListWidget* m_view;
    PrintSavePanel* m_panel;
    PrintList m_list;
    std::vector<std::string> m_composed;
};

} // namespace snedar::ui
