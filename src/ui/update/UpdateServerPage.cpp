// The server page: its message, the proxy, and the way on to the update.
#include "ui/update/UpdateWindow.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTextEdit>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"
#include "ui/update/QtTransferWait.h"
#include "ui/update/UpdateWindowParts.h"
#include "update/CurlHttpClient.h"
#include "update/UpdateSession.h"

using namespace snedar::ui::update_window;

void UpdateWindow::buildServerPage() {
    m_serverPage = new QWidget;
    auto* v = snedar::ui::pageColumn(m_serverPage, "ServerPage", {8, 8, 8, 8}, -1);
    // The title is made by its own method but placed here, since buildServerTitle sets m_title
    // without touching a layout.
    buildServerTitle();
    v->addWidget(m_title);
    auto* h = new QHBoxLayout;
    h->addLayout(buildMessageColumn(), 1);
    h->addLayout(buildServerSearchColumn());
    v->addLayout(h, 1);
    buildServerButtonRows(v);
    connect(m_useProxy, &QCheckBox::toggled, this, &UpdateWindow::CheckBox1Click);
    connect(m_findServerButton, &QPushButton::clicked, this, &UpdateWindow::SpeedButton3Click);
    connect(m_connectCancelButton, &QPushButton::clicked, this, &UpdateWindow::AbortButtClick);
    connect(m_continueCancelButton, &QPushButton::clicked, this, &UpdateWindow::AbortButtClick);
    connect(m_connectButton, &QPushButton::clicked, this, &UpdateWindow::ButtonConnectClick);
    connect(m_newsButton, &QPushButton::clicked, this, &UpdateWindow::ButtonNewsClick);
    connect(m_homeButton, &QPushButton::clicked, this, &UpdateWindow::ButtonHomeClick);
    connect(m_continueButton, &QPushButton::clicked, this, &UpdateWindow::EndConButtonClick);
    // A check box reports toggled on a change, not for the state it starts in, so the handler is
    // run once by hand to bring the page in line with the unchecked box.
    CheckBox1Click();
    m_stack->addWidget(m_serverPage);
}

// The server's address, white on dark blue, over the page.
void UpdateWindow::buildServerTitle() {
    m_title = label(m_serverPage, QString(), "TitlePanel");
    m_title->setAlignment(Qt::AlignCenter);
    // A QLabel leaves its background unpainted by default; without this the dark blue of the
    // palette would not show and white text would stand on the page's own colour.
    m_title->setAutoFillBackground(true);
    m_title->setMinimumHeight(26);
    m_title->setFrameShape(QFrame::Panel);
    m_title->setFrameShadow(QFrame::Sunken);
    QPalette tp = m_title->palette();
    tp.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    tp.setColor(QPalette::WindowText, Qt::white);
    m_title->setPalette(tp);
    QFont tf = m_title->font();
    tf.setBold(true);
    m_title->setFont(tf);
}

QVBoxLayout* UpdateWindow::buildMessageColumn() {
    // The layout is handed back without a parent and belongs to the caller until addLayout takes
    // it; the widgets in it already belong to m_serverPage.
    auto* left = new QVBoxLayout;
    left->addWidget(label(m_serverPage, u("Сообщение:"), "Label3"));
    m_message = new QTextEdit(m_serverPage);
    m_message->setObjectName("MessageView");
    m_message->setReadOnly(true);
    m_message->setAcceptRichText(false);
    QPalette mp = m_message->palette();
    mp.setColor(QPalette::Base, QColor(0x20, 0x20, 0x30));
    mp.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0x00));
    m_message->setPalette(mp);
    left->addWidget(m_message, 1);
    return left;
}

// Finding the best server, and the proxy to reach it through.
QVBoxLayout* UpdateWindow::buildServerSearchColumn() {
    auto* side = new QVBoxLayout;
    auto* search = new QGroupBox(u("Поиск сервера"), m_serverPage);
    search->setObjectName("GroupBox1");
    auto* sv = new QVBoxLayout(search);
    sv->addWidget(
        paragraph(search, u("Программа сама может определить наилучший сервер, с которого Вы можете "
                            "загрузить базу данных.\n\nПопробуйте этот режим, если испытываете "
                            "проблемы.")));
    m_findServerButton = button(search, "SpeedButton3", u("Найти сервер"));
    sv->addWidget(m_findServerButton);
    side->addWidget(search);
    auto* proxy = new QGroupBox(m_serverPage);
    proxy->setObjectName("GroupBox2");
    auto* pg = new QGridLayout(proxy);
    m_useProxy = new QCheckBox(u("Получать через Прокси-сервер"), proxy);
    m_useProxy->setObjectName("CheckBox1");
    pg->addWidget(m_useProxy, 0, 0, 1, 2);
    pg->addWidget(label(proxy, u("Имя")), 1, 0);
    m_proxyHost = new QLineEdit(proxy);
    m_proxyHost->setObjectName("ProxyHost");
    pg->addWidget(m_proxyHost, 1, 1);
    pg->addWidget(label(proxy, u("порт")), 2, 0);
    m_proxyPort = new QLineEdit(proxy);
    m_proxyPort->setObjectName("ProxyPort");
    m_proxyPort->setMaximumWidth(70);
    pg->addWidget(m_proxyPort, 2, 1);
    side->addWidget(proxy);
    side->addStretch(1);
    return side;
}

// Before the message is fetched: connect or cancel; after it: news, home page, continue or cancel.
void UpdateWindow::buildServerButtonRows(QVBoxLayout* v) {
    m_connectRow = new QWidget(m_serverPage);
    m_connectRow->setObjectName("ConnectRow");
    auto* r1 = new QHBoxLayout(m_connectRow);
    r1->setContentsMargins(0, 0, 0, 0);
    r1->addStretch(1);
    m_connectCancelButton = button(m_connectRow, "AbortButt", u("Отменить"));
    m_connectButton = button(m_connectRow, "ButtonConnect", u("Получить\nобновление"));
    m_connectButton->setMinimumHeight(40);
    m_connectCancelButton->setMinimumHeight(40);
    r1->addWidget(m_connectCancelButton);
    r1->addWidget(m_connectButton);
    v->addWidget(m_connectRow);

    m_continueRow = new QWidget(m_serverPage);
    m_continueRow->setObjectName("ContinueRow");
    auto* r2 = new QHBoxLayout(m_continueRow);
    r2->setContentsMargins(0, 0, 0, 0);
    m_newsButton = button(m_continueRow, "ButtonNews", u("Новости сервера"));
    m_homeButton = button(m_continueRow, "ButtonHome", u("Домашняя страница"));
    m_continueButton = button(m_continueRow, "EndConButton", u("Продолжить"));
    m_continueCancelButton = button(m_continueRow, "AbortButt2", u("Отменить"));
    for (QPushButton* b : {m_newsButton, m_homeButton, m_continueButton, m_continueCancelButton}) {
        b->setMinimumHeight(40);
        r2->addWidget(b);
    }
    // Read once, while the page is built, so m_pages has to be loaded by then. An empty address
    // leaves its button grey.
    m_newsButton->setEnabled(!m_pages.news.empty());
    m_homeButton->setEnabled(!m_pages.home.empty());
    // Both rows lie in the same column and one of them is shown at a time. messageFetched swaps
    // them and enables this button, so nothing can be continued before a message is there.
    m_continueButton->setEnabled(false);
    m_continueRow->hide();
    v->addWidget(m_continueRow);
}

void UpdateWindow::cancelConnection() {
    // The transfer is ended first, so that nothing is still coming in for a window that is
    // closing.
    m_http->abort();
    done(QDialog::Rejected);
}

void UpdateWindow::followProxyChoice() {
    const bool on = m_useProxy->isChecked();
    for (QLineEdit* e : {m_proxyHost, m_proxyPort}) {
        e->setEnabled(on);
        QPalette p = e->palette();
        // The colours come from the window's palette, not the field's: the field's own Base was
        // overwritten by the previous call, so the normal colour could not be got back from it.
        p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

// Moves the proxy fields into the session, or leaves the session as it was and returns false;
// callers must then stop. Both fields are checked even when the proxy is switched off, so an
// unstorable character in an unused field still holds up the connection. The port is kept as text
// and not checked to be a number.
bool UpdateWindow::takeProxyFields() {
    auto host = snedar::fromUtf8(m_proxyHost->text().toStdString());
    auto port = snedar::fromUtf8(m_proxyPort->text().toStdString());
    if (!host.ok() || !port.ok()) {
        // The message lists the offending characters of both fields at once, so the user can
        // correct them in one go.
        m_deps.platform.message(
            snedar::cp1251("Эти знаки нельзя сохранить: " + host.unencodable + port.unencodable));
        return false;
    }
    m_session->proxy = {host.text, port.text, m_useProxy->isChecked()};
    return true;
}

// The two buttons that start work with a server are grey while the session connects, and they come
// back as soon as it returns, whatever the result. A proxy that can't be stored ends the call
// before anything is greyed.
void UpdateWindow::beginConnection() {
    if (!takeProxyFields())
        return;
    m_connectButton->setEnabled(false);
    m_findServerButton->setEnabled(false);
    m_session->connectToServer();
    m_connectButton->setEnabled(true);
    m_findServerButton->setEnabled(true);
}

void UpdateWindow::openNews() {
    openPage(m_pages.news);
}
void UpdateWindow::openHomePage() {
    openPage(m_pages.home);
}
void UpdateWindow::openMakerPage() {
    openPage(m_pages.maker);
}

void UpdateWindow::openPage(const std::string& utf8Address) {
    // An unset address or a platform without a shell makes the click do nothing; news, home and
    // maker pages all pass through this check.
    if (!utf8Address.empty() && m_deps.platform.shell)
        m_deps.platform.shell->openDocument(utf8Address);
}

void UpdateWindow::showCurrentServer(const std::string& address) {
    m_title->setText(fromCp(address));
    // The probe page repeats the address, so both pages must exist before the session calls this.
    // While servers are asked, probing changes that second label alone and the title keeps the
    // current server.
    m_chosenServer->setText(fromCp(address));
}

void UpdateWindow::showMessage(const std::string& crlfJoined) {
    m_message->setPlainText(fromCp(crlfJoined).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // The alignment applies to the paragraphs of the selection, so the whole text is selected to
    // centre every line. The selection is then dropped and the cursor put at the start, which
    // leaves the message unmarked and seen from its top.
    m_message->selectAll();
    m_message->setAlignment(Qt::AlignHCenter);
    QTextCursor c = m_message->textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    m_message->setTextCursor(c);
}

void UpdateWindow::messageFetched() {
    // The rows are swapped before showPage, which looks at m_continueRow to decide which button
    // Enter presses. In the other order Enter would still belong to the hidden connect button.
    m_connectRow->hide();
    m_continueRow->show();
    m_continueButton->setEnabled(true);
    showPage(m_serverPage);
    m_continueButton->setFocus();
}
