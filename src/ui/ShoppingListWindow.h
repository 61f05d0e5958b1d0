#pragma once

#include <QDialog>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "common/Platform.h"
#include "cooking/ShoppingList.h"
#include "ui/print/PrintDevice.h"

class QLabel;
class QListWidget;
class QPushButton;

namespace snedar::ui {

// "Список покупок": the list of what the print list's recipes need, a check
// box a line for what is already at home. What is checked is left out of the
// print, the saved file and the copy.
class ShoppingListWindow : public QDialog {
    Q_OBJECT
public:
    struct Services {
        Platform platform;
        // The printer for one print; the system's by default.
        std::function<std::unique_ptr<PrintDevice>()> printer;
        // Asks where to save; an empty answer saves nothing. A file dialog by default.
        std::function<QString(QWidget*)> askFileName;
    };

    ShoppingListWindow(const ShoppingList& list, Services services, QWidget* parent = nullptr);

    // The lines still to buy, Windows-1251, as they print, save and copy.
    std::vector<std::string> linesToBuy() const;

    void printList();
    bool saveList();
    void copyList();

    QLabel* m_hint = nullptr;
    QListWidget* m_lines = nullptr;
    QLabel* m_count = nullptr; // "Купить: 3 из 4"
    QPushButton* m_printButton = nullptr;
    QPushButton* m_saveButton = nullptr;
    QPushButton* m_copyButton = nullptr;
    QPushButton* m_closeButton = nullptr;

private:
    void updateCount();

    Services m_services;
};

} // namespace snedar::ui
