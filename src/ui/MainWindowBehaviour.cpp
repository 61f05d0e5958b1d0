// How the main window reacts to page switches, help buttons, links and resizing.
#include "ui/MainWindow.h"

#include <QAbstractButton>
#include <QCheckBox>
#include <QHeaderView>
#include <QRegularExpression>
#include <QSplitter>
#include <QTabWidget>
#include <QTableView>

#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "common/TextFile.h"
#include "reference/IntegerText.h"
#include "ui/AngleLinks.h"
#include "ui/ColorMemo.h"
#include "ui/ProductTitle.h"
#include "ui/QtPlatform.h"
#include "ui/pages/AboutCopyrightPage.h"
#include "ui/pages/AboutLinksPage.h"
#include "ui/pages/AdditivesPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/UpdatePage.h"
#include "ui/pages/WeightsPage.h"

using snedar::ui::u;

namespace {

struct HelpButton {
    const char* button;
    const char* page; // in html/
};

// Each button opens its page of html/ in the desktop's browser.
constexpr HelpButton kHelpButtons[] = {
    {"SpeedButton3", "catalog.htm"}, {"SpeedButton4", "user.htm"},     {"SpeedButton32", "ozen.htm"},
    {"SpeedButton33", "find.htm"},   {"SpeedButton22", "find.htm"},    {"SpeedButton34", "find.htm"},
    {"SpeedButton49", "find.htm"},   {"SpeedButton50", "print.htm"},   {"SpeedButton51", "slov.htm"},
    {"SpeedButton27", "e.htm"},      {"SpeedButton41", "reiting.htm"}, {"SpeedButton55", "setting.htm"},
};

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

void TForm1::PageControl1Change() {
    QWidget* page = PageControl1->currentWidget();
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
    if (page == m_settingsPage) {
        m_settingsPage->CheckBox1->setChecked(settings().secretAtStart);
        m_settingsPage->setCountLines(u(" Сейчас в базе данных ") + QString::number(catalogCount()) +
                                          u(" рецептов"),
                                      u(" На 1 апреля 2001 г. должно быть не менее 13300 рецептов"));
    }

    // The secret titles live only while their page is the active one. The
    // secrets page empties and refills listbox13 itself on this same switch
    // (connected before this handler), since it keeps the titles behind its
    // selection; filling it here too would read the file twice and report a
    // missing file twice.
    m_platform.pumpEvents();
    m_platform.pumpEvents();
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

void TForm1::Splitter2Moved() {
    auto* grid = findChild<QTableView*>(QStringLiteral("SGoz"));
    if (!grid || grid->model() == nullptr || grid->model()->columnCount() < 2)
        return;
    grid->setColumnWidth(1, std::max(0, grid->width() - grid->columnWidth(0) - 25));
}

void TForm1::Splitter8Moved() {
    auto* splitter = findChild<QSplitter*>(QStringLiteral("Splitter8"));
    auto* edit = findChild<QWidget*>(QStringLiteral("Edit8"));
    if (!splitter || !edit)
        return;
    // The panel is the splitter's pane that holds the field.
    QWidget* panel = edit->parentWidget();
    while (panel && panel->parentWidget() != splitter)
        panel = panel->parentWidget();
    if (!panel)
        panel = edit->parentWidget();
    edit->setFixedWidth(std::max(0, panel->width() - 20));
}

void TForm1::wireHelpButtons() {
    for (const auto& help : kHelpButtons) {
        auto* button = findChild<QAbstractButton*>(QString::fromLatin1(help.button));
        if (!button)
            continue;
        const char* file = help.page;
        connect(button, &QAbstractButton::clicked, this, [this, file] {
            // The shell's answer is not looked at: a missing page simply does not open.
            if (m_platform.shell)
                m_platform.shell->openDocument(snedar::findIgnoringCase(appFolder() + "/html", file));
        });
    }

    if (auto* s = findChild<QSplitter*>(QStringLiteral("Splitter2")))
        connect(s, &QSplitter::splitterMoved, this, [this] { Splitter2Moved(); });
    if (auto* s = findChild<QSplitter*>(QStringLiteral("Splitter8")))
        connect(s, &QSplitter::splitterMoved, this, [this] { Splitter8Moved(); });

    // Links in angle brackets on the two about pages; the brackets vanish.
    for (ColorMemo* view : {m_aboutLinks->ColorMemo3, m_aboutCopyright->memo16}) {
        view->setDecorated(false);
        new snedar::ui::AngleLinks(view, [this](const QString& link) { ColorMemo3HotSpotClick(link); });
    }
    snedar::ui::decorateProductName(*this);
}
