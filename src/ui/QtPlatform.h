#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <string>
#include <vector>

#include "common/Platform.h"

class QScreen;
class QWidget;

namespace snedar::ui {

// The platform seams over Qt. Texts from the core are Windows-1251.
class QtPlatform : public MessageSeam,
                   public ConfirmSeam,
                   public InputSeam,
                   public ShellSeam,
                   public RegistrySeam,
                   public EventPump,
                   public ClockSeam,
                   public RandomSeam {
public:
    QtPlatform();
    void setParentWindow(QWidget* w) { m_parent = w; }
    Platform platform();

    void showMessage(const std::string& text, const std::string& caption) override;
    bool confirm(const std::string& text, const std::string& caption) override;
    std::optional<std::string> inputBox(const std::string& caption, const std::string& prompt,
                                        const std::string& initial) override;
    void openDocument(const std::string& utf8Target) override;
    void setValue(const std::string& key, const std::string& utf8Value) override;
    void processEvents() override;
    std::uint64_t tickMs() override;
    std::uint64_t timeOfDayMs() override;
    void randomize(std::uint64_t seed) override;
    int random(int range) override;

private:
    // A message that the desktop could not open target; why, when known.
    void notOpened(const QString& target, const QString& why);

    QObject m_context; // ends the answers of desktop requests still running
    QWidget* m_parent = nullptr;
    QElapsedTimer m_clock;
    qint64 m_lastPump = -1000;
    std::uint64_t m_state = 0x9E3779B97F4A7C15ull;
};

QString fromCp(const std::string& cp1251);
// Windows-1251 lines as one text, a line break between each two.
QString fromCpLines(const std::vector<std::string>& cp1251Lines);

// Moves the window to the middle of the screen's free area; nothing without a screen.
void centreOnScreen(QWidget* window, const QScreen* screen);

// Qt's own Russian texts for its standard dialogs ("ОК", "Отмена"); false
// when the translation is not installed. Once per run.
bool installQtTranslation();

// Program literals are UTF-8 in the source.
inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

} // namespace snedar::ui
