#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

// "Секрет кулинара": the cook's secrets that a link of a recipe text names,
// shown modally for one use.
class TViewSek : public QDialog {
    Q_OBJECT
public:
    explicit TViewSek(QWidget* parent = nullptr);

    // The viewer's text, Windows-1251 lines.
    void setLines(const std::vector<std::string>& cp1251Lines);

    QPlainTextEdit* Memo1 = nullptr;
    QPushButton* BitBtn1 = nullptr; // "Ок"
};
