/*
 * Shows the modal window that updates the database from a server or from a local folder, with one
 * page of a stack up at a time. Button handlers pass the user's choices to an UpdateSession, which
 * holds the dialog as its UpdateView and drives the pages, panels, stage icons and progress bar
 * through it. Transfers wait in a local event loop and the folder search is given an event pump,
 * so clicks can arrive while a handler is still running; flags such as m_updating and disabled
 * buttons keep work from starting twice. The pages must be built before FormCreate fills them, and
 * FormCreate must succeed before the window is run. Closing goes through done(), which stops the
 * search and the transfer first.
 */
#include "ui/update/TConnectf.h"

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

// The parent owns the button. The object name is what findChild looks up, and the 25-pixel height
// is a floor that callers raise for buttons with larger captions.
QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(25);
    return b;
}

// Plain text format keeps Qt from guessing: a server address, block name or folder containing
// angle brackets is shown as written, not read as markup. With no name given the label stays
// anonymous.
QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr) {
    auto* l = new QLabel(text, parent);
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
    // Palette and font are changed as copies and set back, so the label keeps the rest of its
    // inherited look and its neighbours are not touched.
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
    // A new QPixmap has undefined contents, so it is cleared before painting. An image value that
    // matches none of the three branches therefore gives an empty transparent icon.
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    if (image == upd::kStageDone) {
        p.setBrush(QColor(0x20, 0xA0, 0x30));
        p.setPen(QPen(QColor(0x10, 0x60, 0x18), 1));
        // The 28-pixel circle starts at 2, which leaves room inside the 32-pixel square for the
        // outline and its smoothing.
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
    return snedar::cp1251(s.toStdString());
}

// The progress bar counts the script's lines, each in this many parts, so
// that it moves while a file of a line comes in.
constexpr int kProgressStep = 100;

// A probe time, counted in ticks of 5 ms, in milliseconds; empty stays empty.
QString probeTime(const QString& ticks) {
    bool ok = false;
    // Text that is not a whole number, the empty string included, fails the conversion and is
    // returned unchanged. "12" becomes 60 ms, and 500 ticks make the 2.5 seconds named in the
    // tooltip of TimeList.
    const int n = ticks.toInt(&ok);
    return ok ? QString::fromUtf8("%1 мс").arg(n * 5) : ticks;
}

// The local update folder lives for the rest of the run, past this window.
QString& lastLocalFolder() {
    // Handed out by reference: BitBtn4Click assigns through it, and FormCreate of the next window
    // reads it back into PathEdit. It starts empty.
    static QString folder;
    return folder;
}

// Newlines go between the parts and not after the last, so a label gets no blank line at its end.
QString lines(std::initializer_list<const char*> l) {
    QStringList out;
    for (const char* s : l)
        out << u(s);
    return out.join('\n');
}

} // namespace

TConnectf::TConnectf(Deps deps, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint), m_deps(std::move(deps)) {
    setObjectName("Connectf");
    setWindowTitle(u("Обновление базы данных"));
    setModal(true);
    setFixedSize(540, 420);

    // The order matters here: the HTTP client takes the wait object by reference, and the session
    // takes the client, the timer and this dialog, so each has to exist before the one that uses
    // it.
    m_wait = std::make_unique<snedar::ui::QtTransferWait>();
    m_timer = std::make_unique<snedar::ui::QtTickTimer>();
    m_http = std::make_unique<upd::CurlHttpClient>(*m_wait);
    m_session = std::make_unique<upd::UpdateSession>(m_deps.appFolder, m_deps.platform, *m_http, *m_timer,
                                                     static_cast<upd::UpdateView&>(*this));
    m_searchRoots = upd::removableMediaRoots();
    // The file system root of the program's folder is appended after the removable media, which
    // gives the search the order promised by the tooltip of FindAuto.
    m_searchRoots.push_back({upd::FileSearch::fileSystemRoot(m_deps.appFolder), false, -1});
    // Loaded ahead of the pages, because buildServerPage enables the news and home buttons by
    // whether these addresses are empty.
    m_pages = upd::loadUpdatePages(m_deps.appFolder);

    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_stack = new QStackedWidget(this);
    v->addWidget(m_stack, 1);
    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    StatusPanel[0] = label(bar, u("Соединение:"), "StatusPanel0");
    StatusPanel[0]->setFixedWidth(250);
    StatusPanel[1] = label(bar, QString(), "StatusPanel1");
    bar->addWidget(StatusPanel[0]);
    bar->addWidget(StatusPanel[1], 1);
    v->addWidget(bar);

    // The builders set the page and button pointers that showPage compares, and its search for
    // child buttons finds just those already built. So the first showPage comes after all of them.
    buildFirstPage();
    buildServerPage();
    buildProbePage();
    buildLocalPage();
    buildProgressPages();
    showPage(FirstPage);
}

// done() stops both on a normal close. This covers a window that is destroyed without being run,
// as when FormCreate returns false.
TConnectf::~TConnectf() {
    m_search.stop();
    m_http->abort();
}

void TConnectf::setLocalPauseMs(int ms) {
    m_session->localPauseMs = ms;
}
void TConnectf::setStallSeconds(int seconds) {
    m_http->setStallSeconds(seconds);
}

QWidget* TConnectf::currentPage() const {
    return m_stack->currentWidget();
}

// Every page change goes through here, so that the Enter key follows the page. For the server page
// the choice depends on which row is up at the moment of the call, so the rows must be swapped
// first. isHidden() tells that even while the page itself is not on show, which isVisible() would
// not.
void TConnectf::showPage(QWidget* page) {
    m_stack->setCurrentWidget(page);
    // Enter presses the page's own way on; the progress page has none, so Enter never aborts.
    QPushButton* main = page == FirstPage     ? BitBtn3
                        : page == ServerPage  ? (ContinueRow->isHidden() ? ButtonConnect : EndConButton)
                        : page == ProbePage   ? SButton3
                        : page == LocalPage   ? BitBtn4
                        : page == RestartPage ? BitBtn1
                        : page == NotDonePage ? CloseButton
                                              : nullptr;
    // Buttons in a QDialog are auto-default from the start, so Enter could press whichever one Qt
    // prefers. Both flags are cleared on every button but the chosen one; on the progress page the
    // choice is null and all of them lose the flags.
    for (QPushButton* b : findChildren<QPushButton*>()) {
        b->setAutoDefault(b == main);
        b->setDefault(b == main);
    }
}

// ---- pages

void TConnectf::buildFirstPage() {
    // Made without a parent, like the other pages: addWidget at the end of the builder hands
    // ownership to the stack.
    FirstPage = new QWidget;
    FirstPage->setObjectName("FirstPage");
    auto* h = new QHBoxLayout(FirstPage);
    h->setContentsMargins(0, 0, 8, 8);
    auto* strip = new Wallpaper(FirstPage, Wallpaper::Mode::Stretch);
    // The strip and the picture on it are kept in no member. FormCreate finds them by these names
    // to load their images, so a renamed one would stay blank.
    strip->setObjectName("Image1");
    strip->setFixedWidth(140);
    auto* sv = new QVBoxLayout(strip);
    auto* pic = new QLabel(strip);
    pic->setObjectName("Image2");
    pic->setAlignment(Qt::AlignCenter);
    // The stretches of 1 above and 2 below put the picture a third of the way down the free
    // height: of 300 spare pixels, 100 go above it and 200 below.
    sv->addStretch(1);
    sv->addWidget(pic);
    sv->addStretch(2);
    h->addWidget(strip);

    auto* right = new QVBoxLayout;
    right->setContentsMargins(12, 16, 4, 0);
    RadioInternet = new QRadioButton(u("Получение обновления из Internet"), FirstPage);
    RadioInternet->setObjectName("RadioInternet");
    // Both radio buttons have FirstPage as parent, so Qt makes them exclusive. Checking one clears
    // the other, and BitBtn3Click needs to test just this one.
    RadioInternet->setChecked(true);
    QFont bold = RadioInternet->font();
    bold.setBold(true);
    RadioInternet->setFont(bold);
    right->addWidget(RadioInternet);
    QLabel* t1 =
        paragraph(FirstPage, u("Вы получите возможность подключиться к одному из наших серверов и получить "
                               "самые последние обновления рецептов."));
    // The margin of 22 sets the text in beneath the caption of its radio button; the other texts
    // of this column use the same value.
    t1->setContentsMargins(22, 0, 0, 0);
    t1->setObjectName("InternetText");
    right->addWidget(t1);
    NoServerNote = redLabel(
        FirstPage, lines({"Сервер обновлений не задан. Добавьте его", "адрес в закладке «Настройки», группа",
                          "«Серверы», кнопка «Обновление...»."}));
    NoServerNote->setObjectName("NoServerNote");
    NoServerNote->setContentsMargins(22, 0, 0, 0);
    // Stays hidden until FormCreate finds that no update server is set; the note then takes the
    // place of InternetText.
    NoServerNote->hide();
    right->addWidget(NoServerNote);
    right->addSpacing(14);
    RadioLocal = new QRadioButton(u("Получение обновления из локальной папки"), FirstPage);
    RadioLocal->setObjectName("RadioLocal");
    RadioLocal->setFont(bold);
    right->addWidget(RadioLocal);
    QLabel* t2 =
        paragraph(FirstPage, u("Вы можете выбрать этот режим, если получили от автора архив с "
                               "добавлениями к базе данных и разместили его в папке на Вашем жёстком "
                               "диске."));
    t2->setContentsMargins(22, 0, 0, 0);
    right->addWidget(t2);
    right->addSpacing(8);
    QLabel* warn = redLabel(FirstPage, u("Внимание!"));
    warn->setContentsMargins(22, 0, 0, 0);
    right->addWidget(warn);
    QLabel* t3 =
        paragraph(FirstPage, u("После локального обновления рекомендуем подключиться к серверу для докачки "
                               "самых последних обновлений."));
    t3->setContentsMargins(22, 0, 0, 0);
    right->addWidget(t3);
    right->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn2 = button(FirstPage, "BitBtn2", u("Отмена"));
    BitBtn3 = button(FirstPage, "BitBtn3", u("Продолжить"));
    buttons->addWidget(BitBtn2);
    buttons->addWidget(BitBtn3);
    right->addLayout(buttons);
    h->addLayout(right, 1);
    connect(BitBtn2, &QPushButton::clicked, this, &TConnectf::BitBtn2Click);
    connect(BitBtn3, &QPushButton::clicked, this, &TConnectf::BitBtn3Click);
    m_stack->addWidget(FirstPage);
}

void TConnectf::buildServerPage() {
    ServerPage = new QWidget;
    ServerPage->setObjectName("ServerPage");
    auto* v = new QVBoxLayout(ServerPage);
    v->setContentsMargins(8, 8, 8, 8);
    TitlePanel = label(ServerPage, QString(), "TitlePanel");
    TitlePanel->setAlignment(Qt::AlignCenter);
    // A label does not paint its own background by default, so without this the dark blue set in
    // the palette below would not appear and the white text would stand on the plain window
    // colour.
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
    v->addWidget(TitlePanel);

    auto* h = new QHBoxLayout;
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
    h->addLayout(left, 1);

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
    h->addLayout(side);
    v->addLayout(h, 1);

    // The bottom of the page has two rows that take turns. This one is up until the server's
    // message has come; messageFetched then hides it and shows ContinueRow.
    ConnectRow = new QWidget(ServerPage);
    ConnectRow->setObjectName("ConnectRow");
    auto* r1 = new QHBoxLayout(ConnectRow);
    r1->setContentsMargins(0, 0, 0, 0);
    r1->addStretch(1);
    AbortButt = button(ConnectRow, "AbortButt", u("Отменить"));
    ButtonConnect = button(ConnectRow, "ButtonConnect", u("Получить\nобновление"));
    // The caption of ButtonConnect has two lines, which do not fit the 25 pixels given by
    // button(). Its neighbour is raised too, so that the row stays even.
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
    // A page with no address would make openPage do nothing, so its button is greyed out instead
    // of seeming dead.
    ButtonNews->setEnabled(!m_pages.news.empty());
    ButtonHome->setEnabled(!m_pages.home.empty());
    // messageFetched enables it: the update from a server goes on after the server's message has
    // been shown.
    EndConButton->setEnabled(false);
    ContinueRow->hide();
    v->addWidget(ContinueRow);

    connect(CheckBox1, &QCheckBox::toggled, this, &TConnectf::CheckBox1Click);
    connect(SpeedButton3, &QPushButton::clicked, this, &TConnectf::SpeedButton3Click);
    connect(AbortButt, &QPushButton::clicked, this, &TConnectf::AbortButtClick);
    connect(AbortButt2, &QPushButton::clicked, this, &TConnectf::AbortButtClick);
    connect(ButtonConnect, &QPushButton::clicked, this, &TConnectf::ButtonConnectClick);
    connect(ButtonNews, &QPushButton::clicked, this, &TConnectf::ButtonNewsClick);
    connect(ButtonHome, &QPushButton::clicked, this, &TConnectf::ButtonHomeClick);
    connect(EndConButton, &QPushButton::clicked, this, &TConnectf::EndConButtonClick);
    // The toggled signal comes on a change and not for the initial state, so the handler is called
    // by hand to grey out the proxy fields while the box is clear.
    CheckBox1Click();
    m_stack->addWidget(ServerPage);
}

void TConnectf::buildProbePage() {
    ProbePage = new QWidget;
    ProbePage->setObjectName("ProbePage");
    auto* v = new QVBoxLayout(ProbePage);
    v->setContentsMargins(8, 8, 8, 8);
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
    // This list is for reading alongside LB, row by row. Taking neither selection nor focus, it
    // cannot seem to offer a choice of its own.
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
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    SpeedButton1 = button(ProbePage, "SpeedButton1", u("Отменить"));
    SButton3 = button(ProbePage, "SButton3", u("Продолжить обновление"));
    buttons->addWidget(SpeedButton1);
    buttons->addWidget(SButton3);
    v->addLayout(buttons);
    connect(SpeedButton1, &QPushButton::clicked, this, &TConnectf::SpeedButton1Click);
    connect(SButton3, &QPushButton::clicked, this, &TConnectf::SButton3Click);
    // A click is heard even on the row that is already current, where currentRowChanged would stay
    // silent.
    connect(LB, &QListWidget::itemClicked, this, [this] { LBClick(); });
    // Follows the arrow keys, which move the current row and the selection together. Clearing the
    // list reports row -1, for which there is no item to ask, and a row that is current without
    // being selected counts as no choice.
    connect(LB, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && LB->item(row)->isSelected())
            LBClick();
    });
    m_stack->addWidget(ProbePage);
}

void TConnectf::buildLocalPage() {
    LocalPage = new QWidget;
    LocalPage->setObjectName("LocalPage");
    auto* v = new QVBoxLayout(LocalPage);
    v->setContentsMargins(16, 12, 16, 8);
    QLabel* heading =
        label(LocalPage, lines({"Введите путь к папке,", "в которой Вы разместили обновление"}));
    QFont hf = heading->font();
    hf.setBold(true);
    hf.setUnderline(true);
    heading->setFont(hf);
    heading->setAlignment(Qt::AlignCenter);
    v->addWidget(heading);
    v->addSpacing(8);
    v->addWidget(redLabel(LocalPage, u("Напоминаем:")));
    v->addWidget(
        label(LocalPage, lines({"полученное в виде файла обновление перед",
                                "использованием необходимо распаковать", "в любую папку на диске."})));
    v->addSpacing(6);
    v->addWidget(redLabel(LocalPage, u("Для обновления с CD-ROM:")));
    v->addWidget(label(LocalPage, u("Просто укажите папку UPGRADE на нём.")));
    v->addSpacing(10);
    auto* path = new QHBoxLayout;
    PathEdit = new QLineEdit(LocalPage);
    PathEdit->setObjectName("PathEdit");
    BitBtn6 = button(LocalPage, "BitBtn6", u("Найти..."));
    path->addWidget(PathEdit, 1);
    path->addWidget(BitBtn6);
    v->addLayout(path);
    auto* auto_ = new QHBoxLayout;
    FindAuto = button(LocalPage, "FindAuto", u("Найти автоматически"));
    FindAuto->setToolTip(u("Ищет обновление сначала на съёмных дисках и компакт-дисках, затем на диске "
                           "программы; найденную папку надо подтвердить"));
    Button2 = button(LocalPage, "Button2", u("Прекратить"));
    // FindAuto and Button2 stand for the two states of one search: a hidden widget takes no room
    // in the layout, so the visible one appears in the same place.
    Button2->hide();
    auto_->addWidget(FindAuto);
    auto_->addWidget(Button2);
    auto_->addStretch(1);
    v->addLayout(auto_);
    v->addStretch(1);
    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    BitBtn5 = button(LocalPage, "BitBtn5", u("Назад"));
    BitBtn4 = button(LocalPage, "BitBtn4", u("Продолжить"));
    buttons->addWidget(BitBtn5);
    buttons->addWidget(BitBtn4);
    v->addLayout(buttons);
    connect(BitBtn6, &QPushButton::clicked, this, &TConnectf::BitBtn6Click);
    connect(FindAuto, &QPushButton::clicked, this, &TConnectf::FindAutoClick);
    connect(Button2, &QPushButton::clicked, this, &TConnectf::Button2Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TConnectf::BitBtn5Click);
    connect(BitBtn4, &QPushButton::clicked, this, &TConnectf::BitBtn4Click);
    m_stack->addWidget(LocalPage);
}

void TConnectf::buildProgressPages() {
    ProgressPage = new QWidget;
    ProgressPage->setObjectName("ProgressPage");
    auto* v = new QVBoxLayout(ProgressPage);
    v->setContentsMargins(8, 8, 8, 8);
    BlockPanel = label(ProgressPage, QString(), "BlockPanel");
    BlockPanel->setAlignment(Qt::AlignCenter);
    BlockPanel->setFrameShape(QFrame::Panel);
    BlockPanel->setFrameShadow(QFrame::Sunken);
    BlockPanel->setMinimumHeight(24);
    v->addWidget(BlockPanel);
    auto* h = new QHBoxLayout;
    auto* state = new QGroupBox(u("Состояние"), ProgressPage);
    state->setObjectName("GroupBox3");
    auto* sg = new QGridLayout(state);
    const char* captions[] = {"Загрузка алгоритма", "Загрузка файлов", "Фиксация обновления", "Завершение"};
    // Stages are counted from 1 in showStage and in the object names, but from 0 in the array:
    // caption 0 belongs to StageIcon1.
    for (int i = 0; i < 4; ++i) {
        StageIcon[i] = new QLabel(state);
        StageIcon[i]->setObjectName(QStringLiteral("StageIcon%1").arg(i + 1));
        StageIcon[i]->setFixedSize(32, 32);
        sg->addWidget(StageIcon[i], i, 0);
        // The temporary string behind qPrintable lives to the end of this statement, and label()
        // has copied the name by then.
        sg->addWidget(label(state, u(captions[i]), qPrintable(QStringLiteral("StageLabel%1").arg(i + 1))), i,
                      1);
    }
    h->addWidget(state, 1);
    auto* ad = new QVBoxLayout;
    Image5 = new QLabel(ProgressPage);
    Image5->setObjectName("Image5");
    Image5->setFixedSize(234, 30);
    Image5->setScaledContents(true);
    Image5->setCursor(Qt::PointingHandCursor);
    // A QLabel has no clicked signal, so the dialog watches its events and eventFilter turns a
    // mouse release into Image5Click.
    Image5->installEventFilter(this);
    ad->addWidget(Image5);
    QLabel* adText = label(ProgressPage, u("\n\nЗдесь может быть\nВаша реклама"), "AdText");
    adText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ad->addWidget(adText, 1);
    h->addLayout(ad);
    v->addLayout(h, 1);
    auto* bottom = new QHBoxLayout;
    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(m_deps.appFolder + "/skins", "busy_anim.bmp")));
    Animate1 = new FrameAnimation(ProgressPage, frames, 6, 150);
    Animate1->setObjectName("Animate1");
    bottom->addWidget(Animate1);
    ProgressBar1 = new QProgressBar(ProgressPage);
    ProgressBar1->setObjectName("ProgressBar1");
    ProgressBar1->setTextVisible(false);
    bottom->addWidget(ProgressBar1, 1);
    Abortconnect = button(ProgressPage, "Abortconnect", u("Прервать"));
    bottom->addWidget(Abortconnect);
    v->addLayout(bottom);
    connect(Abortconnect, &QPushButton::clicked, this, &TConnectf::AbortconnectClick);
    m_stack->addWidget(ProgressPage);

    RestartPage = new QWidget;
    RestartPage->setObjectName("RestartPage");
    auto* rv = new QVBoxLayout(RestartPage);
    QLabel* text = RestartText = label(RestartPage, QString(), "RestartText");
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont rf = text->font();
    rf.setPointSize(rf.pointSize() + 2);
    text->setFont(rf);
    rv->addWidget(text, 1);
    auto* rb = new QHBoxLayout;
    rb->addStretch(1);
    BitBtn1 = button(RestartPage, "BitBtn1", u("Перезапуск"));
    BitBtn1->setMinimumSize(140, 36);
    rb->addWidget(BitBtn1);
    rb->addStretch(1);
    rv->addLayout(rb);
    rv->addSpacing(24);
    connect(BitBtn1, &QPushButton::clicked, this, &TConnectf::BitBtn1Click);
    m_stack->addWidget(RestartPage);

    NotDonePage = new QWidget;
    NotDonePage->setObjectName("NotDonePage");
    auto* nv = new QVBoxLayout(NotDonePage);
    NotDoneText = label(NotDonePage, QString(), "NotDoneText");
    NotDoneText->setWordWrap(true);
    NotDoneText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    NotDoneText->setTextFormat(Qt::PlainText);
    nv->addSpacing(24);
    QLabel* head = label(NotDonePage, u("Обновление не выполнено"), "NotDoneTitle");
    head->setAlignment(Qt::AlignHCenter);
    QFont hf = head->font();
    hf.setPointSize(hf.pointSize() + 4);
    hf.setBold(true);
    head->setFont(hf);
    nv->addWidget(head);
    nv->addSpacing(12);
    NotDoneText->setFont(rf);
    nv->addWidget(NotDoneText, 1);
    auto* nb = new QHBoxLayout;
    nb->addStretch(1);
    BackButton = button(NotDonePage, "BackButton", u("Назад"));
    CloseButton = button(NotDonePage, "CloseButton", u("Закрыть"));
    for (QPushButton* b : {BackButton, CloseButton}) {
        b->setMinimumSize(140, 36);
        nb->addWidget(b);
    }
    nb->addStretch(1);
    nv->addLayout(nb);
    nv->addSpacing(24);
    // Going back keeps the window and its session, so another try can begin. What the last try
    // left on the progress page is cleared by showProgressPage when the next one gets there.
    connect(BackButton, &QPushButton::clicked, this, [this] { showPage(FirstPage); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    m_stack->addWidget(NotDonePage);
}

// ---- opening

bool TConnectf::FormCreate() {
    // Fills the finished pages from the settings and the skins folder. The result tells
    // runUpdateWindow whether to open the window: it is false just when servers are listed but the
    // session could not load them.
    const std::string skins = m_deps.appFolder + "/skins";
    if (auto* strip = findChild<Wallpaper*>("Image1"))
        strip->setPicture(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "comp_w.jpg"))));
    if (auto* pic = findChild<QLabel*>("Image2"))
        pic->setPixmap(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "comp_w.bmp"))));
    Image5->setPixmap(QPixmap(QString::fromStdString(snedar::dataFilePath(skins, "ortvel.jpg"))));
    ProxyHost->setText(fromCp(m_deps.proxy.host));
    ProxyPort->setText(fromCp(m_deps.proxy.port));
    CheckBox1->setChecked(m_deps.proxy.use);
    // setChecked emits toggled only if the state changes. The explicit call brings the fields into
    // line also when the stored setting equals the one already shown.
    CheckBox1Click();
    PathEdit->setText(lastLocalFolder());
    // With no server the update from a folder still works: say how to add one instead of closing.
    if (snedar::app::readUpdateServers(m_deps.appFolder).empty()) {
        // The disabled choice must not remain the checked one, since BitBtn3Click goes by
        // RadioInternet. Checking RadioLocal clears it and leads the user to the folder page.
        RadioInternet->setEnabled(false);
        RadioLocal->setChecked(true);
        if (auto* t1 = findChild<QLabel*>("InternetText"))
            t1->hide();
        NoServerNote->show();
        return true;
    }
    return m_session->loadServers();
}

// ---- first page

void TConnectf::BitBtn3Click() {
    // Recorded in the session and not just in the page, because EndConButtonClick later reads it
    // to decide whether the proxy fields matter.
    m_session->localUpdate = !RadioInternet->isChecked();
    showPage(m_session->localUpdate ? LocalPage : ServerPage);
    if (m_session->localUpdate)
        PathEdit->setFocus();
    else
        ButtonConnect->setFocus();
}

void TConnectf::BitBtn2Click() {
    done(QDialog::Rejected);
}

void TConnectf::done(int result) {
    // Nothing of this window goes on once it is closed.
    m_search.stop();
    // A transfer may be waiting in its local event loop beneath this call, so it is told to end
    // before the base class hides the window and lets exec() return.
    m_http->abort();
    QDialog::done(result);
}

void TConnectf::AbortButtClick() {
    m_http->abort();
    done(QDialog::Rejected);
}

void TConnectf::reject() {
    // Escape does what the page's own way back does; the progress pages have none.
    QWidget* page = currentPage();
    // QDialog sends a request to close the window through here as well as Escape. A page missing
    // from this chain, such as ProgressPage or RestartPage, therefore stays open for both. The
    // probe page cancels the probing and the folder page goes back to the first one, so neither
    // closes the window.
    if (page == FirstPage)
        BitBtn2Click();
    else if (page == ServerPage)
        AbortButtClick();
    else if (page == ProbePage)
        SpeedButton1Click();
    else if (page == LocalPage)
        BitBtn5Click();
    else if (page == NotDonePage)
        done(QDialog::Rejected); // nothing changed: nothing to restart for
}

// ---- server page

void TConnectf::CheckBox1Click() {
    const bool on = CheckBox1->isChecked();
    for (QLineEdit* e : {ProxyHost, ProxyPort}) {
        e->setEnabled(on);
        QPalette p = e->palette();
        // The colours come from the dialog's palette, not from the field's own: that one was
        // overwritten by the last call, so the normal background could not be got back from it.
        p.setColor(QPalette::Base, on ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

// Converts both fields to the program's code page and hands them to the session. On failure the
// user is told which characters do not fit, the session keeps its former proxy, and callers must
// give up what they were about to do.
bool TConnectf::takeProxyFields() {
    auto host = snedar::fromUtf8(ProxyHost->text().toStdString());
    auto port = snedar::fromUtf8(ProxyPort->text().toStdString());
    // Both fields are checked even with the box clear, since they are passed on together with it.
    // Characters that fail in either are joined into one message.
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
    // connectToServer may wait in a local event loop, where clicks still arrive. With these two
    // disabled, no second connection or probe can start on top of this one; AbortButt stays
    // enabled to break it off.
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
    // An empty address or a platform without a shell makes this a quiet no-op, so callers need not
    // check.
    if (!utf8Address.empty() && m_deps.platform.shell)
        m_deps.platform.shell->openDocument(utf8Address);
}

bool TConnectf::eventFilter(QObject* watched, QEvent* event) {
    // The release of any mouse button counts as a click, and true ends its handling here.
    // Everything else goes on to QDialog.
    if (watched == Image5 && event->type() == QEvent::MouseButtonRelease) {
        Image5Click();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

// ---- probing

void TConnectf::SpeedButton3Click() {
    // A transfer in progress would share the one HTTP client with the probe, so the click is
    // dropped.
    if (m_http->busy())
        return;
    const std::string text = snedar::cp1251("Для работы этого режима Вы должны находиться\r\n"
                                            "в режиме On-Line. Если соединение с Internet активно\r\n"
                                            "просто нажмите OK,");
    // With no confirm object the question is skipped and the probing goes ahead. The proxy fields
    // are taken after the answer, so a refusal leaves the session as it was.
    if (m_deps.platform.confirm && !m_deps.platform.confirm->confirm(text, {}))
        return;
    if (!takeProxyFields())
        return;
    m_session->probeServers();
}

void TConnectf::SButton3Click() {
    // Leads back to the page that was up before the probing, with the server chosen by then left
    // in the session.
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

// ---- the update

void TConnectf::EndConButtonClick() {
    // The window handles clicks while start() is at work, so a second press could enter here
    // again. The flag is shared with BitBtn4Click and bars a server update and a folder update
    // alike from starting inside a running one.
    if (m_updating)
        return;
    // An update from a folder uses no proxy, so wrong characters in those fields must not stop it.
    if (!m_session->localUpdate && !takeProxyFields())
        return;
    m_updating = true;
    Animate1->start();
    if (!m_session->start())
        Animate1->stop(); // stopped where it failed: nothing runs any more
    // Cleared after success and failure alike, else a new try after BackButton would be ignored.
    m_updating = false;
}

void TConnectf::AbortconnectClick() {
    // Disabled before the session is told, so an impatient second click asks for nothing more.
    // showProgressPage enables it again for the next try.
    Abortconnect->setEnabled(false);
    m_session->abort();
}

void TConnectf::BitBtn1Click() {
    showStage(4, upd::kStageDone);
    m_search.stop();
    // The window is closed before the restart is asked for, so this modal dialog no longer stands
    // over the main window when the program begins to end. The restart is optional; without it the
    // dialog just closes as accepted.
    done(QDialog::Accepted);
    if (m_deps.restart)
        m_deps.restart();
}

// ---- local folder page

void TConnectf::BitBtn6Click() {
    QString start = PathEdit->text();
    QString dir = QFileDialog::getExistingDirectory(this, u("Выберите папку с обновлением"), start,
                                                    QFileDialog::ShowDirsOnly);
    // A cancelled dialog returns an empty string, and the path already typed is then kept.
    if (!dir.isEmpty())
        PathEdit->setText(dir);
}

void TConnectf::FindAutoClick() {
    if (m_search.running())
        return;
    FindAuto->hide();
    Button2->show();
    // Cleared before each search: left over from an earlier find, it would make searchFinished
    // keep quiet about a search that found nothing.
    m_searchTook = false;
    // The pump lets the window handle events during the search, which is how a press of Button2
    // can reach it. Results come back to this object through folderEntered, fileFound and
    // searchFinished.
    m_search.run(m_searchRoots, "index.db", *this, m_deps.platform.pump);
}

void TConnectf::Button2Click() {
    m_search.stop();
    Button2->hide();
    FindAuto->show();
}

void TConnectf::BitBtn5Click() {
    Button2->hide();
    // Going back does not stop the search. While it runs FindAuto stays hidden, and searchFinished
    // brings it back when the search ends.
    FindAuto->setVisible(!m_search.running());
    showPage(FirstPage);
}

void TConnectf::BitBtn4Click() {
    if (m_updating)
        return;
    // Trimming serves this test alone, so that a path of mere spaces counts as none. The folder
    // handed to the session is the text as typed.
    if (PathEdit->text().trimmed().isEmpty()) {
        m_deps.platform.message(
            cp(u("Не указана папка с обновлением. Впишите путь к ней или нажмите «Найти...» либо "
                 "«Найти автоматически».")));
        PathEdit->setFocus();
        return;
    }
    m_session->localUpdate = true;
    m_session->localFolder = PathEdit->text().toStdString();
    // Remembered before the update starts, so that the next window offers the same folder even if
    // this try fails.
    lastLocalFolder() = PathEdit->text();
    m_updating = true;
    Animate1->start();
    if (!m_session->start())
        Animate1->stop();
    m_updating = false;
}

void TConnectf::folderEntered(const std::string& folder) {
    // Every folder would be too many repaints: the panel follows at the pace of the eye.
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    // At most one folder in 40 ms is shown, or 25 a second. After one shown at 1000 ms, a folder
    // at 1030 is skipped and one at 1041 appears.
    if (now - m_lastFolderShown < 40)
        return;
    m_lastFolderShown = now;
    StatusPanel[0]->setText(QString::fromStdString(folder));
}

void TConnectf::fileFound(const std::string& folder, const std::string&) {
    // An index.db whose files are not beside it is not an update (a web
    // server's page, a copy left half-way): the search goes on.
    if (!upd::isCompleteUpdateFolder(folder))
        return;
    const QString found = QString::fromStdString(folder);
    StatusPanel[0]->setText(u("Обновление найдено"));
    // Without a confirm object the first complete folder is taken at once. A refusal returns with
    // the search still running, so later folders are offered in turn.
    if (m_deps.platform.confirm &&
        !m_deps.platform.confirm->confirm(cp(u("Найдено обновление в папке\r\n%1\r\n\r\nВзять его отсюда?\r\n"
                                               "(«Отмена» — искать дальше)")
                                                 .arg(found)),
                                          cp(u("Найти автоматически")))) {
        StatusPanel[0]->setText(u("Поиск продолжается..."));
        return;
    }
    StatusPanel[1]->clear();
    // Marks the search as answered before it is stopped. searchFinished would otherwise see a
    // stopped search and write that over the words saying the update was found.
    m_searchTook = true;
    m_search.stop();
    StatusPanel[0]->setText(u("Обновление найдено"));
    PathEdit->setText(found);
    // Only the stop button goes here; FindAuto returns with searchFinished, when the search has
    // really ended.
    Button2->hide();
}

// Runs for all three outcomes. After a find the first panel keeps its text; otherwise it tells a
// search stopped by the user from one that went through all the roots in vain.
void TConnectf::searchFinished() {
    Button2->hide();
    FindAuto->show();
    // The last folder searched would stay in the panel as if it were an answer.
    if (!m_searchTook)
        StatusPanel[0]->setText(m_search.stopped() ? u("Поиск остановлен") : u("Обновление не найдено"));
    StatusPanel[1]->setText(u("Поиск окончен"));
}

// ---- UpdateView

void TConnectf::setPanel(int panel, const std::string& text) {
    QString shown = fromCp(text);
    // The transfer's own word for a finished GET.
    if (shown == QLatin1String("Get Succeeded"))
        shown = u("Файл получен");
    // Masking the number keeps the index within the two panels: 0 and 1 stand for themselves, and
    // 2 would fall on 0.
    StatusPanel[panel & 1]->setText(shown);
    // "N из M принято": the bar moves within the step of the file coming in.
    static const QRegularExpression received(u("^(\\d+) из (\\d+) принято$"));
    const auto m = received.match(shown);
    if (panel == 1 && m.hasMatch()) {
        const qint64 got = m.captured(1).toLongLong(), total = m.captured(2).toLongLong();
        // A total of zero cannot be divided by. Within a line the file moves the bar by at most 99
        // of its 100 parts: with 3 lines done and 50 of 200 received, it stands at 300 + 50 * 99 /
        // 200 = 324. At 200 of 200 it reaches 399, and setProgress(4) makes the step to 400. Cut
        // to the maximum, as QProgressBar ignores a value beyond its range.
        if (total > 0)
            ProgressBar1->setValue(
                std::min(ProgressBar1->maximum(),
                         m_progressBase * kProgressStep +
                             static_cast<int>(std::min<qint64>(got, total) * (kProgressStep - 1) / total)));
    }
}

void TConnectf::showCurrentServer(const std::string& address) {
    TitlePanel->setText(fromCp(address));
    ChosenServer->setText(fromCp(address));
}

void TConnectf::showProbing(bool shown) {
    if (shown) {
        // The page to return to is noted only on the way in. A second call while the probe page is
        // up would otherwise record that page itself, and there would be no way back.
        if (currentPage() != ProbePage)
            m_underProbe = currentPage();
        // Hiding acts only if the probe page is still the current one, so a late call cannot pull
        // the user away from a page shown since. With nothing noted the way back is the server
        // page.
        showPage(ProbePage);
    } else if (currentPage() == ProbePage) {
        showPage(m_underProbe ? m_underProbe : ServerPage);
    }
}

void TConnectf::probing(const std::string& address) {
    // Changes the label of the probe page alone; TitlePanel keeps the server in use until
    // showCurrentServer sets both.
    ChosenServer->setText(fromCp(address));
}

void TConnectf::showTicks(int ticks) {
    TickPanel->setText(probeTime(QString::number(ticks)));
}

void TConnectf::probeLists(const std::vector<std::string>& servers, const std::vector<std::string>& times) {
    // The addresses are refilled only when their number changes, so the user's selection lives
    // through the updates of the times. This relies on the caller keeping the same servers in the
    // same order while the count stays the same.
    if (LB->count() != static_cast<int>(servers.size())) {
        LB->clear();
        for (const auto& s : servers)
            LB->addItem(fromCp(s));
    }
    // Rebuilt in full on each call. A server without a time gets a blank row, which keeps the rows
    // of both lists side by side.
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

void TConnectf::showMessage(const std::string& crlfJoined) {
    MessageView->setPlainText(fromCp(crlfJoined).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
    // setAlignment works on the paragraphs under the selection, so the whole text is selected to
    // centre all of it. Afterwards the selection is dropped and the cursor put at the start, else
    // a long message would stay highlighted. textCursor() returns a copy, which is why it is set
    // back.
    MessageView->selectAll();
    MessageView->setAlignment(Qt::AlignHCenter);
    QTextCursor c = MessageView->textCursor();
    c.clearSelection();
    c.movePosition(QTextCursor::Start);
    MessageView->setTextCursor(c);
}

void TConnectf::messageFetched() {
    // The rows are swapped before showPage, which picks the button for Enter by whether
    // ContinueRow is hidden. The focus comes last, because a disabled button cannot take it.
    ConnectRow->hide();
    ContinueRow->show();
    EndConButton->setEnabled(true);
    showPage(ServerPage);
    EndConButton->setFocus();
}

void TConnectf::showProgressPage() {
    // Wipes what an earlier try left: stage icons, the disabled abort button and the bar's
    // position. The range of one step holds until setProgressMax brings the real number of lines.
    for (QLabel* icon : StageIcon)
        icon->clear();
    Abortconnect->setEnabled(true);
    m_progressBase = 0;
    ProgressBar1->setRange(0, kProgressStep);
    ProgressBar1->setValue(0);
    showPage(ProgressPage);
}

void TConnectf::showStage(int stage, int image) {
    // A stage outside 1 to 4 has no icon in the array and is ignored.
    if (stage < 1 || stage > 4)
        return;
    StageIcon[stage - 1]->setPixmap(stagePicture(image));
    // The number is kept beside the picture, so the state of a stage can be read back without
    // comparing pixels.
    StageIcon[stage - 1]->setProperty("image", image);
    if (m_deps.platform.pump)
        m_deps.platform.pump->processEvents();
}

void TConnectf::showBlockName(const std::string& name) {
    BlockPanel->setText(fromCp(name));
}

void TConnectf::setProgressMax(int max) {
    // A script of 12 lines gives a range of 0 to 1200. The floor of 1 keeps an empty script from
    // setting 0 to 0, which QProgressBar shows as an endless busy bar.
    ProgressBar1->setRange(0, std::max(1, max) * kProgressStep);
}

void TConnectf::setProgress(int value) {
    m_progressBase = value;
    ProgressBar1->setValue(std::min(value * kProgressStep, ProgressBar1->maximum()));
}

// Ends the progress page in one of two ways. If nothing was changed, the user may try again or
// close; after a full or a partial update the one way on is the restart. Since start() may also
// fail without coming here, its callers stop the animation themselves in that case.
void TConnectf::showEndPage(const upd::UpdateEnd& end) {
    Animate1->stop();
    Abortconnect->setEnabled(false);
    if (end.kind == upd::UpdateEnd::Kind::NotDone) {
        // An update broken off by the user needs no explanation, so the reason is added only for
        // an error.
        QString text = end.aborted ? u("Вы прервали обновление.") : u("Обновление остановилось на ошибке.");
        if (!end.aborted && !end.reason.empty())
            text += u("\n") + fromCp(end.reason).replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        text += u("\n\nФайлы базы данных не изменились, перезапускать программу не нужно.\n"
                  "Нажмите «Назад», чтобы попробовать снова, или «Закрыть».");
        NotDoneText->setText(text);
        showPage(NotDonePage);
        CloseButton->setFocus();
        return;
    }
    if (end.kind == upd::UpdateEnd::Kind::Completed) {
        RestartText->setText(
            u("\n\nПосле завершения обновления программы,\nеё надо перегрузить.\nСделаем это сейчас."));
    } else {
        QString text = end.aborted ? u("\nОбновление прервано и выполнено не полностью.")
                                   : u("\nОбновление выполнено не полностью.");
        if (!end.applied.empty()) {
            QStringList names;
            // At most five block names are written out, to keep the text within the page. With 7
            // applied, the five are followed by a count of the other 2.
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
        // Line breaks in the reason become spaces here, unlike on the NotDonePage, because this
        // text already carries the list of blocks and needs the height.
        if (!end.aborted && !end.reason.empty())
            text += u("\n") + fromCp(end.reason).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text += u("\n\nЧтобы программа увидела изменения, её надо перезапустить.\nСделаем это сейчас.");
        RestartText->setText(text);
    }
    showPage(RestartPage);
    BitBtn1->setFocus();
}

namespace snedar::ui {

void runUpdateWindow(QWidget* parent, TConnectf::Deps deps) {
    // The path is put together before deps is moved into the window, after which its appFolder may
    // no longer be read. The index file is removed ahead of exec(), so it is already gone when a
    // restart is asked for from inside the window; a file that is not there does no harm.
    const std::string ndx = deps.appFolder + "/db/base.ndx";
    TConnectf w(std::move(deps), parent);
    const bool ok = w.FormCreate();
    // The title index goes whatever follows: the next start rebuilds it.
    ::unlink(ndx.c_str());
    if (ok)
        w.exec();
}

} // namespace snedar::ui
