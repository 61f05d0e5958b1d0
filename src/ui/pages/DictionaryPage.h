#pragma once

#include <QWidget>
#include <string>
#include <vector>

class ColorMemo;
class FrameAnimation;
class QLineEdit;
class QListWidget;
class QSplitter;
class QToolButton;
class TForm1;
class Wallpaper;

// "Словарь": dictionary words, the titles that hold them, a recipe.
class DictionaryPage : public QWidget {
    Q_OBJECT
public:
    explicit DictionaryPage(TForm1& form, QWidget* parent = nullptr);

    // Start-up, step 9: db/clovar.lst in file order.
    void setWords(const std::vector<std::string>& cp1251Words);

    // A word chosen: the titles that have it as a word.
    void ListBox18Click();
    void ReceptListWord(const std::string& word);
    void ListBox19Click();
    // Type-ahead: selects the first word containing the typed text, without searching.
    void Edit4Change();
    void Splitter20Moved();

    // The title of the selected line of ListBox19 (Windows-1251); empty when none.
    std::string selectedTitle() const;

    Wallpaper* Wallpaper12 = nullptr; // header "Словарь"
    Wallpaper* Wallpaper11 = nullptr; // header "Рецепты"
    Wallpaper* Wallpaper10 = nullptr; // header "Описание"
    QListWidget* ListBox18 = nullptr; // words
    QWidget* Panel20 = nullptr;       // under the words: the type-ahead field
    QLineEdit* Edit4 = nullptr;
    FrameAnimation* Animate3 = nullptr;
    QListWidget* ListBox19 = nullptr; // titles
    ColorMemo* ColorMemo2 = nullptr;
    QSplitter* Splitter20 = nullptr;      // words | titles | recipe
    QToolButton* SpeedButton51 = nullptr; // "Помощь по разделу"
    QToolButton* SpeedButton52 = nullptr; // "Выбрать для печати"
    QToolButton* SpeedButton53 = nullptr; // "Оценить"
    QToolButton* SpeedButton54 = nullptr; // "Комментарий к рецепту"

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    TForm1& m_form;
    std::vector<std::string> m_words;  // as ListBox18 shows them
    std::vector<std::string> m_titles; // as ListBox19 shows them
    bool m_typeAhead = false;
    bool m_busy = false;
    int m_shownWord = -1;
    int m_shownTitle = -1;
};
