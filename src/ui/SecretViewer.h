#pragma once

#include <QDialog>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

// "Секрет кулинара": the cook's secrets that a link of a recipe text names,
// shown modally for one use.
class SecretViewer : public QDialog {
    Q_OBJECT
public:
    explicit SecretViewer(QWidget* parent = nullptr);

    // The viewer's text, Windows-1251 lines.
    void setLines(const std::vector<std::string>& cp1251Lines);

    QPlainTextEdit* m_secretText = nullptr;
    QPushButton* m_okButton = nullptr; // "Ок"
};
