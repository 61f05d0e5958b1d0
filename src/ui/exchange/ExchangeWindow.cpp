/*
 * Leads the user through a ratings exchange as a dialog of stacked pages: introduction, choice of
 * server, receiving, sending, and the outcome. The constructor fills in default services and
 * builds the pages; after that, buttons and two countdown tickers drive the flow from StepOne
 * through the send page to StepTwo. Both steps run in code outside the dialog, which reports back
 * through the step, globe, progress and status methods. While one runs, m_busy blocks a second
 * step and turns a close into a cancel request, which finishStep completes once the step has
 * returned.
 */
#include "ui/exchange/ExchangeWindow.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QProgressBar>
#include <QStackedWidget>
#include <QStatusBar>
#include <QTableWidget>
#include <QVBoxLayout>

#include "app/ServerLists.h"
#include "common/FileLookup.h"
#include "ui/FrameAnimation.h"
#include "ui/QtPlatform.h"
#include "ui/exchange/FrameButton.h"
#include "ui/exchange/StepIndicator.h"

using namespace snedar;
using snedar::ui::fromCp;
using snedar::ui::u;

namespace {

const QColor kDarkRed(0x80, 0x00, 0x00);

// Makes a label owned by the parent. Plain text is forced because QLabel would otherwise guess the
// format and could read the string as rich text.
QLabel* text(QWidget* parent, const char* utf8, const QColor& colour = Qt::black, bool bold = false) {
    auto* l = new QLabel(u(utf8), parent);
    l->setTextFormat(Qt::PlainText);
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, colour);
    l->setPalette(p);
    if (bold) {
        QFont f = l->font();
        f.setBold(true);
        l->setFont(f);
    }
    return l;
}

// Builds on text(), then enlarges the font by a quarter, so 8 points become 10.
QLabel* heading(QWidget* parent, const char* utf8) {
    auto* l = text(parent, utf8, QColor(0x00, 0x00, 0x80), true);
    QFont f = l->font();
    f.setPointSizeF(f.pointSizeF() * 1.25);
    l->setFont(f);
    return l;
}

// Looks the name up without regard to case, since skin files may be spelled differently on a
// case-sensitive file system. A picture that cannot be loaded gives a null pixmap, not an error.
QPixmap skin(const std::string& app, const char* name) {
    return QPixmap(QString::fromStdString(findIgnoringCase(app + "/skins", name)));
}

QString seconds(int n) {
    return QString::number(n) + u(" сек.");
}

} // namespace

// Services the caller supplied are kept and only the empty ones get defaults, so a caller can put
// in its own transfer client, ticker or clock. The defaults must be in place before the client and
// tickers are made, and those before FormCreate. The window passes itself to the client as its
// listener.
ExchangeWindow::ExchangeWindow(ExchangeWindowDeps deps, QWidget* parent)
    : QDialog(parent), m_deps(std::move(deps)) {
    setObjectName("TDownReit");
    setWindowTitle(u("Обмен рейтингами"));
    if (!m_deps.makeFtp)
        m_deps.makeFtp = [](const Platform& p, FtpListener* l) { return makeCurlFtpClient(p, l); };
    if (!m_deps.makeTicker)
        m_deps.makeTicker = makeQtSecondTicker;
    if (!m_deps.now)
        m_deps.now = [] { return std::time(nullptr); };
    m_ftp = m_deps.makeFtp(m_deps.platform, this);
    m_receiveTicker = m_deps.makeTicker();
    m_sendTicker = m_deps.makeTicker();
    FormCreate();
}

// The ticker callbacks capture this, so both are stopped before the members they use are
// destroyed.
ExchangeWindow::~ExchangeWindow() {
    m_receiveTicker->stop();
    m_sendTicker->stop();
}

// Creates the pages, the status bar and the frame timer, then fills the server list. LoadSlist
// must come after the pages, because it writes to the grid, the note and the forward button that
// buildServers creates.
void ExchangeWindow::buildWindow() {
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_pages = new QStackedWidget(this);
    m_pages->setObjectName("PageControl1");
    // showPage uses a Page value directly as the stack index, so this order must match the enum.
    // The pages are made without a parent; addWidget gives them to the stack.
    for (QWidget* p :
         {buildIntro(), buildServers(), buildReceive(), buildSend(), buildNothing(), buildSending()})
        m_pages->addWidget(p);
    v->addWidget(m_pages, 1);

    auto* bar = new QStatusBar(this);
    bar->setObjectName("StatusBar1");
    bar->setSizeGripEnabled(false);
    m_statusLeft = new QLabel(bar);
    m_statusLeft->setObjectName("StatusPanel0");
    m_statusLeft->setFixedWidth(300);
    m_statusRight = new QLabel(bar);
    m_statusRight->setObjectName("StatusPanel1");
    for (QLabel* panel : {m_statusLeft, m_statusRight})
        panel->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    bar->addWidget(m_statusLeft);
    bar->addWidget(m_statusRight, 1);
    v->addWidget(bar);

    m_frames.setInterval(100);
    connect(&m_frames, &QTimer::timeout, this, &ExchangeWindow::Timer1Timer);
    m_frames.start();
    setFixedSize(600, 390);
    LoadSlist();
    showPage(kIntro);
}

// Fills the grid from the server list and decides whether the user may go on. A grid row number is
// also the index into m_servers.rows, which session() relies on, so the grid must not be sorted or
// filtered on its own. The snedar:: prefix is needed: inside the class the bare name finds this
// method.
void ExchangeWindow::LoadSlist() {
    m_servers = snedar::LoadSlist(m_deps.appFolder);
    m_grid->setRowCount(static_cast<int>(m_servers.rows.size()));
    for (int r = 0; r < m_grid->rowCount(); ++r) {
        const RatingServer& s = m_servers.rows[r];
        // Four of the five columns are filled. The user name goes into column 3, which
        // buildServers hides along with column 4.
        const std::string cells[4] = {s.name, s.country, s.comment, s.user};
        for (int c = 0; c < 4; ++c) {
            auto* item = new QTableWidgetItem(fromCp(cells[c]));
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
            m_grid->setItem(r, c, item);
        }
        // The password stays in the server list in memory: never in a cell.
    }
    m_grid->selectRow(0);
    // No server to connect to: say how to add one rather than fail to connect.
    const bool none = snedar::app::readRatingServers(m_deps.appFolder).empty();
    // The note and the forward button exclude each other, so with no server configured this page
    // offers no way into StepOne.
    m_noServerNote->setVisible(none);
    m_nextServers->setVisible(!none);
}

// Registers the button in m_buttons as well as creating it. A button made without this helper or
// backButton would not be reached by animateButtons. The list holds plain pointers; the parent
// widget owns the buttons.
FrameButton* ExchangeWindow::forwardButton(QWidget* parent, const char* name) {
    auto* b = new FrameButton(skin(m_deps.appFolder, "btnext.bmp"), false, parent);
    b->setObjectName(name);
    m_buttons.push_back(b);
    return b;
}

FrameButton* ExchangeWindow::backButton(QWidget* parent, const char* name) {
    auto* b = new FrameButton(skin(m_deps.appFolder, "btback.bmp"), true, parent);
    b->setObjectName(name);
    m_buttons.push_back(b);
    return b;
}

QWidget* ExchangeWindow::buildIntro() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet1");
    auto* h = new QHBoxLayout(page);
    h->setContentsMargins(16, 16, 16, 12);
    auto* pic = new QLabel(page);
    pic->setObjectName("Image1");
    pic->setPixmap(skin(m_deps.appFolder, "regsc.bmp"));
    h->addWidget(pic, 0, Qt::AlignTop);
    auto* v = new QVBoxLayout;
    v->addWidget(text(page, "Сейчас программа поможет Вам обменяться рейтингами\n"
                            "кулинарных рецептов с другими пользователями программы.\n"
                            "Эти уникальные данные помогут Вам не только в выборе\n"
                            "нужного блюда, но и решат проблему поиска интересных\n"
                            "рецептов"));
    v->addSpacing(8);
    v->addWidget(text(page,
                      "Авторы программы просят внимательно относиться\n"
                      "к оценке блюд, актуально выражать свое мнение.",
                      kDarkRed, true));
    v->addSpacing(8);
    v->addWidget(text(page, "Достоверность данных лежит полностью на пользователях\n"
                            "и авторами не редактируется и не проверяется"));
    v->addStretch(1);
    auto* row = new QHBoxLayout;
    row->addStretch(1);
    row->addWidget(text(page, "Поехали", Qt::black, true));
    auto* next = forwardButton(page, "NextIntro");
    connect(next, &FrameButton::activated, this, [this] { showPage(kServers); });
    row->addWidget(next);
    v->addLayout(row);
    h->addLayout(v, 1);
    return page;
}

QWidget* ExchangeWindow::buildServers() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet2");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(16, 12, 16, 12);
    v->addWidget(heading(page, "Начнем с выбора сервера для соединения !"));
    v->addWidget(text(page, "Ниже вы видите список серверов, к которым Вы можете \n"
                            "подключаться для обмена рейтингами. Отметим, что вы \n"
                            "можете подключаться к разным серверам для получения \n"
                            "разных рейтингов. Вы даже можете создать свой сервер \n"
                            "для обмена рейтингами с друзьями."));
    auto* h = new QHBoxLayout;
    auto* world = new QLabel(page);
    world->setObjectName("Image2");
    world->setPixmap(skin(m_deps.appFolder, "world.bmp"));
    h->addWidget(world, 0, Qt::AlignTop);
    // Starts with no rows; LoadSlist sets the number. Single selection of whole rows lets the
    // current row stand for the chosen server.
    m_grid = new QTableWidget(0, 5, page);
    m_grid->setObjectName("StringGrid1");
    m_grid->setHorizontalHeaderLabels(
        {u("Имя сервера"), u("Страна"), u("Комментарий"), QString(), QString()});
    m_grid->setColumnWidth(0, 94);
    m_grid->setColumnWidth(1, 64);
    m_grid->setColumnWidth(2, 179);
    m_grid->setColumnHidden(3, true);
    m_grid->setColumnHidden(4, true);
    m_grid->verticalHeader()->hide();
    m_grid->verticalHeader()->setDefaultSectionSize(20);
    m_grid->horizontalHeader()->setHighlightSections(false);
    m_grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    h->addWidget(m_grid, 1);
    v->addLayout(h, 1);
    auto* row = new QHBoxLayout;
    // Created hidden; LoadSlist shows it when there is no server to connect to.
    m_noServerNote = text(page,
                          "Сервер для обмена рейтингами не задан. Добавьте его\n"
                          "в закладке «Настройки», группа «Серверы», кнопка\n"
                          "«Рейтинги...»: имя сервера, пользователь, пароль.",
                          kDarkRed, true);
    m_noServerNote->setObjectName("NoServerNote");
    m_noServerNote->hide();
    row->addWidget(m_noServerNote);
    row->addStretch(1);
    auto* next = forwardButton(page, "NextServers");
    m_nextServers = next;
    connect(next, &FrameButton::activated, this, &ExchangeWindow::StepOne);
    row->addWidget(next);
    v->addLayout(row);
    return page;
}

// Builds the page StepOne runs on. Its four indicators take slots 0 to 3 of m_steps, and step()
// picks a slot by the numeric value of ExchangeStep, so the order here has to follow that enum.
QWidget* ExchangeWindow::buildReceive() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet3");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(16, 12, 16, 12);
    v->addWidget(heading(page, "Прием данных с сервера "));
    v->addWidget(text(page, "Программа соединится с сервером и примет информацию\n"
                            "на Ваш компьютер. Принимаемая информация является\n"
                            "обычным текстом и не может послужить причиной сбоя\n"
                            "операционной системы."));
    auto* h = new QHBoxLayout;
    auto* steps = new QVBoxLayout;
    const char* names[] = {"Соединение с сервером", "Поиск данных", "Обработка данных", "Загрузка данных"};
    const char* objects[] = {"StepConnect", "StepSearch", "StepProcess", "StepLoad"};
    for (int i = 0; i < 4; ++i) {
        m_steps[i] = new StepIndicator(u(names[i]), page);
        m_steps[i]->setObjectName(objects[i]);
        steps->addWidget(m_steps[i]);
    }
    h->addLayout(steps);
    h->addStretch(1);
    m_globeReceive = new FrameAnimation(page, skin(m_deps.appFolder, "worlda.bmp"), 8, 100);
    m_globeReceive->setObjectName("Animate1");
    h->addWidget(m_globeReceive, 0, Qt::AlignVCenter);
    h->addSpacing(24);
    v->addLayout(h);
    m_progressReceive = new QProgressBar(page);
    m_progressReceive->setObjectName("ProgressBar1");
    m_progressReceive->setTextVisible(false);
    v->addWidget(m_progressReceive);
    v->addStretch(1);
    auto* row = new QHBoxLayout;
    m_backReceive = backButton(page, "BackReceive");
    connect(m_backReceive, &FrameButton::activated, this, [this] { showPage(kServers); });
    row->addWidget(m_backReceive);
    row->addStretch(1);
    // The countdown text and the forward button share one box, so showPage can hide them together
    // while data is being received and StepOne can bring them back with one call.
    m_receiveCountdownBox = new QWidget(page);
    m_receiveCountdownBox->setObjectName("ReceiveForwardBox");
    auto* box = new QHBoxLayout(m_receiveCountdownBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->addWidget(text(m_receiveCountdownBox, "Автоматический  старт через:"));
    m_receiveSeconds = text(m_receiveCountdownBox, "15 сек.", Qt::black, true);
    m_receiveSeconds->setObjectName("ReceiveSeconds");
    box->addWidget(m_receiveSeconds);
    box->addSpacing(12);
    box->addWidget(text(m_receiveCountdownBox, "Дальше", Qt::black, true));
    m_nextReceive = forwardButton(m_receiveCountdownBox, "NextReceive");
    connect(m_nextReceive, &FrameButton::activated, this, &ExchangeWindow::ReceiveForward);
    box->addWidget(m_nextReceive);
    row->addWidget(m_receiveCountdownBox);
    v->addLayout(row);
    return page;
}

// Builds the page that waits before sending. Here the forward button lies outside the countdown
// box, unlike on the receive page, so it stays usable when the box is hidden.
QWidget* ExchangeWindow::buildSend() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet4");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(16, 12, 16, 12);
    v->addWidget(heading(page, "Отправка ваших рейтингов"));
    v->addWidget(text(page, "Сейчас программа отправит на сервер\nваши рейтинги кулинарных рецептов"));
    v->addStretch(1);
    m_sendCountdownBox = new QWidget(page);
    m_sendCountdownBox->setObjectName("SendCountdownBox");
    auto* box = new QHBoxLayout(m_sendCountdownBox);
    box->setContentsMargins(0, 0, 0, 0);
    box->addStretch(1);
    box->addWidget(text(m_sendCountdownBox, "Автоматический  старт через:"));
    m_sendSeconds = text(m_sendCountdownBox, "15 сек.", Qt::black, true);
    m_sendSeconds->setObjectName("SendSeconds");
    box->addWidget(m_sendSeconds);
    box->addStretch(1);
    v->addWidget(m_sendCountdownBox);
    v->addStretch(1);
    auto* row = new QHBoxLayout;
    auto* exit = backButton(page, "ExitSend");
    exit->setToolTip(u("Выход"));
    // Goes through close() and so through closeEvent, which stops the tickers.
    connect(exit, &FrameButton::activated, this, &QDialog::close);
    row->addWidget(exit);
    row->addStretch(1);
    auto* next = forwardButton(page, "NextSend");
    connect(next, &FrameButton::activated, this, &ExchangeWindow::StepTwo);
    row->addWidget(next);
    v->addLayout(row);
    return page;
}

// Shown when StepTwo finds nothing to send. It has no buttons of its own, so the user leaves it by
// closing the window.
QWidget* ExchangeWindow::buildNothing() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet5");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(16, 16, 16, 16);
    v->addWidget(text(page, "Нет отправляемых данных, или они не доступны !", Qt::red, true));
    v->addSpacing(8);
    v->addWidget(text(page, "Программа не обнаружила данных для отправки на сервер.\n"
                            "Чтобы создавать свои рейтинги, вы должны оценивать их.\n"
                            "Для этого используйте соответствующую клавишу в панели\n"
                            "инструментов или правую кнопку мышки."));
    v->addSpacing(8);
    v->addWidget(text(page,
                      "Напоминаем !\n"
                      "Только благодаря отсылаемым вами данным, система\n"
                      "может формировать  статистику рейтингов.",
                      kDarkRed, true));
    v->addStretch(1);
    return page;
}

// Builds the page StepTwo runs on. Its three indicators take slots 4 to 6 of m_steps, after the
// four of the receive page; StepTwo resets the same range.
QWidget* ExchangeWindow::buildSending() {
    auto* page = new QWidget;
    page->setObjectName("TabSheet6");
    auto* v = new QVBoxLayout(page);
    v->setContentsMargins(16, 12, 16, 12);
    v->addWidget(heading(page, "Отправление данных"));
    auto* h = new QHBoxLayout;
    auto* steps = new QVBoxLayout;
    const char* names[] = {"Подготовка данных", "Соединение с сервером", "Отправка данных"};
    const char* objects[] = {"StepPrepare", "StepConnect1", "StepSend"};
    for (int i = 0; i < 3; ++i) {
        m_steps[4 + i] = new StepIndicator(u(names[i]), page);
        m_steps[4 + i]->setObjectName(objects[i]);
        steps->addWidget(m_steps[4 + i]);
    }
    h->addLayout(steps);
    h->addStretch(1);
    m_globeSending = new FrameAnimation(page, skin(m_deps.appFolder, "worlda.bmp"), 8, 100);
    m_globeSending->setObjectName("Animate2");
    h->addWidget(m_globeSending, 0, Qt::AlignVCenter);
    h->addSpacing(24);
    v->addLayout(h);
    m_progressSending = new QProgressBar(page);
    m_progressSending->setObjectName("ProgressBar2");
    m_progressSending->setTextVisible(false);
    v->addWidget(m_progressSending);
    v->addStretch(1);
    auto* row = new QHBoxLayout;
    m_backSending = backButton(page, "BackSending");
    // Going back does not restart the countdown, so the box with its old number is hidden and the
    // next attempt waits for the user to press forward.
    connect(m_backSending, &FrameButton::activated, this, [this] {
        m_sendCountdownBox->hide();
        showPage(kSend);
    });
    row->addWidget(m_backSending);
    row->addStretch(1);
    m_exitSending = forwardButton(page, "ExitSending");
    m_exitSending->setToolTip(u("Выход"));
    connect(m_exitSending, &FrameButton::activated, this, &QDialog::close);
    row->addWidget(m_exitSending);
    v->addLayout(row);
    return page;
}

int ExchangeWindow::page() const {
    return m_pages->currentIndex();
}

// Besides switching, it hides the navigation of the two pages where a step runs. StepOne and
// StepTwo then show the controls that fit the result, so a button left over from an earlier
// attempt cannot be pressed during the transfer.
void ExchangeWindow::showPage(Page p) {
    m_pages->setCurrentIndex(p);
    switch (p) {
    case kReceive:
        m_backReceive->hide();
        m_receiveCountdownBox->hide();
        break;
    case kSending:
        m_backSending->hide();
        m_exitSending->hide();
        break;
    default:
        break;
    }
}

// Collects what one step needs. The view and the client are plain pointers to this window and to
// an object it owns, so a session must not outlive the window. The time is read once and stays the
// same for the whole step.
ExchangeSession ExchangeWindow::session() {
    ExchangeSession s;
    s.appFolder = m_deps.appFolder;
    // With nothing selected currentRow() is -1, which becomes row 0, and a row past the end
    // becomes the last one. The list must hold at least one server.
    const int row = std::max(0, m_grid->currentRow());
    s.server = m_servers.rows[std::min<std::size_t>(row, m_servers.rows.size() - 1)];
    s.platform = m_deps.platform;
    s.view = this;
    s.ftp = m_ftp.get();
    s.now = m_deps.now();
    s.timeoutMs = m_deps.timeoutMs;
    return s;
}

// Runs the receiving step and prepares the way to the send page. The step returns only when it is
// over, yet the window can still get events meanwhile, hence the m_busy check at the top.
void ExchangeWindow::StepOne() {
    if (m_busy)
        return;
    showPage(kReceive);
    for (int i = 0; i < 4; ++i)
        m_steps[i]->setLook(StepLook::Idle);
    // The step's reports name no page, so the globe and bar they act on are chosen here, before
    // the step starts.
    m_activeGlobe = m_globeReceive;
    m_activeProgress = m_progressReceive;
    m_busy = true;
    ExchangeSession s = session();
    const ReceiveResult r = snedar::StepOne(s);
    m_busy = false;
    // A connection is enough to go on to sending, even if receiving was not complete. The bar is
    // filled only for a complete result, and the way back to the servers is offered when r.listed
    // is false. Without a connection, going back is the only button shown.
    if (r.connected) {
        if (r.complete())
            m_progressReceive->setValue(m_progressReceive->maximum());
        m_backReceive->setVisible(!r.listed);
        m_receiveSeconds->setText(seconds(15));
        m_receiveCountdownBox->show();
        m_countdown = 15;
        // A close asked for during the step is carried out by finishStep below, so no countdown is
        // started for a window about to go.
        if (!m_closeRequested)
            m_receiveTicker->start([this] { ReceiveCountdownTick(); });
    } else {
        m_backReceive->show();
    }
    finishStep();
}

// Starting from 15, the ticks show 14 down to 1; the fifteenth reaches 0 and moves on at once, so
// a zero is not displayed.
void ExchangeWindow::ReceiveCountdownTick() {
    --m_countdown;
    if (m_countdown != 0) {
        m_receiveSeconds->setText(seconds(m_countdown));
        return;
    }
    ReceiveForward();
}

// Reached from the button or from the last tick. Stopping the ticker first keeps a later tick from
// moving on a second time. In the second case this runs inside the ticker's own callback, so a
// ticker must allow being stopped from there.
void ExchangeWindow::ReceiveForward() {
    m_receiveTicker->stop();
    m_receiveCountdownBox->hide();
    showPage(kSend);
    startSendCountdown();
}

// Reuses m_countdown, which the receive page counted down before; ReceiveForward has stopped that
// ticker by now, so the two do not both decrement it.
void ExchangeWindow::startSendCountdown() {
    m_countdown = 15;
    m_sendSeconds->setText(seconds(15));
    m_sendCountdownBox->show();
    m_sendTicker->start([this] { SendCountdownTick(); });
}

void ExchangeWindow::SendCountdownTick() {
    --m_countdown;
    if (m_countdown != 0) {
        m_sendSeconds->setText(seconds(m_countdown));
        return;
    }
    StepTwo();
}

// Started by the forward button or by the countdown reaching 0. The ticker is stopped even before
// the busy check, so the countdown cannot start the step again after the user has pressed the
// button.
void ExchangeWindow::StepTwo() {
    m_sendTicker->stop();
    if (m_busy)
        return;
    showPage(kSending);
    for (int i = 4; i < 7; ++i)
        m_steps[i]->setLook(StepLook::Idle);
    m_activeGlobe = m_globeSending;
    m_activeProgress = m_progressSending;
    m_busy = true;
    ExchangeSession s = session();
    const SendResult r = snedar::StepTwo(s);
    m_busy = false;
    // The outcome decides the way out: a busy or unreachable server offers the way back for
    // another try, while a failed or finished sending offers only the exit. The bar is filled only
    // on success.
    switch (r.end) {
    case SendEnd::NothingToSend:
        showPage(kNothing);
        break;
    case SendEnd::Busy:
    case SendEnd::ConnectFailed:
        m_backSending->show();
        break;
    case SendEnd::Failed:
        m_exitSending->show();
        break;
    case SendEnd::Done:
        m_progressSending->setValue(m_progressSending->maximum());
        m_exitSending->show();
        break;
    }
    finishStep();
}

// Common end of both steps, called after m_busy is cleared. It carries out a close that closeEvent
// or reject() had to put off, using done() so that exec() returns as rejected.
void ExchangeWindow::finishStep() {
    if (m_activeGlobe)
        m_activeGlobe->stop();
    if (m_closeRequested) {
        m_receiveTicker->stop();
        m_sendTicker->stop();
        done(QDialog::Rejected);
    }
}

// Buttons on the pages not in front are not visible, so only those of the current page are
// redrawn.
void ExchangeWindow::animateButtons() {
    for (FrameButton* b : m_buttons) {
        if (b->isVisible())
            b->updateFrame();
    }
}

// During a step the window must stay, because the running step still reports to it. The event is
// therefore ignored and the client told to cancel; finishStep closes the window when the step
// returns.
void ExchangeWindow::closeEvent(QCloseEvent* e) {
    if (m_busy) {
        // The step ends at the next moment the transfer can stop; the window goes then.
        m_closeRequested = true;
        m_ftp->cancel();
        e->ignore();
        return;
    }
    m_receiveTicker->stop();
    m_sendTicker->stop();
    QDialog::closeEvent(e);
}

// Escape arrives here instead of in closeEvent, so the same delay is needed. While a step runs the
// dialog is still visible afterwards; cancelModalWindows notices that and ends it with done().
void ExchangeWindow::reject() {
    if (m_busy) {
        m_closeRequested = true;
        m_ftp->cancel();
        return;
    }
    m_receiveTicker->stop();
    m_sendTicker->stop();
    QDialog::reject();
}

// Panel 0 is the left one; any other number means the right one. The text comes in the program's
// code page and is converted for display.
void ExchangeWindow::status(int panel, const std::string& cp1251Text) {
    (panel == 0 ? m_statusLeft : m_statusRight)->setText(fromCp(cp1251Text));
}

void ExchangeWindow::step(ExchangeStep s, StepLook look) {
    m_steps[static_cast<int>(s)]->setLook(look);
}

// Writes the count beside the step's indicator: 3 of 10 in the Send step reads "отправлено 3 из
// 10", and any other step says "получено".
void ExchangeWindow::stepCount(ExchangeStep s, int done, int of) {
    const char* verb = s == ExchangeStep::Send ? "отправлено" : "получено";
    m_steps[static_cast<int>(s)]->setNote(
        QString::fromUtf8("%1 %2 из %3").arg(QString::fromUtf8(verb)).arg(done).arg(of));
}

// Acts on the globe of the page whose step was started last; before the first step there is none
// and the call does nothing.
void ExchangeWindow::globe(bool running) {
    if (!m_activeGlobe)
        return;
    if (running)
        m_activeGlobe->start();
    else
        m_activeGlobe->stop();
}

// A maximum of 0 would turn the bar into a busy indicator, so it is raised to 1. StepOne and
// StepTwo can then still show a full bar for an empty transfer by setting the value to the
// maximum.
void ExchangeWindow::progressMax(int max) {
    if (m_activeProgress)
        m_activeProgress->setMaximum(std::max(1, max));
}

void ExchangeWindow::progress(int value) {
    if (m_activeProgress)
        m_activeProgress->setValue(value);
}

namespace snedar::ui {

// Blocks until the dialog is closed. The services left empty here get their defaults in the
// constructor.
void openRatingsExchange(QWidget* parent, const std::string& appFolder, const Platform& platform) {
    ExchangeWindowDeps deps;
    deps.appFolder = appFolder;
    deps.platform = platform;
    ExchangeWindow window(std::move(deps), parent);
    window.exec();
}

} // namespace snedar::ui
