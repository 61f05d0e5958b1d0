#include "ui/ProgramSetup.h"

#include <QApplication>
#include <QIcon>

#include "common/AppFolder.h"
#include "common/Cp1251.h"
#include "ui/QtPlatform.h"

namespace snedar::ui {
namespace {

// The application title is not set yet; the box carries it all the same.
class TitledMessages : public MessageSeam {
public:
    void showMessage(const std::string& text, const std::string& caption) override {
        m_qt.showMessage(text, caption.empty() ? cp1251("Снедарь") : caption);
    }

private:
    QtPlatform m_qt;
};

} // namespace

std::optional<std::string> setUpProgram() {
    QGuiApplication::setDesktopFileName(QStringLiteral("snedar"));
    // The theme has the icon once the package is installed.
    const QIcon icon = QIcon::fromTheme(QStringLiteral("snedar"));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    TitledMessages messages;
    return FindAppFolder(messages);
}

} // namespace snedar::ui
