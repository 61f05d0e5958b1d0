#include "ui/ProgramSetup.h"

#include <QApplication>
#include <QFile>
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
    // The program's own pictures (its resources), else the installed theme's.
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        const QString file = QStringLiteral(":/icon/%1x%1/apps/snedar.png").arg(size);
        if (QFile::exists(file))
            icon.addFile(file, QSize(size, size));
    }
    if (icon.isNull())
        icon = QIcon::fromTheme(QStringLiteral("snedar"));
    if (!icon.isNull())
        QApplication::setWindowIcon(icon);
    TitledMessages messages;
    return FindAppFolder(messages);
}

} // namespace snedar::ui
