#pragma once

#include <QTextBrowser>
#include <QWidget>

#include "common/Platform.h"

class QToolButton;

namespace snedar::ui {

// The help pages of html/ as a browser reads them: pictures and style sheets
// from the same folder, Windows-1251 pages from older installations too.
class HelpBrowser : public QTextBrowser {
    Q_OBJECT
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int type, const QUrl& name) override;
};

// The program's own help window: the local help pages open here, a link to
// another help page is followed here, and any other link (web, mail) goes to
// the desktop's handler.
class HelpWindow : public QWidget {
    Q_OBJECT
public:
    HelpWindow(QString htmlFolder, ShellSeam* shell, QWidget* parent = nullptr);

    // Shows a page of the help folder by its file name (letter case ignored);
    // a page that is not there says so in the window.
    void showPage(const QString& fileName);
    // The help page shown, as a file path; empty when none.
    QString shownFile() const;
    // Beside owner when the screen has room for both, otherwise over it, and
    // never larger than the screen.
    void placeBeside(const QWidget& owner);

    HelpBrowser* m_browser = nullptr;
    QToolButton* m_backButton = nullptr;
    QToolButton* m_forwardButton = nullptr;
    QToolButton* m_contentsButton = nullptr;

private:
    void follow(const QUrl& url);
    bool isHelpPage(const QUrl& url) const;

    QString m_folder;
    ShellSeam* m_shell;
};

} // namespace snedar::ui
