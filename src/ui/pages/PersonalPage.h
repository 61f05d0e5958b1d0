#pragma once

#include <QColor>
#include <QVector>
#include <string>

#include "ui/ColorMemo.h"
#include "ui/pages/RecipePage.h"

class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class Wallpaper;

// The view of a personal recipe: the spans of the recipe views without their
// links, and the measure words, numbers and times picked out in colour.
class PersonalMemo : public ColorMemo {
    Q_OBJECT
public:
    explicit PersonalMemo(QWidget* parent = nullptr);

    struct Hit {
        int start;
        int length;
        QColor colour;
    };
    // The keyword colouring of one line: digits and "%", measure words and
    // times. A keyword starts a word and, unless it ends with "." or a blank,
    // ends one; the longest keyword at a place wins; letter case is ignored.
    static QVector<Hit> keywordHits(const QString& line);
    // The colour drawn at a character of the text (the text's own colour when none).
    QColor colourAt(int position) const;
};

// "Личные записи": the user's own recipes.
class PersonalPage : public RecipePage {
    Q_OBJECT
public:
    explicit PersonalPage(snedar::ui::PageContext& context, QWidget* parent = nullptr);

    Wallpaper* m_buttonStrip = nullptr; // button strip
    QListWidget* m_titleList = nullptr; // titles in file order
    PersonalMemo* m_recipe = nullptr;
    QToolButton* m_newButton = nullptr;    // "Создать"
    QToolButton* m_changeButton = nullptr; // "Изменить"
    QToolButton* m_deleteButton = nullptr; // "Удалить"
    QToolButton* m_printButton = nullptr;  // "Выбрать для печати" (the print list wires it)
    QToolButton* m_helpButton = nullptr;   // help
    QToolButton* m_importButton = nullptr; // "Импорт…"
    QMenu* m_titlesMenu = nullptr;

    // The editor panel: over the window while open, the rest of it disabled.
    QWidget* m_editor = nullptr;
    Wallpaper* m_editorHeading = nullptr; // heading background
    Wallpaper* m_editorBody = nullptr;    // body background
    QLineEdit* m_titleEdit = nullptr;
    QPlainTextEdit* m_textEdit = nullptr;
    QToolButton* m_saveButton = nullptr;   // "Создать" (save)
    QToolButton* m_cancelButton = nullptr; // "Отменить"
    QToolButton* m_closeButton = nullptr;  // close

    // The page became active: the list is read anew.
    void loadPersonalList();
    enum class Target { Page, PrintBuffer };
    // Shows a personal recipe in m_recipe or the print work buffer.
    void Outrecept(const std::string& cp1251Title, Target target);
    // The selected title, when an entry is selected.
    bool selectedTitle(std::string& cp1251Title) const;
    bool newRecord() const { return m_newRecord; }

    void LBClick() { showSelected(); }
    void SpeedButton9Click() { newRecipe(); }
    void SpeedButton10Click() { changeSelected(); }
    void SpeedButton11Click() { deleteSelected(); }
    void SpeedButton13Click() { saveEdit(); }
    void OkrestoreMy() { closeEditor(); }
    void NorestoreMy() { openEditor(); }

    void showSelected();
    void newRecipe();
    void changeSelected();
    void deleteSelected();
    void saveEdit();
    void openEditor();
    void closeEditor();
    // "Выбрать для печати" (m_printButton): the selected title.
    void printSelected();
    // "Импорт…": the import dialog; the list is read anew after an import.
    void openImport();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEditor();
    void placeEditor();

    bool m_newRecord = false;
    std::string m_oldTitle; // the entry selected when the editor was opened
};
