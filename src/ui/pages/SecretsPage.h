#pragma once

#include <QWidget>
#include <string>
#include <vector>

class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPlainTextEdit;
class QSplitter;

namespace snedar::ui {
class PageContext;
}

// "Секреты": the cook's secrets.
class SecretsPage : public QWidget {
    Q_OBJECT
public:
    explicit SecretsPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    // A change of the main page: the title list is emptied, and filled from
    // db/secret.db when this page is the one shown.
    void reloadTitles(bool shown);
    // A click on an entry of either list: the text of the secrets of that title.
    void showSecret(QListWidgetItem* item);
    // The filter: every title containing the filter text, ignoring case.
    void Edit8Change() { filterTitles(); }
    void Splitter1Moved() { fitFilter(); }

    void filterTitles();
    void fitFilter();

    QListWidget* m_allTitles = nullptr; // every title; filled on page entry
    QLineEdit* m_filter = nullptr;      // filter
    QListWidget* m_titleList = nullptr; // filtered titles
    QPlainTextEdit* m_text = nullptr;   // the text of the chosen secret
    QSplitter* m_columns = nullptr;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    snedar::ui::PageContext& m_context;
    QWidget* m_column = nullptr;
    std::vector<std::string> m_titles;   // Windows-1251, as m_allTitles shows them
    std::vector<std::string> m_filtered; // the same for m_titleList
};
