// The probing page: every server asked, the fastest chosen.
#include "ui/update/UpdateWindow.h"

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

void UpdateWindow::buildProbePage() {
    m_probePage = new QWidget;
    auto* v = snedar::ui::pageColumn(m_probePage, "ProbePage", {8, 8, 8, 8}, -1);
    QLabel* title = label(m_probePage, u("Опрос серверов"), "ProbeTitle");
    QFont f = title->font();
    f.setBold(true);
    f.setPointSize(f.pointSize() + 2);
    title->setFont(f);
    title->setAlignment(Qt::AlignCenter);
    v->addWidget(title);
    auto* chosen = new QHBoxLayout;
    chosen->addWidget(label(m_probePage, u(" Выбранный сервер:")));
    m_chosenServer = label(m_probePage, QString(), "ChosenServer");
    QFont b = m_chosenServer->font();
    b.setBold(true);
    m_chosenServer->setFont(b);
    chosen->addWidget(m_chosenServer, 1);
    m_ticks = label(m_probePage, probeTime(QStringLiteral("0")), "TickPanel");
    m_ticks->setFrameShape(QFrame::Panel);
    m_ticks->setFrameShadow(QFrame::Sunken);
    m_ticks->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    m_ticks->setFixedWidth(80);
    m_ticks->setToolTip(u("Сколько длится опрос сервера"));
    chosen->addWidget(m_ticks);
    v->addLayout(chosen);
    auto* lists = new QHBoxLayout;
    m_servers = new QListWidget(m_probePage);
    m_servers->setObjectName("LB");
    m_times = new QListWidget(m_probePage);
    m_times->setObjectName("TimeList");
    m_times->setFixedWidth(90);
    m_times->setToolTip(u("Время ответа каждого сервера; пусто — сервер не ответил за 2,5 с"));
    // The times are there to be read: without selection or focus, neither a click nor the Tab key
    // can make this list look like the one a server is chosen from.
    m_times->setSelectionMode(QAbstractItemView::NoSelection);
    m_times->setFocusPolicy(Qt::NoFocus);
    lists->addWidget(m_servers, 1);
    lists->addWidget(m_times);
    v->addLayout(lists, 1);
    v->addWidget(label(m_probePage,
                       lines({"Сейчас программа пытается найти подходящий сервер", "для загрузки обновления.",
                              "Если поиск сервера закончится неудачей, Вам не следует",
                              "продолжать обновление, так как это может занять много",
                              "времени. Попытайтесь в другое время суток."})));
    m_slowWarning = redLabel(m_probePage, u("Соединение с сервером довольно медленное"));
    m_slowWarning->setObjectName("SlowWarning");
    m_slowWarning->hide();
    v->addWidget(m_slowWarning);
    m_probeCancelButton = button(m_probePage, "SpeedButton1", u("Отменить"));
    m_probeContinueButton = button(m_probePage, "SButton3", u("Продолжить обновление"));
    v->addLayout(rightButtonRow({m_probeCancelButton, m_probeContinueButton}));
    connect(m_probeCancelButton, &QPushButton::clicked, this, &UpdateWindow::SpeedButton1Click);
    connect(m_probeContinueButton, &QPushButton::clicked, this, &UpdateWindow::SButton3Click);
    // Two signals choose a server: a click reports even the row that is already current, and the
    // row change catches the arrow keys. A click on another row can come through both, so choosing
    // the same row twice must do no harm.
    connect(m_servers, &QListWidget::itemClicked, this, [this] { LBClick(); });
    connect(m_servers, &QListWidget::currentRowChanged, this, [this](int row) {
        // Clearing the list reports row -1, for which item() gives a null pointer. A row that
        // became current without being selected chooses nothing.
        if (row >= 0 && m_servers->item(row)->isSelected())
            LBClick();
    });
    m_stack->addWidget(m_probePage);
}

// The order counts: a busy client ends it before the user is asked anything, and the proxy fields
// reach the session before the probing begins. A refused question or a field that can't be stored
// starts nothing; with no confirm hook the probing starts unasked.
void UpdateWindow::findServer() {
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

void UpdateWindow::continueAfterProbing() {
    showProbing(false);
}

void UpdateWindow::stopProbing() {
    m_session->cancelProbing();
}

void UpdateWindow::chooseListedServer() {
    m_session->chooseServer(m_servers->currentRow());
}

void UpdateWindow::tickProbing() {
    m_session->probeTick();
}

void UpdateWindow::showProbing(bool shown) {
    if (shown) {
        // A second call with the probe page already up must not note that page as the one to
        // return to, or hiding it would lead back to itself.
        if (currentPage() != m_probePage)
            m_underProbe = currentPage();
        showPage(m_probePage);
    } else if (currentPage() == m_probePage) {
        // Reached just when the probe page is up, so a late call to hide it can't pull the user
        // off another page. With no page noted, the server page is the way back.
        showPage(m_underProbe ? m_underProbe : m_serverPage);
    }
}

void UpdateWindow::probing(const std::string& address) {
    m_chosenServer->setText(fromCp(address));
}

void UpdateWindow::showTicks(int ticks) {
    m_ticks->setText(probeTime(QString::number(ticks)));
}

void UpdateWindow::probeLists(const std::vector<std::string>& servers,
                              const std::vector<std::string>& times) {
    // The names are rebuilt when their number changes and left alone otherwise, so the current row
    // and its selection outlive each refresh of the times.
    if (m_servers->count() != static_cast<int>(servers.size())) {
        m_servers->clear();
        for (const auto& s : servers)
            m_servers->addItem(fromCp(s));
    }
    // One row for each string, empty ones too, which keeps the times level with their servers:
    // "37" shows as 185 мс, and an empty text leaves an empty row.
    m_times->clear();
    for (const auto& t : times)
        m_times->addItem(probeTime(fromCp(t)));
}

void UpdateWindow::enableContinueProbe(bool enabled) {
    m_probeContinueButton->setEnabled(enabled);
}

void UpdateWindow::showSlowWarning(bool shown) {
    m_slowWarning->setVisible(shown);
}
