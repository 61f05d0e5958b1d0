// The probing page: every server asked, the fastest chosen.
#include "ui/update/TConnectf.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"
#include "ui/update/QtTransferWait.h"
#include "ui/update/UpdateWindowParts.h"
#include "update/CurlHttpClient.h"
#include "update/UpdateSession.h"

using namespace snedar::ui::update_window;

void TConnectf::buildProbePage() {
    ProbePage = new QWidget;
    auto* v = snedar::ui::pageColumn(ProbePage, "ProbePage", {8, 8, 8, 8}, -1);
    QLabel* title = label(ProbePage, u("Опрос серверов"), "ProbeTitle");
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(label(ProbePage, u(" Выбранный сервер:")));
    ChosenServer = label(ProbePage, QString(), "ChosenServer");
    QFont b = ChosenServer->font();
    b.setBold(true);
    ChosenServer->setFont(b);
    chosen->addWidget(ChosenServer, 1);
    TickPanel = label(ProbePage, probeTime(QStringLiteral("0")), "TickPanel");
    TickPanel->setFrameShape(QFrame::Panel);
    TickPanel->setFrameShadow(QFrame::Sunken);
    TickPanel->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    TickPanel->setFixedWidth(80);
    TickPanel->setToolTip(u("Сколько длится опрос сервера"));
    chosen->addWidget(TickPanel);
    v->addLayout(chosen);
    auto* lists = new QHBoxLayout;
    LB = new QListWidget(ProbePage);
    LB->setObjectName("LB");
    TimeList = new QListWidget(ProbePage);
    TimeList->setObjectName("TimeList");
    TimeList->setFixedWidth(90);
    TimeList->setToolTip(u("Время ответа каждого сервера; пусто — сервер не ответил за 2,5 с"));
    TimeList->setSelectionMode(QAbstractItemView::NoSelection);
    TimeList->setFocusPolicy(Qt::NoFocus);
    lists->addWidget(LB, 1);
    lists->addWidget(TimeList);
    v->addLayout(lists, 1);
    v->addWidget(label(ProbePage,
                       lines({"Сейчас программа пытается найти подходящий сервер", "для загрузки обновления.",
                              "Если поиск сервера закончится неудачей, Вам не следует",
                              "продолжать обновление, так как это может занять много",
                              "времени. Попытайтесь в другое время суток."})));
    SlowWarning = redLabel(ProbePage, u("Соединение с сервером довольно медленное"));
    SlowWarning->setObjectName("SlowWarning");
    SlowWarning->hide();
    v->addWidget(SlowWarning);
    SpeedButton1 = button(ProbePage, "SpeedButton1", u("Отменить"));
    SButton3 = button(ProbePage, "SButton3", u("Продолжить обновление"));
    v->addLayout(rightButtonRow({SpeedButton1, SButton3}));
    connect(SpeedButton1, &QPushButton::clicked, this, &TConnectf::SpeedButton1Click);
    connect(SButton3, &QPushButton::clicked, this, &TConnectf::SButton3Click);
    connect(LB, &QListWidget::itemClicked, this, [this] { LBClick(); });
    connect(LB, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && LB->item(row)->isSelected())
            LBClick();
    });
    m_stack->addWidget(ProbePage);
}

void TConnectf::SpeedButton3Click() {
    if (m_http->busy())
        return;
    const std::string text = snedar::cp1251("Для работы этого режима Вы должны находиться\r\n"
                                            "в режиме On-Line. Если соединение с Internet активно\r\n"
                                            "просто нажмите OK,");
    if (m_deps.platform.confirm && !m_deps.platform.confirm->confirm(text, {}))
        return;
    if (!takeProxyFields())
        return;
    m_session->probeServers();
}

void TConnectf::SButton3Click() {
    showProbing(false);
}

void TConnectf::SpeedButton1Click() {
    m_session->cancelProbing();
}

void TConnectf::LBClick() {
    m_session->chooseServer(LB->currentRow());
}

void TConnectf::Timer1Timer() {
    m_session->probeTick();
}

void TConnectf::showProbing(bool shown) {
    if (shown) {
        if (currentPage() != ProbePage)
            m_underProbe = currentPage();
        showPage(ProbePage);
    } else if (currentPage() == ProbePage) {
        showPage(m_underProbe ? m_underProbe : ServerPage);
    }
}

void TConnectf::probing(const std::string& address) {
    ChosenServer->setText(fromCp(address));
}

void TConnectf::showTicks(int ticks) {
    TickPanel->setText(probeTime(QString::number(ticks)));
}

void TConnectf::probeLists(const std::vector<std::string>& servers, const std::vector<std::string>& times) {
    if (LB->count() != static_cast<int>(servers.size())) {
        LB->clear();
        for (const auto& s : servers)
            LB->addItem(fromCp(s));
    }
    TimeList->clear();
    for (const auto& t : times)
        TimeList->addItem(probeTime(fromCp(t)));
}

void TConnectf::enableContinueProbe(bool enabled) {
    SButton3->setEnabled(enabled);
}

void TConnectf::showSlowWarning(bool shown) {
    SlowWarning->setVisible(shown);
}
