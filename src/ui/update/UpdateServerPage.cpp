// The server page: its message, the proxy, and the way on to the update.
#include "ui/update/TConnectf.h"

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

void TConnectf::buildServerPage() {
    ServerPage = new QWidget;
    auto* v = snedar::ui::pageColumn(ServerPage, "ServerPage", {8, 8, 8, 8}, -1);
    buildServerTitle();
    v->addWidget(TitlePanel);
    auto* h = new QHBoxLayout;
    h->addLayout(buildMessageColumn(), 1);
    h->addLayout(buildServerSearchColumn());
    v->addLayout(h, 1);
    buildServerButtonRows(v);
    connect(CheckBox1, &QCheckBox::toggled, this, &TConnectf::CheckBox1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TConnectf::SpeedButton3Click);
    connect(AbortButt, &QPushButton::clicked, this, &TConnectf::AbortButtClick);
    connect(AbortButt2, &QPushButton::clicked, this, &TConnectf::AbortButtClick);
    connect(ButtonConnect, &QPushButton::clicked, this, &TConnectf::ButtonConnectClick);
    connect(ButtonNews, &QPushButton::clicked, this, &TConnectf::ButtonNewsClick);
    connect(ButtonHome, &QPushButton::clicked, this, &TConnectf::ButtonHomeClick);
    connect(EndConButton, &QPushButton::clicked, this, &TConnectf::EndConButtonClick);
    CheckBox1Click();
    m_stack->addWidget(ServerPage);
}

// The server's address, white on dark blue, over the page.
void TConnectf::buildServerTitle() {
    TitlePanel = label(ServerPage, QString(), "TitlePanel");
    TitlePanel->setAlignment(Qt::AlignCenter);
    TitlePanel->setAutoFillBackground(true);
    TitlePanel->setMinimumHeight(26);
    TitlePanel->setFrameShape(QFrame::Panel);
    TitlePanel->setFrameShadow(QFrame::Sunken);
    QPalette tp = TitlePanel->palette();
    tp.setColor(QPalette::Window, QColor(0x00, 0x00, 0x80));
    tp.setColor(QPalette::WindowText, Qt::white);
    TitlePanel->setPalette(tp);
    QFont tf = TitlePanel->font();
    tf.setBold(true);
    TitlePanel->setFont(tf);
}

QVBoxLayout* TConnectf::buildMessageColumn() {
    auto* left = new QVBoxLayout;
    left->addWidget(label(ServerPage, u("Сообщение:"), "Label3"));
    MessageView = new QTextEdit(ServerPage);
    MessageView->setObjectName("MessageView");
    MessageView->setReadOnly(true);
    MessageView->setAcceptRichText(false);
    QPalette mp = MessageView->palette();
    mp.setColor(QPalette::Base, QColor(0x20, 0x20, 0x30));
    mp.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0x00));
    MessageView->setPalette(mp);
    left->addWidget(MessageView, 1);
    return left;
}

// Finding the best server, and the proxy to reach it through.
QVBoxLayout* TConnectf::buildServerSearchColumn() {
    auto* side = new QVBoxLayout;
    auto* search = new QGroupBox(u("Поиск сервера"), ServerPage);
    search->setObjectName("GroupBox1");
    auto* sv = new QVBoxLayout(search);
    sv->addWidget(
        paragraph(search, u("Программа сама может определить наилучший сервер, с которого Вы можете "
                            "загрузить базу данных.\n\nПопробуйте этот режим, если испытываете "
                            "проблемы.")));
    SpeedButton3 = button(search, "SpeedButton3", u("Найти сервер"));
    sv->addWidget(SpeedButton3);
    side->addWidget(search);
    auto* proxy = new QGroupBox(ServerPage);
    proxy->setObjectName("GroupBox2");
    auto* pg = new QGridLayout(proxy);
    CheckBox1 = new QCheckBox(u("Получать через Прокси-сервер"), proxy);
    CheckBox1->setObjectName("CheckBox1");
    pg->addWidget(CheckBox1, 0, 0, 1, 2);
    pg->addWidget(label(proxy, u("Имя")), 1, 0);
    ProxyHost = new QLineEdit(proxy);
    ProxyHost->setObjectName("ProxyHost");
    pg->addWidget(ProxyHost, 1, 1);
    pg->addWidget(label(proxy, u("порт")), 2, 0);
    ProxyPort = new QLineEdit(proxy);
    ProxyPort->setObjectName("ProxyPort");
    ProxyPort->setMaximumWidth(70);
    pg->addWidget(ProxyPort, 2, 1);
    side->addWidget(proxy);
    side->addStretch(1);
    return side;
}

// Before the message is fetched: connect or cancel; after it: news, home page, continue or cancel.
void TConnectf::buildServerButtonRows(QVBoxLayout* v) {
    ConnectRow = new QWidget(ServerPage);
    ConnectRow->setObjectName("ConnectRow");
    auto* r1 = new QHBoxLayout(ConnectRow);
    r1->setContentsMargins(0, 0, 0, 0);
    r1->addStretch(1);
    AbortButt = button(ConnectRow, "AbortButt", u("Отменить"));
    ButtonConnect = button(ConnectRow, "ButtonConnect", u("Получить\nобновление"));
    ButtonConnect->setMinimumHeight(40);
    AbortButt->setMinimumHeight(40);
    r1->addWidget(AbortButt);
    r1->addWidget(ButtonConnect);
    v->addWidget(ConnectRow);

    ContinueRow = new QWidget(ServerPage);
    ContinueRow->setObjectName("ContinueRow");
    auto* r2 = new QHBoxLayout(ContinueRow);
    r2->setContentsMargins(0, 0, 0, 0);
    ButtonNews = button(ContinueRow, "ButtonNews", u("Новости сервера"));
    ButtonHome = button(ContinueRow, "ButtonHome", u("Домашняя страница"));
    EndConButton = button(ContinueRow, "EndConButton", u("Продолжить"));
    AbortButt2 = button(ContinueRow, "AbortButt2", u("Отменить"));
    for (QPushButton* b : {ButtonNews, ButtonHome, EndConButton, AbortButt2}) {
        b->setMinimumHeight(40);
        r2->addWidget(b);
    }
    ButtonNews->setEnabled(!m_pages.news.empty());
    ButtonHome->setEnabled(!m_pages.home.empty());
    EndConButton->setEnabled(false);
    ContinueRow->hide();
    v->addWidget(ContinueRow);
}

void TConnectf::AbortButtClick() {
    m_http->abort();
    done(QDialog::Rejected);
}

void TConnectf::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    for (QLineEdit* e : {ProxyHost, ProxyPort}) {
        e->setEnabled(on);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

bool TConnectf::takeProxyFields() {
    auto host = snedar::fromUtf8(ProxyHost->text().toStdString());
    auto port = snedar::fromUtf8(ProxyPort->text().toStdString());
    if (!host.ok() || !port.ok()) {
        m_deps.platform.message(
            snedar::cp1251("Эти знаки нельзя сохранить: " + host.unencodable + port.unencodable));
        return false;
    }
    m_session->proxy = {host.text, port.text, CheckBox1->isChecked()};
    return true;
}

void TConnectf::ButtonConnectClick() {
    if (!takeProxyFields())
        return;
    ButtonConnect->setEnabled(false);
    SpeedButton3->setEnabled(false);
    m_session->connectToServer();
    ButtonConnect->setEnabled(true);
    SpeedButton3->setEnabled(true);
}

void TConnectf::ButtonNewsClick() {
    openPage(m_pages.news);
}
void TConnectf::ButtonHomeClick() {
    openPage(m_pages.home);
}
void TConnectf::Image5Click() {
    openPage(m_pages.maker);
}

void TConnectf::openPage(const std::string& utf8Address) {
    if (!utf8Address.empty() && m_deps.platform.shell)
        m_deps.platform.shell->openDocument(utf8Address);
}

void TConnectf::showCurrentServer(const std::string& address) {
    TitlePanel->setText(fromCp(address));
    ChosenServer->setText(fromCp(address));
}

void TConnectf::showMessage(const std::string& crlfJoined) {
    MessageView->setPlainText(fromCp(crlfJoined).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    MessageView->selectAll();
    MessageView->setAlignment(Qt::AlignHCenter);
    QTextCursor c = MessageView->textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    MessageView->setTextCursor(c);
}

void TConnectf::messageFetched() {
    ConnectRow->hide();
    ContinueRow->show();
    EndConButton->setEnabled(true);
    showPage(ServerPage);
    EndConButton->setFocus();
}
