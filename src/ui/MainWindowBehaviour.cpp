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

// "рецепт", "рецепта" or "рецептов", as Russian says it after n.
QString recipesWord(int n) {
    const int last2 = n % 100;
    const int last = n % 10;
    if (last2 >= 11 && last2 <= 14)
        return u("рецептов");
    if (last == 1)
        return u("рецепт");
    if (last >= 2 && last <= 4)
        return u("рецепта");
    return u("рецептов");
}

} // namespace

void TForm1::clearFinishedSearchStatus() {
    // The word of a search that has ended belongs to its page, not to the next one.
    if (m_panel1->text() != u("Поиск завершен"))
        return;
    m_panel0->clear();
    m_panel1->clear();
}

void TForm1::PageControl1Change() {
    clearFinishedSearchStatus();
    QWidget* page = PageControl1->currentWidget();
    // The secret titles live only while their page is the active one.
    m_secrets->reloadTitles(page == m_secrets);
    if (page == m_update) {
        m_update->repaint();
        m_platform.pumpEvents();
    } else if (page == PageControl4) {
        m_platform.pumpEvents();
        PageControl4->repaint();
        m_platform.pumpEvents();
        m_additives->repaint();
        m_platform.pumpEvents();
    }
    if (page == PageControl2 && PageControl2->currentWidget() == m_catalog)
        m_catalog->showSelectedAgain();
    if (page == m_settingsPage) {
        m_settingsPage->CheckBox1->setChecked(settings().secretAtStart);
        const int recipes = recipeCount();
        m_settingsPage->setCountLines(u(" Сейчас в базе данных ") + QString::number(recipes) + u(" ") +
                                          recipesWord(recipes),
                                      u(" На 1 апреля 2001 г. должно быть не менее 13300 рецептов"));
    }
    m_platform.pumpEvents();
    m_platform.pumpEvents();
}

void TForm1::PageControl2Change() {
    // The personal recipes and the ratings are read anew each time their page comes up.
    clearFinishedSearchStatus();
    QWidget* page = PageControl2->currentWidget();
    if (page == m_catalog)
        m_catalog->showSelectedAgain();
    else if (page == m_personal)
        m_personal->loadPersonalList();
    else if (page == m_rated)
        m_rated->loadRatedGrid();
}

void TForm1::PageControl6Change() {
    const std::string path = snedar::dataFilePath(appFolder() + "/db", "corp.inf");
    auto lines = snedar::readLines(path);
    if (!lines) {
        m_platform.message(snedar::cannotOpenMessage(path));
        return;
    }
    m_aboutCopyright->memo16->setLines(*lines);
}

void TForm1::ColorMemo3HotSpotClick(const QString& linkText) {
    const QString target = openableLink(linkText);
    if (target.isEmpty() || !m_platform.shell)
        return;
    m_platform.shell->openDocument(target.toStdString());
}

void TForm1::FormResize() {
    if (m_weights)
        m_weights->fitColumns();
    if (m_additives)
        m_additives->fitColumns();
}

void TForm1::openHelpPage(const char* file) {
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

void TForm1::wireHelpButtons() {
    struct HelpButton {
        QAbstractButton* button;
        const char* page; // in html/
    };
    // Each button opens its page of html/ in the help window.
    const HelpButton help[] = {
        {m_catalog->SpeedButton3, "catalog.htm"},  {m_personal->SpeedButton4, "user.htm"},
        {m_rated->SpeedButton32, "ozen.htm"},      {m_fullSearch->SpeedButton33, "find.htm"},
        {m_ingredient->SpeedButton22, "find.htm"}, {m_quick->SpeedButton34, "find.htm"},
        {m_random->SpeedButton49, "find.htm"},     {m_print->SpeedButton50, "print.htm"},
        {m_dictionary->SpeedButton51, "slov.htm"}, {m_additives->SpeedButton27, "e.htm"},
        {m_ratings->SpeedButton41, "reiting.htm"}, {m_settingsPage->SpeedButton55, "setting.htm"},
    };
    for (const auto& h : help) {
        const char* file = h.page;
        connect(h.button, &QAbstractButton::clicked, this, [this, file] { openHelpPage(file); });
    }
}
