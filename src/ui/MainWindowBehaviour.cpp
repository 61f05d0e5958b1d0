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
    // The page shown is made by now; a page never shown is left unmade.
    QWidget* page = m_pages->currentWidget();
    // The secret titles live only while their page is the active one.
    if (auto* secrets = builtOrNull<SecretsPage>(PageId::Secrets))
        secrets->reloadTitles(page == secrets);
    if (auto* update = builtOrNull<UpdatePage>(PageId::Update); update && page == update) {
        update->repaint();
        m_platform.pumpEvents();
    } else if (page == m_tablePages) {
        m_platform.pumpEvents();
        m_tablePages->repaint();
        m_platform.pumpEvents();
        if (auto* additives = builtOrNull<AdditivesPage>(PageId::Additives))
            additives->repaint();
        m_platform.pumpEvents();
    }
    if (page == m_recipePages && m_recipePages->currentWidget() == &catalogPage())
        catalogPage().showSelectedAgain();
    if (auto* settingsShown = builtOrNull<SettingsPage>(PageId::Settings);
        settingsShown && page == settingsShown) {
        settingsShown->m_secretAtStart->setChecked(settings().secretAtStart);
        const int recipes = recipeCount();
        settingsShown->setCountLines(u(" Сейчас в базе данных ") + QString::number(recipes) + u(" ") +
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
    if (page == &catalogPage())
        catalogPage().showSelectedAgain();
    else if (auto* personal = builtOrNull<PersonalPage>(PageId::Personal); personal && page == personal)
        personal->loadPersonalList();
    else if (auto* rated = builtOrNull<RatedPage>(PageId::Rated); rated && page == rated)
        rated->loadRatedGrid();
}

void MainWindow::followAboutPageChange() {
    const std::string path = snedar::dataFilePath(appFolder() + "/db", "corp.inf");
    auto lines = snedar::readLines(path);
    if (!lines) {
        m_platform.message(snedar::cannotOpenMessage(path));
        return;
    }
    aboutCopyrightPage().memo16->setLines(*lines);
}

void MainWindow::openLink(const QString& linkText) {
    const QString target = openableLink(linkText);
    if (target.isEmpty() || !m_platform.shell)
        return;
    m_platform.shell->openDocument(target.toStdString());
}

void MainWindow::fitTables() {
    if (auto* weights = builtOrNull<WeightsPage>(PageId::Weights))
        weights->fitColumns();
    if (auto* additives = builtOrNull<AdditivesPage>(PageId::Additives))
        additives->fitColumns();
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
