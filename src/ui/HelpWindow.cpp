/*
 * Shows local HTML help pages in a window with back, forward and contents buttons. The browser
 * does not follow links itself: each click arrives at follow(), which scrolls within the page,
 * loads another page from the same folder, or passes the address to the shell. Pages loaded by
 * setSource() come through loadResource(), where their bytes are decoded, and the window title is
 * then taken from the loaded document. File names are looked up ignoring case, and a missing page
 * gives a message in the browser.
 */
#include "ui/HelpWindow.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QScreen>
#include <QShortcut>
#include <QStringDecoder>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "common/FileLookup.h"

namespace snedar::ui {
namespace {

QString u(const char* s) {
    return QString::fromUtf8(s);
}

// Tries strict UTF-8 first, because Windows-1251 Russian text rarely passes as valid UTF-8. The
// bytes CF F0 ("Пр") fail, for instance: CF needs a continuation byte between 80 and BF. Plain
// ASCII reads the same either way. The error state is meaningful only after the conversion has
// run.
QString decodePage(const QByteArray& bytes) {
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString text = utf8(bytes);
    if (!utf8.hasError())
        return text;
    // Help pages copied from a Windows installation are Windows-1251.
    return QString::fromStdString(toUtf8(bytes.toStdString()));
}

QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& tip) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(text);
    b->setToolTip(tip);
    b->setAutoRaise(true);
    return b;
}

} // namespace

// Returns page text already decoded, so the browser does not choose an encoding itself. Pictures
// and other resources take the base class path. A file that cannot be opened gives an empty
// QVariant.
QVariant HelpBrowser::loadResource(int type, const QUrl& name) {
    if (type == QTextDocument::HtmlResource && name.isLocalFile()) {
        QFile file(name.toLocalFile());
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return decodePage(file.readAll());
    }
    return QTextBrowser::loadResource(type, name);
}

HelpWindow::HelpWindow(QString htmlFolder, ShellSeam* shell, QWidget* parent)
    : QWidget(parent, Qt::Window), m_folder(std::move(htmlFolder)), m_shell(shell) {
    setObjectName(QStringLiteral("HelpWindow"));
    setWindowTitle(u("Справка — Снедарь"));
    resize(860, 680);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    auto* bar = new QWidget(this);
    bar->setObjectName(QStringLiteral("HelpBar"));
    auto* h = new QHBoxLayout(bar);
    h->setContentsMargins(4, 2, 4, 2);
    m_backButton = toolButton(bar, "HelpBack", u("◀ Назад"), u("К предыдущей странице (Alt+←)"));
    m_forwardButton = toolButton(bar, "HelpForward", u("Вперёд ▶"), u("К следующей странице (Alt+→)"));
    m_contentsButton = toolButton(bar, "HelpContents", u("Оглавление"), u("Введение и оглавление справки"));
    h->addWidget(m_backButton);
    h->addWidget(m_forwardButton);
    h->addSpacing(12);
    h->addWidget(m_contentsButton);
    h->addStretch(1);
    v->addWidget(bar);
    m_browser = new HelpBrowser(this);
    m_browser->setObjectName(QStringLiteral("HelpBrowser"));
    // Clicks still emit anchorClicked, but navigation is left to follow().
    m_browser->setOpenLinks(false);
    m_browser->setSearchPaths({m_folder});
    // The pages' own style sheet is written for browsers; what this view can
    // show of it is said again here: colours, headings, the header line.
    m_browser->document()->setDocumentMargin(14);
    // A default style sheet affects only HTML set after it, so this must come before the first
    // page is loaded.
    m_browser->document()->setDefaultStyleSheet(QStringLiteral(
        "h1, h2 { color: #7a2e12; } a { color: #6e2a0e; } th { background-color: #f3ddb4; }"
        ".product { font-size: 22px; font-weight: bold; color: #7a2e12; } .subtitle { color: #6e5a48; }"
        ".here { font-weight: bold; color: #2b2118; } .btn { background-color: #fff3d6; }"));
    QPalette paper = m_browser->palette();
    paper.setColor(QPalette::Base, QColor(0xfb, 0xf6, 0xea));
    paper.setColor(QPalette::Text, QColor(0x2b, 0x21, 0x18));
    m_browser->setPalette(paper);
    v->addWidget(m_browser, 1);

    // The browser signals only changes in its history, so the buttons need their starting state
    // set here.
    m_backButton->setEnabled(false);
    m_forwardButton->setEnabled(false);
    connect(m_browser, &QTextBrowser::backwardAvailable, m_backButton, &QWidget::setEnabled);
    connect(m_browser, &QTextBrowser::forwardAvailable, m_forwardButton, &QWidget::setEnabled);
    connect(m_backButton, &QToolButton::clicked, m_browser, &QTextBrowser::backward);
    connect(m_forwardButton, &QToolButton::clicked, m_browser, &QTextBrowser::forward);
    connect(m_contentsButton, &QToolButton::clicked, this, [this] { showPage(QStringLiteral("index.htm")); });
    connect(m_browser, &QTextBrowser::anchorClicked, this, &HelpWindow::follow);
    // The signal comes after the page is loaded, so the title is the new page's; one without a
    // title gets the general caption.
    connect(m_browser, &QTextBrowser::sourceChanged, this, [this] {
        const QString title = m_browser->documentTitle();
        setWindowTitle(title.isEmpty() ? u("Справка — Снедарь") : title);
    });
    // A plain QWidget, unlike a QDialog, does not close on Escape by itself.
    auto* close = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    connect(close, &QShortcut::activated, this, &QWidget::close);
}

void HelpWindow::showPage(const QString& fileName) {
    const QString path =
        QString::fromStdString(findIgnoringCase(m_folder.toStdString(), fileName.toStdString()));
    if (!QFileInfo(path).isFile()) {
        // The path is escaped so that characters such as & or < in it appear as text, not markup.
        m_browser->setHtml(u("<h2>Страница справки не найдена</h2><p>Нет файла %1.</p>"
                             "<p>Справку можно восстановить, переустановив программу.</p>")
                               .arg(QDir(m_folder).filePath(fileName).toHtmlEscaped()));
        return;
    }
    m_browser->setSource(QUrl::fromLocalFile(path), QTextDocument::HtmlResource);
}

// Places the window right of the owner, or overlapping it when there is no room. On a 1920 wide
// screen, an owner spanning 100 to 1299 gives x = 1307, and 1307 + 860 passes the edge, so x
// becomes 140, 40 past the owner's left. The size is capped at nine tenths of the available area.
void HelpWindow::placeBeside(const QWidget& owner) {
    const QScreen* screen = owner.screen();
    if (!screen)
        return;
    const QRect free = screen->availableGeometry();
    const QRect by = owner.frameGeometry();
    const QSize size(std::min(860, free.width() * 9 / 10), std::min(680, free.height() * 9 / 10));
    resize(size);
    int x = by.right() + 8;
    if (x + size.width() > free.right())
        x = std::max(free.left(), std::min(by.left() + 40, free.right() - size.width()));
    // Follows the owner's top, moved up if the bottom would not fit; the outer max keeps the top
    // edge on screen.
    const int y = std::max(free.top(), std::min(by.top(), free.bottom() - size.height()));
    move(x, y);
}

QString HelpWindow::shownFile() const {
    const QUrl source = m_browser->source();
    return source.isLocalFile() ? source.toLocalFile() : QString();
}

// Judges by the suffix alone, in any case; whether the file exists is checked later.
bool HelpWindow::isHelpPage(const QUrl& url) const {
    if (!url.isLocalFile())
        return false;
    const QString suffix = QFileInfo(url.toLocalFile()).suffix().toLower();
    return suffix == QLatin1String("htm") || suffix == QLatin1String("html");
}

void HelpWindow::follow(const QUrl& link) {
    // Links of the pages are relative to the page they are on.
    const QUrl url = link.isRelative() ? m_browser->source().resolved(link) : link;
    // A link to a place in the page already shown only scrolls, without loading the page again.
    // toLocalFile() leaves out the fragment, so the two paths compare equal.
    if (url.isLocalFile() && url.toLocalFile() == shownFile() && url.hasFragment()) {
        m_browser->scrollToAnchor(url.fragment());
        return;
    }
    if (isHelpPage(url)) {
        const QFileInfo page(url.toLocalFile());
        // Only pages in the folder of the current page open here; an HTML file elsewhere falls
        // through to the shell.
        if (page.absolutePath() == QFileInfo(shownFile()).absolutePath()) {
            const QString path = QString::fromStdString(
                findIgnoringCase(page.absolutePath().toStdString(), page.fileName().toStdString()));
            if (!QFileInfo(path).isFile()) {
                // showPage() puts up the message for a missing page.
                showPage(page.fileName());
                return;
            }
            QUrl target = QUrl::fromLocalFile(path);
            // The fragment is set separately because fromLocalFile() would take a # as part of the
            // file name.
            target.setFragment(url.fragment());
            m_browser->setSource(target, QTextDocument::HtmlResource);
            return;
        }
    }
    // Web and mail addresses, and files that are not help pages, go to the desktop.
    if (m_shell)
        m_shell->openDocument(url.isLocalFile() ? url.toLocalFile().toStdString()
                                                : url.toString(QUrl::FullyEncoded).toStdString());
}

} // namespace snedar::ui
