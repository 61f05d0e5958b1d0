#pragma once

#include <QColor>
#include <QVector>
#include <QWidget>
#include <string>

#include "ui/ColorMemo.h"

class QLineEdit;
class QListWidget;
class QMenu;
class QPlainTextEdit;
class QToolButton;
class TForm1;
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
class PersonalPage : public QWidget {
    Q_OBJECT
public:
    explicit PersonalPage(TForm1& form, QWidget* parent = nullptr);

    Wallpaper* Wallpaper4 = nullptr; // button strip
    QListWidget* LB = nullptr;       // titles in file order
    PersonalMemo* Memo7 = nullptr;
    QToolButton* SpeedButton10 = nullptr; // "Создать"
    QToolButton* SpeedButton11 = nullptr; // "Изменить"
    QToolButton* SpeedButton12 = nullptr; // "Удалить"
    QToolButton* SpeedButton9 = nullptr;  // "Выбрать для печати" (the print list wires it)
    QToolButton* SpeedButton4 = nullptr;  // help
    QMenu* LBMenu = nullptr;

    // The editor panel: over the window while open, the rest of it disabled.
    QWidget* Panel7 = nullptr;
    Wallpaper* Image12 = nullptr; // heading background
    Wallpaper* Image13 = nullptr; // body background
    QLineEdit* Edit1 = nullptr;
    QPlainTextEdit* Memo8 = nullptr;
    QToolButton* SpeedButton13 = nullptr; // "Создать" (save)
    QToolButton* SpeedButton1 = nullptr;  // "Отменить"
    QToolButton* SpeedButton35 = nullptr; // close

    // The page became active: the list is read anew.
    void loadPersonalList();
    // Shows a personal recipe in Memo7 (target 1) or the print work buffer (target 2).
    void Outrecept(const std::string& cp1251Title, int target);
    // The selected title, when an entry is selected.
    bool selectedTitle(std::string& cp1251Title) const;
    bool newRecord() const { return m_newRecord; }

    void LBClick();
    void SpeedButton9Click();  // new recipe
    void SpeedButton10Click(); // change the selected one
    void SpeedButton11Click(); // delete the selected one
    void SpeedButton13Click(); // save
    void OkrestoreMy();        // close the editor
    void NorestoreMy();        // open the editor

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildEditor();
    void placeEditor();
    void PageControl2Change();

    TForm1& m_form;
    bool m_newRecord = false;
    std::string m_oldTitle; // the entry selected when the editor was opened
};
