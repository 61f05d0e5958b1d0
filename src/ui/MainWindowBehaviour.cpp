// How the main window reacts to page switches, help buttons, links and resizing.
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QLabel>
#include <QRegularExpression>
#include <QTabWidget>
#include <QToolButton>

#include "common/FileLookup.h"
#include "common/TextFile.h"
#include "reference/IntegerText.h"
#include "ui/HelpWindow.h"
#include "ui/QtPlatform.h"
#include "ui/pages/AboutCopyrightPage.h"
#include "ui/pages/AdditivesPage.h"
#include "ui/pages/CatalogPage.h"
#include "ui/pages/DictionaryPage.h"
#include "ui/pages/FullSearchPage.h"
#include "ui/pages/IngredientPage.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/PersonalPage.h"
#include "ui/pages/PrintPage.h"
#include "ui/pages/QuickPage.h"
#include "ui/pages/RandomPage.h"
#include "ui/pages/RatedPage.h"
#include "ui/pages/RatingsPage.h"
#include "ui/pages/SecretsPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/UpdatePage.h"
#include "ui/pages/WeightsPage.h"

using snedar::ui::u;

namespace {

// The text of a link as something the desktop may open: web and mail addresses
// only, since the about texts arrive with updates; anything else opens nothing.
QString openableLink(const QString& link) {
    const QString t = link.trimmed();
    static const QRegularExpression web(QStringLiteral("^(https?|ftp)://\\S+$"),
                                        QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mailto(QStringLiteral("^mailto:[^\\s/]+@[^\\s/]+$"),
                                           QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression mail(QStringLiteral("^[^\\s/:@<>]+@[^\\s/:@<>]+$"));
    if (web.match(t).hasMatch() || mailto.match(t).hasMatch())
        return t;
    if (t.startsWith(QStringLiteral("www."), Qt::CaseInsensitive) && !t.contains(QChar(' ')))
        return QStringLiteral("http://") + t;
    if (mail.match(t).hasMatch())
        return QStringLiteral("mailto:") + t;
    return {};
}

} // namespace

void MainWindow::clearFinishedSearchStatus() {
    // The word of a search that has ended belongs to its page, not to the next one.
    if (m_statusRight->text() != u("Поиск завершен"))
        return;
    m_statusLeft->clear();
    m_statusRight->clear();
}

void MainWindow::followPageChange() {
    clearFinishedSearchStatus();
    QWidget* page = m_pages->currentWidget();
    // The secret titles live only while their page is the active one.
    m_secrets->reloadTitles(page == m_secrets);
    if (page == m_update) {
        m_update->repaint();
        m_platform.pumpEvents();
    } else if (page == m_tablePages) {
        m_platform.pumpEvents();
        m_tablePages->repaint();
        m_platform.pumpEvents();
        m_additives->repaint();
        m_platform.pumpEvents();
    }
    if (page == m_recipePages && m_recipePages->currentWidget() == m_catalog)
        m_catalog->showSelectedAgain();
    if (page == m_settingsPage) {
        m_settingsPage->m_secretAtStart->setChecked(settings().secretAtStart);
        const int recipes = recipeCount();
        m_settingsPage->setCountLines(u(" Сейчас в базе данных ") + QString::number(recipes) + u(" ") +
                                          snedar::ui::recipesWord(recipes),
                                      u(" На 1 апреля 2001 г. должно быть не менее 13300 рецептов"));
    }
    m_platform.pumpEvents();
    m_platform.pumpEvents();
}

void MainWindow::followRecipePageChange() {
    // The personal recipes and the ratings are read anew each time their page comes up.
    clearFinishedSearchStatus();
    QWidget* page = m_recipePages->currentWidget();
    if (page == m_catalog)
        m_catalog->showSelectedAgain();
    else if (page == m_personal)
        m_personal->loadPersonalList();
    else if (page == m_rated)
        m_rated->loadRatedGrid();
}

void MainWindow::followAboutPageChange() {
    const std::string path = snedar::dataFilePath(appFolder() + "/db", "corp.inf");
    auto lines = snedar::readLines(path);
    if (!lines) {
        m_platform.message(snedar::cannotOpenMessage(path));
        return;
    }
    m_aboutCopyright->memo16->setLines(*lines);
}

void MainWindow::openLink(const QString& linkText) {
    const QString target = openableLink(linkText);
    if (target.isEmpty() || !m_platform.shell)
        return;
    m_platform.shell->openDocument(target.toStdString());
}

void MainWindow::fitTables() {
    if (m_weights)
        m_weights->fitColumns();
    if (m_additives)
        m_additives->fitColumns();
}

void MainWindow::openHelpPage(const char* file) {
    if (!m_help) {
        m_help =
            new snedar::ui::HelpWindow(QString::fromStdString(appFolder() + "/html"), m_platform.shell, this);
        m_help->placeBeside(*this);
    }
    m_help->showPage(QString::fromUtf8(file));
    m_help->show();
    m_help->raise();
    m_help->activateWindow();
}

void MainWindow::wireHelpButtons() {
    struct HelpButton {
        QAbstractButton* button;
        const char* page; // in html/
    };
    // Each button opens its page of html/ in the help window.
    const HelpButton help[] = {
        {m_catalog->m_helpButton, "catalog.htm"}, {m_personal->m_helpButton, "user.htm"},
        {m_rated->m_helpButton, "ozen.htm"},      {m_fullSearch->m_helpButton, "find.htm"},
        {m_ingredient->m_helpButton, "find.htm"}, {m_quick->m_helpButton, "find.htm"},
        {m_random->m_helpButton, "find.htm"},     {m_print->m_helpButton, "print.htm"},
        {m_dictionary->m_helpButton, "slov.htm"}, {m_additives->m_helpButton, "e.htm"},
        {m_ratings->m_helpButton, "reiting.htm"}, {m_settingsPage->m_helpButton, "setting.htm"},
    };
    for (const auto& h : help) {
        const char* file = h.page;
        connect(h.button, &QAbstractButton::clicked, this, [this, file] { openHelpPage(file); });
    }
}
