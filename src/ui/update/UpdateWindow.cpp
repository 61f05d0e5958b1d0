/*
 * Runs the modal window that updates the recipe database from a server or a local folder, as a
 * stack of pages over a two-part status bar. The window hands the work to m_session, which holds
 * it as its UpdateView and calls back to show servers, probe times, stages, progress and the end.
 * showPage changes the page and moves the default button along with it. The folder search runs
 * apart from the session and reports through folderEntered, fileFound and searchFinished.
 * FormCreate comes before exec, m_updating keeps updates from overlapping, and done stops the
 * search and the transfer before the dialog closes.
 */
#include "ui/update/UpdateWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateTime>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPainter>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTextEdit>
#include <QVBoxLayout>
#include <unistd.h>

#include "app/ServerLists.h"
#include "common/Cp1251.h"
#include "common/FileLookup.h"
#include "ui/FrameAnimation.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"
#include "ui/update/QtTransferWait.h"
#include "update/CurlHttpClient.h"
#include "update/UpdateSession.h"

using snedar::ui::fromCp;
using snedar::ui::u;
namespace upd = snedar::update;

namespace {

// The object name is more than a label for tests or styles: parts of this window are looked up by
// name, so a name is best kept stable. The minimum height is a default that callers raise for the
// larger buttons.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(25);
    return b;
}

QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
    // Plain text is forced because QLabel would otherwise guess the format: a server's address or
    // a block name with angle brackets in it would be drawn as markup instead of being shown as it
    // came.
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(name);
    return l;
}

// A text that wraps at the width it is given.
QLabel* paragraph(QWidget* parent, const QString& text) {
    QLabel* l = label(parent, text);
    l->setWordWrap(true);
    return l;
}

QLabel* redLabel(QWidget* parent, const QString& text) {
    QLabel* l = label(parent, text);
    // Changing a copy of the palette and setting it back keeps all the other colours the label has
    // from its parent.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

// The stage icons: done, running, (unused), failed.
QPixmap stagePicture(int image) {
    QPixmap pm(32, 32);
    // A new pixmap holds undefined pixels, so it is cleared first. A number that matches no branch
    // below therefore gives an empty, transparent icon.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (image == upd::kStageDone) {
        p.setBrush(QColor(0x20, 0xA0, 0x30));
        p.setPen(QPen(QColor(0x10, 0x60, 0x18), 1));
        p.drawEllipse(2, 2, 28, 28);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPolyline(QPolygon({QPoint(9, 16), QPoint(14, 22), QPoint(23, 10)}));
    } else if (image == upd::kStageRunning) {
        p.setBrush(QColor(0xF0, 0xC0, 0x20));
        p.setPen(QPen(QColor(0x90, 0x70, 0x00), 1));
        p.drawEllipse(2, 2, 28, 28);
        p.setBrush(QColor(0x60, 0x40, 0x00));
        p.setPen(Qt::NoPen);
        p.drawPolygon(QPolygon({QPoint(12, 8), QPoint(24, 16), QPoint(12, 24)}));
    } else if (image == upd::kStageFailed) {
        p.setBrush(QColor(0xD0, 0x20, 0x20));
        p.setPen(QPen(QColor(0x70, 0x10, 0x10), 1));
        p.drawEllipse(2, 2, 28, 28);
        p.setPen(QPen(Qt::white, 4, Qt::SolidLine, Qt::RoundCap));
        p.drawLine(10, 10, 22, 22);
        p.drawLine(22, 10, 10, 22);
    }
    return pm;
}

std::string cp(const QString& s) {
    // Goes by way of UTF-8, which toStdString produces. Texts for the platform's message and
    // confirm boxes are built as QString and pass through here; fromCp is the way back for texts
    // that come in from the session.
    return snedar::cp1251(s.toStdString());
}

// The progress bar counts the script's lines, each in this many parts, so
// that it moves while a file of a line comes in.
constexpr int kProgressStep = 100;

// A probe time, counted in ticks of 5 ms, in milliseconds; empty stays empty.
QString probeTime(const QString& ticks) {
    // With 5 ms to a tick, "37" becomes "185 мс" and "500" becomes "2500 мс", the 2.5 seconds
    // named in the tooltip of the list of times. Text that is no number, the empty one included,
    // comes back unchanged.
    bool ok = false;
    const int n = ticks.toInt(&ok);
    return ok ? QString::fromUtf8("%1 мс").arg(n * 5) : ticks;
}

// The local update folder lives for the rest of the run, past this window.
QString& lastLocalFolder() {
    // Callers get a reference to the one static string, so startLocalUpdate stores a folder by
    // assigning to the call, and the next window reads it when it opens. It is empty until a local
    // update has been started.
    static QString folder;
    return folder;
}

QString lines(std::initializer_list<const char*> l) {
    // The newline goes between the parts and not after the last one: two parts give one line break
    // and a label of exactly two lines.
    QStringList out;
    for (const char* s : l)
        out << u(s);
    return out.join('\n');
}

} // namespace

// With CustomizeWindowHint the frame gets just what is asked for, a title and no close button, so
// the ways out are the buttons of the pages and the Escape key.
UpdateWindow::UpdateWindow(Deps deps, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_deps(std::move(deps)) {
    setObjectName("Connectf");
    setWindowTitle(u("Обновление базы данных"));
    setModal(true);
    setFixedSize(540, 420);

    // Each object is built from the ones before it: the client gets the wait, and the session gets
    // the client, the timer and this window as its view. The order can't be changed, as the
    // references are taken from pointers that must be set.
    m_wait = std::make_unique<snedar::ui::QtTransferWait>();
    m_timer = std::make_unique<snedar::ui::QtTickTimer>();
    m_http = std::make_unique<upd::CurlHttpClient>(*m_wait);
    m_session = std::make_unique<upd::UpdateSession>(m_deps.appFolder, m_deps.platform, *m_http, *m_timer,
                                                     static_cast<upd::UpdateView&>(*this));
    // The order of the roots is the order of the search: removable media first, then the file
    // system that holds the program, as the tooltip of the search button promises.
    m_searchRoots = upd::removableMediaRoots();
    m_searchRoots.push_back({upd::FileSearch::fileSystemRoot(m_deps.appFolder), false, -1});
    // Must be loaded before buildServerPage, which decides from these addresses whether the news
    // and home buttons can be pressed.
    m_pages = upd::loadUpdatePages(m_deps.appFolder);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_stack = new QStackedWidget(this);
    v->addWidget(m_stack, 1);
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    // The two labels stand outside the stack, so they stay in view on every page; the search and
    // the transfers both write to them through StatusPanel.
    StatusPanel[0] = label(bar, u("Соединение:"), "StatusPanel0");
    StatusPanel[0]->setFixedWidth(250);
    StatusPanel[1] = label(bar, QString(), "StatusPanel1");
    bar->addWidget(StatusPanel[0]);
    bar->addWidget(StatusPanel[1], 1);
    v->addWidget(bar);

    // All pages are built at once and kept for the life of the window. The session can address a
    // page that is not in front, and FormCreate fills in widgets from several of them, so none can
    // be left for later.
    buildFirstPage();
    buildServerPage();
    buildProbePage();
    buildLocalPage();
    buildProgressPages();
    showPage(m_firstPage);
}

UpdateWindow::~UpdateWindow() {
    // A window can be destroyed without having been closed through done, as when FormCreate fails
    // and exec is not reached. The search reports to this object, so it is stopped here as well.
    m_search.stop();
    m_http->abort();
}

void UpdateWindow::setLocalPauseMs(int ms) {
    m_session->localPauseMs = ms;
}
void UpdateWindow::setStallSeconds(int seconds) {
    m_http->setStallSeconds(seconds);
}

QWidget* UpdateWindow::currentPage() const {
    return m_stack->currentWidget();
}

// The one place that changes pages. Going around it with setCurrentWidget would leave the default
// button on the page before, and Enter would press something the user can't see.
void UpdateWindow::showPage(QWidget* page) {
    // For the server page the choice follows m_continueRow. isHidden is asked and not isVisible,
    // because a row counts as invisible whenever its page or the window is not on screen, even if
    // it was never hidden itself.
    m_stack->setCurrentWidget(page);
    // Enter presses the page's own way on; the progress page has none, so Enter never aborts.
    QPushButton* main = page == m_firstPage ? m_firstContinueButton
                        : page == m_serverPage
                            ? (m_continueRow->isHidden() ? m_connectButton : m_continueButton)
                        : page == m_probePage   ? m_probeContinueButton
                        : page == m_localPage   ? m_localContinueButton
                        : page == m_restartPage ? m_restartButton
                        : page == m_notDonePage ? m_closeButton
                                                : nullptr;
    // The search covers the buttons of all pages, not just the one in front. Both flags have to
    // go: a button left with autoDefault would take Enter for itself as soon as it had the focus.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(b == main);
        b->setDefault(b == main);
    }
}

// ---- pages

void UpdateWindow::buildFirstPage() {
    // The page has no parent yet; addWidget on m_stack at the end hands it over, and from then on
    // the stack deletes it together with its children.
    m_firstPage = new QWidget;
    m_firstPage->setObjectName("FirstPage");
    auto* h = new QHBoxLayout(m_firstPage);
    h->setContentsMargins(0, 0, 8, 8);
    auto* strip = new Wallpaper(m_firstPage, Wallpaper::Mode::Stretch);
    // loadServersAndPictures finds this strip and the label Image2 inside it by name and gives
    // them their pictures later. Under a changed name the lookup finds nothing and the picture is
    // silently missing.
    strip->setObjectName("Image1");
    strip->setFixedWidth(140);
    auto* sv = new QVBoxLayout(strip);
    auto* pic = new QLabel(strip);
    pic->setObjectName("Image2");
    pic->setAlignment(Qt::AlignCenter);
    sv->addStretch(1);
    sv->addWidget(pic);
    sv->addStretch(2);
    h->addWidget(strip);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(12, 16, 4, 0);
    // The two radio buttons exclude each other because they share m_firstPage as their parent.
    // Moving one into a box of its own would let both be checked, and leaveFirstPage asks this one
    // alone.
    m_fromInternet = new QRadioButton(u("Получение обновления из Internet"), m_firstPage);
    m_fromInternet->setObjectName("RadioInternet");
    m_fromInternet->setChecked(true);
    QFont bold = m_fromInternet->font();
    bold.setBold(true);
    m_fromInternet->setFont(bold);
    right->addWidget(m_fromInternet);
    QLabel* t1 =
        paragraph(m_firstPage, u("Вы получите возможность подключиться к одному из наших серверов и получить "
                                 "самые последние обновления рецептов."));
    t1->setContentsMargins(22, 0, 0, 0);
    // Named because loadServersAndPictures hides this text when no server is known and shows
    // m_noServerNote, which starts hidden right below it, in its place.
    t1->setObjectName("InternetText");
    right->addWidget(t1);
    m_noServerNote = redLabel(
        m_firstPage, lines({"Сервер обновлений не задан. Добавьте его",
                            "адрес в закладке «Настройки», группа", "«Серверы», кнопка «Обновление...»."}));
    m_noServerNote->setObjectName("NoServerNote");
    m_noServerNote->setContentsMargins(22, 0, 0, 0);
    m_noServerNote->hide();
    right->addWidget(m_noServerNote);
    right->addSpacing(14);
    m_fromLocal = new QRadioButton(u("Получение обновления из локальной папки"), m_firstPage);
    m_fromLocal->setObjectName("RadioLocal");
    m_fromLocal->setFont(bold);
    right->addWidget(m_fromLocal);
    // The left margin of 22 sets the explanations in under the radio buttons they belong to; the
    // same margin is used for the note above and the warning below.
    QLabel* t2 =
        paragraph(m_firstPage, u("Вы можете выбрать этот режим, если получили от автора архив с "
                                 "добавлениями к базе данных и разместили его в папке на Вашем жёстком "
                                 "диске."));
    t2->setContentsMargins(22, 0, 0, 0);
    right->addWidget(t2);
    right->addSpacing(8);
    QLabel* warn = redLabel(m_firstPage, u("Внимание!"));
    warn->setContentsMargins(22, 0, 0, 0);
    right->addWidget(warn);
    QLabel* t3 =
        paragraph(m_firstPage, u("После локального обновления рекомендуем подключиться к серверу для докачки "
                                 "самых последних обновлений."));
    t3->setContentsMargins(22, 0, 0, 0);
    right->addWidget(t3);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_firstCancelButton = button(m_firstPage, "BitBtn2", u("Отмена"));
    m_firstContinueButton = button(m_firstPage, "BitBtn3", u("Продолжить"));
    buttons->addWidget(m_firstCancelButton);
    buttons->addWidget(m_firstContinueButton);
    right->addLayout(buttons);
    h->addLayout(right, 1);
    connect(m_firstCancelButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn2Click);
    connect(m_firstContinueButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn3Click);
    m_stack->addWidget(m_firstPage);
}

// Builds the page for connecting: address on top, message on the left, server search and proxy on
// the right, and two rows of buttons at the bottom of which one shows. The signals are connected
// last, when every widget they need exists.
void UpdateWindow::buildServerPage() {
    m_serverPage = new QWidget;
    m_serverPage->setObjectName("ServerPage");
    auto* v = new QVBoxLayout(m_serverPage);
    v->setContentsMargins(8, 8, 8, 8);
    m_title = label(m_serverPage, QString(), "TitlePanel");
    m_title->setAlignment(Qt::AlignCenter);
    // Without this a QLabel doesn't paint the Window colour of its palette, and the white address
    // would stand on the normal background.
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
    v->addWidget(m_title);

    auto* h = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->addWidget(label(m_serverPage, u("Сообщение:"), "Label3"));
    m_message = new QTextEdit(m_serverPage);
    m_message->setObjectName("MessageView");
    // The text can still be selected and copied, but not changed; showMessage is what fills it.
    m_message->setReadOnly(true);
    m_message->setAcceptRichText(false);
    QPalette mp = m_message->palette();
    mp.setColor(QPalette::Base, QColor(0x20, 0x20, 0x30));
    mp.setColor(QPalette::Text, QColor(0xFF, 0xFF, 0x00));
    m_message->setPalette(mp);
    left->addWidget(m_message, 1);
    h->addLayout(left, 1);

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
    h->addLayout(side);
    v->addLayout(h, 1);

    m_connectRow = new QWidget(m_serverPage);
    m_connectRow->setObjectName("ConnectRow");
    auto* r1 = new QHBoxLayout(m_connectRow);
    r1->setContentsMargins(0, 0, 0, 0);
    r1->addStretch(1);
    m_connectCancelButton = button(m_connectRow, "AbortButt", u("Отменить"));
    // The line break makes a caption of two lines, and so both buttons of this row are raised to a
    // height of 40 to match each other.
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
    // An address that is not set leaves its button grey from the start. Nothing enables it later,
    // so m_pages has to be complete by now.
    m_newsButton->setEnabled(!m_pages.news.empty());
    m_homeButton->setEnabled(!m_pages.home.empty());
    // Grey and hidden until messageFetched, which swaps the two rows; the update can't be
    // continued before a message has come in.
    m_continueButton->setEnabled(false);
    m_continueRow->hide();
    v->addWidget(m_continueRow);

    connect(m_useProxy, &QCheckBox::toggled, this, &UpdateWindow::CheckBox1Click);
    connect(m_findServerButton, &QPushButton::clicked, this, &UpdateWindow::SpeedButton3Click);
    connect(m_connectCancelButton, &QPushButton::clicked, this, &UpdateWindow::AbortButtClick);
    // Both cancel buttons share one handler, as the user sees just one of them at a time and they
    // mean the same.
    connect(m_continueCancelButton, &QPushButton::clicked, this, &UpdateWindow::AbortButtClick);
    connect(m_connectButton, &QPushButton::clicked, this, &UpdateWindow::ButtonConnectClick);
    connect(m_newsButton, &QPushButton::clicked, this, &UpdateWindow::ButtonNewsClick);
    connect(m_homeButton, &QPushButton::clicked, this, &UpdateWindow::ButtonHomeClick);
    connect(m_continueButton, &QPushButton::clicked, this, &UpdateWindow::EndConButtonClick);
    // toggled is sent on a change and the box starts unchecked without one, so the handler is run
    // once here for the starting state.
    CheckBox1Click();
    m_stack->addWidget(m_serverPage);
}

void UpdateWindow::buildProbePage() {
    m_probePage = new QWidget;
    m_probePage->setObjectName("ProbePage");
    auto* v = new QVBoxLayout(m_probePage);
    v->setContentsMargins(8, 8, 8, 8);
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
    // Starts as "0 мс" and goes through probeTime like the later values, so the first picture of
    // the panel has the same form as those from showTicks.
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
    // An empty row is an answer in its own right and means that the server stayed silent, which
    // probeTime makes possible by passing an empty text through.
    m_times->setToolTip(u("Время ответа каждого сервера; пусто — сервер не ответил за 2,5 с"));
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
    // Hidden until the session calls showSlowWarning. The layout gives a hidden widget no room, so
    // the lists above have the space until the warning appears.
    m_slowWarning->hide();
    v->addWidget(m_slowWarning);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_probeCancelButton = button(m_probePage, "SpeedButton1", u("Отменить"));
    m_probeContinueButton = button(m_probePage, "SButton3", u("Продолжить обновление"));
    buttons->addWidget(m_probeCancelButton);
    buttons->addWidget(m_probeContinueButton);
    v->addLayout(buttons);
    connect(m_probeCancelButton, &QPushButton::clicked, this, &UpdateWindow::SpeedButton1Click);
    connect(m_probeContinueButton, &QPushButton::clicked, this, &UpdateWindow::SButton3Click);
    // itemClicked is needed for a click on the row that is already current, currentRowChanged for
    // the keyboard. One click on a new row may run LBClick twice, which is why a repeated choice
    // has to be harmless.
    connect(m_servers, &QListWidget::itemClicked, this, [this] { LBClick(); });
    connect(m_servers, &QListWidget::currentRowChanged, this, [this](int row) {
        // Row -1 is sent when the list is emptied, as probeLists does before a rebuild; item(-1)
        // is null and must not be asked. A current row that isn't selected is no choice of the
        // user.
        if (row >= 0 && m_servers->item(row)->isSelected())
            LBClick();
    });
    m_stack->addWidget(m_probePage);
}

void UpdateWindow::buildLocalPage() {
    m_localPage = new QWidget;
    m_localPage->setObjectName("LocalPage");
    auto* v = new QVBoxLayout(m_localPage);
    v->setContentsMargins(16, 12, 16, 8);
    QLabel* heading =
        label(m_localPage, lines({"Введите путь к папке,", "в которой Вы разместили обновление"}));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setUnderline(true);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);
    v->addWidget(heading);
    v->addSpacing(8);
    v->addWidget(redLabel(m_localPage, u("Напоминаем:")));
    v->addWidget(
        label(m_localPage, lines({"полученное в виде файла обновление перед",
                                  "использованием необходимо распаковать", "в любую папку на диске."})));
    v->addSpacing(6);
    v->addWidget(redLabel(m_localPage, u("Для обновления с CD-ROM:")));
    v->addWidget(label(m_localPage, u("Просто укажите папку UPGRADE на нём.")));
    v->addSpacing(10);
    // Three things fill this field: the user's typing, the folder dialog and a find of the
    // automatic search. startLocalUpdate reads just the field and doesn't need to know which it
    // was.
    auto* path = new QHBoxLayout;
    m_path = new QLineEdit(m_localPage);
    m_path->setObjectName("PathEdit");
    m_browseButton = button(m_localPage, "BitBtn6", u("Найти..."));
    path->addWidget(m_path, 1);
    path->addWidget(m_browseButton);
    v->addLayout(path);
    auto* auto_ = new QHBoxLayout;
    m_findAutomaticallyButton = button(m_localPage, "FindAuto", u("Найти автоматически"));
    m_findAutomaticallyButton->setToolTip(
        u("Ищет обновление сначала на съёмных дисках и компакт-дисках, затем на диске "
          "программы; найденную папку надо подтвердить"));
    m_stopSearchButton = button(m_localPage, "Button2", u("Прекратить"));
    // This button and the one that starts the search share a place in the row and take turns:
    // findFolderAutomatically shows this one, stopFolderSearch and searchFinished bring the other
    // back.
    m_stopSearchButton->hide();
    auto_->addWidget(m_findAutomaticallyButton);
    auto_->addWidget(m_stopSearchButton);
    auto_->addStretch(1);
    v->addLayout(auto_);
    v->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_localBackButton = button(m_localPage, "BitBtn5", u("Назад"));
    m_localContinueButton = button(m_localPage, "BitBtn4", u("Продолжить"));
    buttons->addWidget(m_localBackButton);
    buttons->addWidget(m_localContinueButton);
    v->addLayout(buttons);
    connect(m_browseButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn6Click);
    connect(m_findAutomaticallyButton, &QPushButton::clicked, this, &UpdateWindow::FindAutoClick);
    connect(m_stopSearchButton, &QPushButton::clicked, this, &UpdateWindow::Button2Click);
    connect(m_localBackButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn5Click);
    connect(m_localContinueButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn4Click);
    m_stack->addWidget(m_localPage);
}

// Makes three pages: the running update, the end that asks for a restart and the end with nothing
// done. The last two are kept apart because their buttons lead to different places, and
// showEndPage picks between them.
void UpdateWindow::buildProgressPages() {
    m_progressPage = new QWidget;
    m_progressPage->setObjectName("ProgressPage");
    auto* v = new QVBoxLayout(m_progressPage);
    v->setContentsMargins(8, 8, 8, 8);
    m_block = label(m_progressPage, QString(), "BlockPanel");
    m_block->setAlignment(Qt::AlignCenter);
    m_block->setFrameShape(QFrame::Panel);
    m_block->setFrameShadow(QFrame::Sunken);
    m_block->setMinimumHeight(24);
    v->addWidget(m_block);
    auto* h = new QHBoxLayout;
    auto* state = new QGroupBox(u("Состояние"), m_progressPage);
    state->setObjectName("GroupBox3");
    auto* sg = new QGridLayout(state);
    const char* captions[] = {"Загрузка алгоритма", "Загрузка файлов", "Фиксация обновления", "Завершение"};
    // Icon i is stage i + 1: index 0 is named StageIcon1 and is what showStage(1, ...) changes.
    // The four captions, this bound and the check in showStage belong together.
    for (int i = 0; i < 4; ++i) {
        StageIcon[i] = new QLabel(state);
        StageIcon[i]->setObjectName(QStringLiteral("StageIcon%1").arg(i + 1));
        StageIcon[i]->setFixedSize(32, 32);
        sg->addWidget(StageIcon[i], i, 0);
        // The second name is built in a temporary that lasts to the end of the statement, so label
        // can use the pointer it is given but nothing may keep it.
        sg->addWidget(label(state, u(captions[i]), qPrintable(QStringLiteral("StageLabel%1").arg(i + 1))), i,
                      1);
    }
    h->addWidget(state, 1);
    auto* ad = new QVBoxLayout;
    m_picture = new QLabel(m_progressPage);
    m_picture->setObjectName("Image5");
    m_picture->setFixedSize(234, 30);
    m_picture->setScaledContents(true);
    m_picture->setCursor(Qt::PointingHandCursor);
    // A plain label sends no click signal, so its events pass through this window's eventFilter
    // first.
    m_picture->installEventFilter(this);
    ad->addWidget(m_picture);
    QLabel* adText = label(m_progressPage, u("\n\nЗдесь может быть\nВаша реклама"), "AdText");
    adText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ad->addWidget(adText, 1);
    h->addLayout(ad);
    v->addLayout(h, 1);
    auto* bottom = new QHBoxLayout;
    // The program's own data folder is looked in through dataFilePath, so the file name here is a
    // wish and the path used is its answer. A file that can't be loaded gives a null pixmap, not
    // an error.
    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(m_deps.appFolder + "/skins", "busy_anim.bmp")));
    m_animation = new FrameAnimation(m_progressPage, frames, 6, 150);
    m_animation->setObjectName("Animate1");
    bottom->addWidget(m_animation);
    m_progress = new QProgressBar(m_progressPage);
    // The bar counts hundredths of a script line, so its numbers would mean little to the user;
    // the text stays off and the status bar carries the words.
    m_progress->setObjectName("ProgressBar1");
    m_progress->setTextVisible(false);
    bottom->addWidget(m_progress, 1);
    m_abortButton = button(m_progressPage, "Abortconnect", u("Прервать"));
    bottom->addWidget(m_abortButton);
    v->addLayout(bottom);
    connect(m_abortButton, &QPushButton::clicked, this, &UpdateWindow::AbortconnectClick);
    m_stack->addWidget(m_progressPage);

    m_restartPage = new QWidget;
    m_restartPage->setObjectName("RestartPage");
    auto* rv = new QVBoxLayout(m_restartPage);
    QLabel* text = m_restartText = label(m_restartPage, QString(), "RestartText");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // This enlarged font is kept in rf and used again for m_notDoneText further down, so both end
    // pages speak in the same size.
    QFont rf = text->font();
    rf.setPointSize(rf.pointSize() + 2);
    text->setFont(rf);
    rv->addWidget(text, 1);
    auto* rb = new QHBoxLayout;
    rb->addStretch(1);
    m_restartButton = button(m_restartPage, "BitBtn1", u("Перезапуск"));
    m_restartButton->setMinimumSize(140, 36);
    rb->addWidget(m_restartButton);
    rb->addStretch(1);
    rv->addLayout(rb);
    rv->addSpacing(24);
    connect(m_restartButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn1Click);
    m_stack->addWidget(m_restartPage);

    m_notDonePage = new QWidget;
    m_notDonePage->setObjectName("NotDonePage");
    auto* nv = new QVBoxLayout(m_notDonePage);
    m_notDoneText = label(m_notDonePage, QString(), "NotDoneText");
    m_notDoneText->setWordWrap(true);
    m_notDoneText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_notDoneText->setTextFormat(Qt::PlainText);
    nv->addSpacing(24);
    // The title is created after the text but added before it; the calls on nv set the order seen
    // on the page.
    QLabel* head = label(m_notDonePage, u("Обновление не выполнено"), "NotDoneTitle");
    head->setAlignment(Qt::AlignHCenter);
    QFont hf = head->font();
    hf.setPointSize(hf.pointSize() + 4);
    hf.setBold(true);
    head->setFont(hf);
    nv->addWidget(head);
    nv->addSpacing(12);
    m_notDoneText->setFont(rf);
    nv->addWidget(m_notDoneText, 1);
    auto* nb = new QHBoxLayout;
    nb->addStretch(1);
    m_backButton = button(m_notDonePage, "BackButton", u("Назад"));
    m_closeButton = button(m_notDonePage, "CloseButton", u("Закрыть"));
    for (QPushButton* b : {m_backButton, m_closeButton}) {
        b->setMinimumSize(140, 36);
        nb->addWidget(b);
    }
    nb->addStretch(1);
    nv->addLayout(nb);
    nv->addSpacing(24);
    // Going back keeps the window and its session, so the next attempt starts from their present
    // state; showProgressPage clears the icons and the bar for it.
    connect(m_backButton, &QPushButton::clicked, this, [this] { showPage(m_firstPage); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    m_stack->addWidget(m_notDonePage);
}

// ---- opening

bool UpdateWindow::loadServersAndPictures() {
    // Fills the finished pages with pictures, the stored proxy settings and the last folder. False
    // means that the session could not load its servers, and then runUpdateWindow doesn't show the
    // window.
    const std::string skins = m_deps.appFolder + "/skins";
    // A lookup by name can come back empty, so the pictures of the first page are set just when
    // their widgets are found. m_picture is a member and needs no such check.
    if (auto* strip = findChild<Wallpaper*>("Image1"))
        strip->setPicture(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "comp_w.jpg"))));
    if (auto* pic = findChild<QLabel*>("Image2"))
        pic->setPixmap(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "comp_w.bmp"))));
    m_picture->setPixmap(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "ortvel.jpg"))));
    m_proxyHost->setText(fromCp(m_deps.proxy.host));
    m_proxyPort->setText(fromCp(m_deps.proxy.port));
    // setChecked sends toggled just when the state really changes. With a stored setting of "off"
    // nothing would be sent, so the handler is called by hand on the next line.
    m_useProxy->setChecked(m_deps.proxy.use);
    CheckBox1Click();
    m_path->setText(lastLocalFolder());
    // With no server the update from a folder still works: say how to add one instead of closing.
    if (snedar::app::readUpdateServers(m_deps.appFolder).empty()) {
        m_fromInternet->setEnabled(false);
        m_fromLocal->setChecked(true);
        if (auto* t1 = findChild<QLabel*>("InternetText"))
            t1->hide();
        m_noServerNote->show();
        return true;
    }
    return m_session->loadServers();
}

// ---- first page

void UpdateWindow::leaveFirstPage() {
    // The flag is set before the page is chosen and is also what startUpdate goes by later: with
    // it on, the proxy fields are not read.
    m_session->localUpdate = !m_fromInternet->isChecked();
    showPage(m_session->localUpdate ? m_localPage : m_serverPage);
    // The focus is set after the page change, so it lands on a widget the user can see: the path
    // to type in, or the button to connect with.
    if (m_session->localUpdate)
        m_path->setFocus();
    else
        m_connectButton->setFocus();
}

void UpdateWindow::cancelAtFirstPage() {
    done(QDialog::Rejected);
}

// Takes the place of QDialog::done, through which the window closes, so the clean-up holds for
// cancelling, closing and restarting alike. The search and the transfer are stopped before the
// base class ends the modal loop.
void UpdateWindow::done(int result) {
    // Nothing of this window goes on once it is closed.
    m_search.stop();
    m_http->abort();
    QDialog::done(result);
}

void UpdateWindow::cancelConnection() {
    // done aborts the transfer too. Calling it here first means the cancel button ends the
    // transfer without depending on how the window is closed.
    m_http->abort();
    done(QDialog::Rejected);
}

// Qt calls this for Escape and for a close request from the window system. The restart page falls
// through as well, so there the button is the one way on, and a changed database isn't left
// without the restart its text asks for.
void UpdateWindow::reject() {
    // Escape does what the page's own way back does; the progress pages have none.
    QWidget* page = currentPage();
    if (page == m_firstPage)
        BitBtn2Click();
    else if (page == m_serverPage)
        AbortButtClick();
    else if (page == m_probePage)
        SpeedButton1Click();
    else if (page == m_localPage)
        BitBtn5Click();
    else if (page == m_notDonePage)
        done(QDialog::Rejected); // nothing changed: nothing to restart for
}

// ---- server page

void UpdateWindow::followProxyChoice() {
    const bool on = m_useProxy->isChecked();
    // Grey fields keep their text, so switching the proxy off and on again loses nothing. The
    // colours are read from the window, because the field's own palette holds what the last call
    // put there.
    for (QLineEdit* e : {m_proxyHost, m_proxyPort}) {
        e->setEnabled(on);
        QPalette p = e->palette();
        p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

// A gate for whatever goes to a server: true means the session now has the proxy, false means the
// user has been told why not and the session's old proxy stands. The check box doesn't matter for
// the check, just for the last field that is stored.
bool UpdateWindow::takeProxyFields() {
    auto host = snedar::fromUtf8(m_proxyHost->text().toStdString());
    auto port = snedar::fromUtf8(m_proxyPort->text().toStdString());
    // Both texts are converted before either is judged, so characters from both fields can be
    // named in one message.
    if (!host.ok() || !port.ok()) {
        m_deps.platform.message(
            snedar::cp1251("Эти знаки нельзя сохранить: " + host.unencodable + port.unencodable));
        return false;
    }
    m_session->proxy = {host.text, port.text, m_useProxy->isChecked()};
    return true;
}

void UpdateWindow::beginConnection() {
    if (!takeProxyFields())
        return;
    // The two buttons stay grey until connectToServer returns, which keeps a second connection or
    // a probing from being started from this page meanwhile. They are enabled again after a
    // failure too, so that the user can try once more.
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
    // An empty address or a missing shell is passed over in silence. The greyed buttons already
    // keep most such calls away, but the picture on the progress page has no greyed state.
    if (!utf8Address.empty() && m_deps.platform.shell)
        m_deps.platform.shell->openDocument(utf8Address);
}

bool UpdateWindow::eventFilter(QObject* watched, QEvent* event) {
    // The release is taken and not the press, as a click is complete just then. Returning true
    // ends the event here; everything else goes on to QDialog as usual.
    if (watched == m_picture && event->type() == QEvent::MouseButtonRelease) {
        Image5Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- probing

void UpdateWindow::findServer() {
    // Tested before the question is put, so the user isn't asked about something that could not
    // start while a transfer is running.
    if (m_http->busy())
        return;
    const std::string text = snedar::cp1251("Для работы этого режима Вы должны находиться\r\n"
                                            "в режиме On-Line. Если соединение с Internet активно\r\n"
                                            "просто нажмите OK,");
    // A platform without a confirm hook counts as agreement. The proxy is read after the answer,
    // so it holds what the fields say at the moment the probing starts.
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
    // currentRow is -1 when no row is current, and it is handed on as it is.
    m_session->chooseServer(m_servers->currentRow());
}

void UpdateWindow::tickProbing() {
    m_session->probeTick();
}

// ---- the update

void UpdateWindow::startUpdate() {
    // The flag is shared with startLocalUpdate, so an update from a server and one from a folder
    // can't overlap. It is needed because showStage lets events be handled while start() is still
    // at work.
    if (m_updating)
        return;
    if (!m_session->localUpdate && !takeProxyFields())
        return;
    m_updating = true;
    m_animation->start();
    if (!m_session->start())
        m_animation->stop(); // stopped where it failed: nothing runs any more
    // Cleared on success and failure alike; if it stayed set, every later attempt from this window
    // would be turned away.
    m_updating = false;
}

void UpdateWindow::abortUpdate() {
    // Greyed first, so a second impatient click finds nothing to press. showProgressPage turns the
    // button on again for a new update.
    m_abortButton->setEnabled(false);
    m_session->abort();
}

void UpdateWindow::restartProgram() {
    // The last stage gets its tick here, when the user agrees to the restart, and not when the end
    // page comes up.
    showStage(4, upd::kStageDone);
    m_search.stop();
    done(QDialog::Accepted);
    // Runs after done, so the search and the transfer have already been told to stop when the
    // program restarts.
    if (m_deps.restart)
        m_deps.restart();
}

// ---- local folder page

void UpdateWindow::browseForFolder() {
    QString start = m_path->text();
    QString dir = QFileDialog::getExistingDirectory(this, u("Выберите папку с обновлением"), start,
                                                    QFileDialog::ShowDirsOnly);
    // A cancelled dialog gives an empty text, and the path that was typed or found before stays in
    // the field.
    if (!dir.isEmpty())
        m_path->setText(dir);
}

void UpdateWindow::findFolderAutomatically() {
    // One search at a time: a second run would share m_searchTook and the status panels with the
    // first.
    if (m_search.running())
        return;
    m_findAutomaticallyButton->hide();
    m_stopSearchButton->show();
    // Cleared before run is called, since a find can be reported while run is still going and
    // would otherwise be wiped out afterwards.
    m_searchTook = false;
    // Every index.db met on the roots is reported to fileFound, which decides whether it counts.
    // The pump is passed along so that the window can answer during the search and the stop button
    // works.
    m_search.run(m_searchRoots, "index.db", *this, m_deps.platform.pump);
}

void UpdateWindow::stopFolderSearch() {
    m_search.stop();
    m_stopSearchButton->hide();
    m_findAutomaticallyButton->show();
}

void UpdateWindow::backFromLocalPage() {
    m_stopSearchButton->hide();
    // With a search still running the start button stays hidden, and searchFinished brings it back
    // when the search ends.
    m_findAutomaticallyButton->setVisible(!m_search.running());
    showPage(m_firstPage);
}

void UpdateWindow::startLocalUpdate() {
    if (m_updating)
        return;
    // Spaces alone count as no folder, but a path that passes goes on exactly as typed, with any
    // spaces at its ends, as they may belong to its name.
    if (m_path->text().trimmed().isEmpty()) {
        m_deps.platform.message(
            cp(u("Не указана папка с обновлением. Впишите путь к ней или нажмите «Найти...» либо "
                 "«Найти автоматически».")));
        m_path->setFocus();
        return;
    }
    m_session->localUpdate = true;
    // The path goes over as UTF-8, unlike the texts for the message boxes, which are converted
    // with cp. Passing it through the code page would lose folder names that it can't hold.
    m_session->localFolder = m_path->text().toStdString();
    // Remembered before the update starts, so a folder that led to a failed attempt is offered
    // again in the next window too.
    lastLocalFolder() = m_path->text();
    m_updating = true;
    m_animation->start();
    if (!m_session->start())
        m_animation->stop();
    m_updating = false;
}

void UpdateWindow::folderEntered(const std::string& folder) {
    // Every folder would be too many repaints: the panel follows at the pace of the eye.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // At most one change in 40 ms, or 25 a second: with a folder shown at 1000 ms, one entered at
    // 1030 is skipped and one at 1040 is shown. Skipped names are not made up for later.
    if (now - m_lastFolderShown < 40)
        return;
    m_lastFolderShown = now;
    StatusPanel[0]->setText(QString::fromStdString(folder));
}

void UpdateWindow::fileFound(const std::string& folder, const std::string&) {
    // An index.db whose files are not beside it is not an update (a web
    // server's page, a copy left half-way): the search goes on.
    if (!upd::isCompleteUpdateFolder(folder))
        return;
    const QString found = QString::fromStdString(folder);
    StatusPanel[0]->setText(u("Обновление найдено"));
    // The user has the last word: refusing leaves the search running, and the next complete folder
    // is asked about in the same way. Without a confirm hook the first complete folder is taken.
    if (m_deps.platform.confirm &&
        !m_deps.platform.confirm->confirm(cp(u("Найдено обновление в папке\r\n%1\r\n\r\nВзять его отсюда?\r\n"
                                               "(«Отмена» — искать дальше)")
                                                 .arg(found)),
                                          cp(u("Найти автоматически")))) {
        StatusPanel[0]->setText(u("Поиск продолжается..."));
        return;
    }
    StatusPanel[1]->clear();
    // Set before the search is stopped, because searchFinished reads it to tell a folder that was
    // taken from a search that was broken off. In the other order the panel could say that the
    // search was stopped although a folder had been found.
    m_searchTook = true;
    m_search.stop();
    StatusPanel[0]->setText(u("Обновление найдено"));
    // The folder is put into the field and the update isn't started; that takes the user's own
    // press on the continue button.
    m_path->setText(found);
    m_stopSearchButton->hide();
}

void UpdateWindow::searchFinished() {
    // Runs at the end of a search, whether it found, gave up or was stopped, and puts the two
    // buttons back as they were before it.
    m_stopSearchButton->hide();
    m_findAutomaticallyButton->show();
    // The last folder searched would stay in the panel as if it were an answer.
    if (!m_searchTook)
        StatusPanel[0]->setText(m_search.stopped() ? u("Поиск остановлен") : u("Обновление не найдено"));
    // The right panel says that the search is over, the left one what came of it: the taken
    // folder's message is left standing, otherwise it reads stopped or not found.
    StatusPanel[1]->setText(u("Поиск окончен"));
}

// ---- UpdateView

void UpdateWindow::setPanel(int panel, const std::string& text) {
    QString shown = fromCp(text);
    // The transfer's own word for a finished GET.
    if (shown == QLatin1String("Get Succeeded"))
        shown = u("Файл получен");
    // Just the lowest bit of the number is used, so any value picks one of the two labels; the bar
    // below answers to panel 1 exactly.
    StatusPanel[panel & 1]->setText(shown);
    // "N из M принято": the bar moves within the step of the file coming in.
    static const QRegularExpression received(u("^(\\d+) из (\\d+) принято$"));
    const auto m = received.match(shown);
    if (panel == 1 && m.hasMatch()) {
        // With m_progressBase 3, "700 из 1000 принято" gives 300 + 700 * 99 / 1000 = 369, and the
        // whole file 399, so 400 is reached through setProgress alone. The product is worked out
        // in 64 bits, as the size of a large file times 99 would overflow an int.
        const qint64 got = m.captured(1).toLongLong(), total = m.captured(2).toLongLong();
        if (total > 0)
            m_progress->setValue(
                std::min(m_progress->maximum(),
                         m_progressBase * kProgressStep +
                             static_cast<int>(std::min<qint64>(got, total) * (kProgressStep - 1) / total)));
    }
}

void UpdateWindow::showCurrentServer(const std::string& address) {
    // A server that becomes the current one is shown on both pages; probing, by contrast, writes
    // to the probe page alone, so the title doesn't flicker through all the servers asked.
    m_title->setText(fromCp(address));
    m_chosenServer->setText(fromCp(address));
}

void UpdateWindow::showProbing(bool shown) {
    if (shown) {
        // The page underneath is noted on the first call only; noting the probe page itself would
        // make continueAfterProbing return to the page it is leaving.
        if (currentPage() != m_probePage)
            m_underProbe = currentPage();
        showPage(m_probePage);
    } else if (currentPage() == m_probePage) {
        // Nothing happens when another page is already in front, so hiding twice is harmless. The
        // server page stands in when no page was noted.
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
    // Refilling the names would drop the current row and with it the user's choice, so equal
    // counts leave them alone. An equal count is taken to mean the same servers in the same order.
    if (m_servers->count() != static_cast<int>(servers.size())) {
        m_servers->clear();
        for (const auto& s : servers)
            m_servers->addItem(fromCp(s));
    }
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

void UpdateWindow::showMessage(const std::string& crlfJoined) {
    // setPlainText shows any tags in the server's message as they are written, and nothing in it
    // can change the look of the page.
    m_message->setPlainText(fromCp(crlfJoined).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // setAlignment works on the selected paragraphs, so all are selected for it. Moving the cursor
    // to the start afterwards removes the marking and shows the message from its first line.
    m_message->selectAll();
    m_message->setAlignment(Qt::AlignHCenter);
    QTextCursor c = m_message->textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    m_message->setTextCursor(c);
}

void UpdateWindow::messageFetched() {
    // The swap of the rows has to come before showPage, which reads it to find the button for
    // Enter; the focus comes last, when the button is enabled and on the page in front.
    m_connectRow->hide();
    m_continueRow->show();
    m_continueButton->setEnabled(true);
    showPage(m_serverPage);
    m_continueButton->setFocus();
}

void UpdateWindow::showProgressPage() {
    // Clears the traces of an earlier attempt in this window: icons, bar and the greyed abort
    // button. Until setProgressMax is called the bar has room for a single step.
    for (QLabel* icon : StageIcon)
        icon->clear();
    m_abortButton->setEnabled(true);
    m_progressBase = 0;
    m_progress->setRange(0, kProgressStep);
    m_progress->setValue(0);
    showPage(m_progressPage);
}

void UpdateWindow::showStage(int stage, int image) {
    // Stage 1 is icon 0 and stage 4 is icon 3; other numbers would reach outside the icons and are
    // ignored.
    if (stage < 1 || stage > 4)
        return;
    StageIcon[stage - 1]->setPixmap(stagePicture(image));
    StageIcon[stage - 1]->setProperty("image", image);
    // Events are let through so that the new icon is painted at once, while the update is still at
    // work. Clicks get through as well, which is what the m_updating guard has to deal with.
    if (m_deps.platform.pump)
        m_deps.platform.pump->processEvents();
}

void UpdateWindow::showBlockName(const std::string& name) {
    m_block->setText(fromCp(name));
}

void UpdateWindow::setProgressMax(int max) {
    // Three lines make a range from 0 to 300. Zero or fewer count as one, because a range of 0 to
    // 0 makes the bar run as a busy indicator.
    m_progress->setRange(0, std::max(1, max) * kProgressStep);
}

void UpdateWindow::setProgress(int value) {
    // Kept so that setPanel can add the received part of a file on top of the finished steps. It
    // holds the value as given, and just the bar is held to its maximum, as QProgressBar would
    // ignore anything larger.
    m_progressBase = value;
    m_progress->setValue(std::min(value * kProgressStep, m_progress->maximum()));
}

void UpdateWindow::showEndPage(const upd::UpdateEnd& end) {
    // Whichever end it is, the animation stops and the abort button goes grey before a page is
    // chosen, as there is nothing left to break off.
    m_animation->stop();
    m_abortButton->setEnabled(false);
    // This branch returns early with its own page and its own focus. Its text promises that the
    // database is unchanged, so an end that has applied even one block must not come with this
    // kind.
    if (end.kind == upd::UpdateEnd::Kind::NotDone) {
        QString text = end.aborted ? u("Вы прервали обновление.") : u("Обновление остановилось на ошибке.");
        if (!end.aborted && !end.reason.empty())
            text += u("\n") + fromCp(end.reason).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text += u("\n\nФайлы базы данных не изменились, перезапускать программу не нужно.\n"
                  "Нажмите «Назад», чтобы попробовать снова, или «Закрыть».");
        m_notDoneText->setText(text);
        showPage(m_notDonePage);
        m_closeButton->setFocus();
        return;
    }
    // A complete update needs no details. An incomplete one shares the restart page, since the
    // blocks already applied need the restart just as much.
    if (end.kind == upd::UpdateEnd::Kind::Completed) {
        m_restartText->setText(
            u("\n\nПосле завершения обновления программы,\nеё надо перегрузить.\nСделаем это сейчас."));
    } else {
        QString text = end.aborted ? u("\nОбновление прервано и выполнено не полностью.")
                                   : u("\nОбновление выполнено не полностью.");
        if (!end.applied.empty()) {
            QStringList names;
            // With eight blocks applied the first five are named and " и ещё 3" is added; with
            // five or fewer all are named and nothing is added.
            for (std::size_t i = 0; i < end.applied.size() && i < 5; ++i)
                names << fromCp(end.applied[i]);
            QString list = names.join(QStringLiteral(", "));
            if (end.applied.size() > 5)
                list += u(" и ещё %1").arg(end.applied.size() - 5);
            text += u("\nПрименены блоки: %1.").arg(list);
        }
        if (!end.unfinished.empty())
            text += u("\nБлок %1 выполнен не до конца, при следующем обновлении он будет выполнен заново.")
                        .arg(fromCp(end.unfinished));
        // The reason is put on one line here, its line breaks turned into spaces, because this
        // page may also carry the block names and the unfinished block. After an abort the user
        // knows the reason, so it is left out.
        if (!end.aborted && !end.reason.empty())
            text += u("\n") + fromCp(end.reason).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text += u("\n\nЧтобы программа увидела изменения, её надо перезапустить.\nСделаем это сейчас.");
        m_restartText->setText(text);
    }
    showPage(m_restartPage);
    m_restartButton->setFocus();
}

namespace snedar::ui {

void runUpdateWindow(QWidget* parent, UpdateWindow::Deps deps) {
    // Worked out before deps is moved into the window; afterwards the folder in deps could no
    // longer be relied on.
    const std::string ndx = deps.appFolder + "/db/base.ndx";
    UpdateWindow w(std::move(deps), parent);
    // Kept in a variable so that the index is removed on both outcomes and before the window
    // opens. A false result skips exec, and the window goes away unseen.
    const bool ok = w.FormCreate();
    // The title index goes whatever follows: the next start rebuilds it.
    ::unlink(ndx.c_str());
    if (ok)
        w.exec();
}

} // namespace snedar::ui
