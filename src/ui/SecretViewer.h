#pragma once

#include <QDialog>
#include <QString>
#include <optional>
#include <string>
#include <vector>

class QPlainTextEdit;
class QPushButton;

namespace snedar {
struct Platform;
}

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

namespace snedar::ui {

// A cook's secret drawn at random, as the windows show it: its key, then its
// lines; none when the file has none.
std::optional<QString> randomSecretText(const std::string& appFolder, int bound,
                                        const snedar::Platform& platform);

} // namespace snedar::ui
