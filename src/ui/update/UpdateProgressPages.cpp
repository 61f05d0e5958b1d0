// The progress page and the two ends: the restart, and an update not done.
#include "ui/update/UpdateWindow.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>
#include <QRegularExpression>
#include <QStackedWidget>
#include <QVBoxLayout>

#include "common/FileLookup.h"
#include "ui/FrameAnimation.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"
#include "ui/update/UpdateWindowParts.h"
#include "update/UpdateSession.h"

using namespace snedar::ui::update_window;
namespace upd = snedar::update;

void UpdateWindow::buildProgressPage() {
    m_progressPage = new QWidget;
    auto* v = snedar::ui::pageColumn(m_progressPage, "ProgressPage", {8, 8, 8, 8}, -1);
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
    // The number of captions, the bound of the loop below and the range check in showStage all say
    // four; a new stage has to change them together.
    const char* captions[] = {"Загрузка алгоритма", "Загрузка файлов", "Фиксация обновления", "Завершение"};
    for (int i = 0; i < 4; ++i) {
        StageIcon[i] = new QLabel(state);
        StageIcon[i]->setObjectName(QStringLiteral("StageIcon%1").arg(i + 1));
        StageIcon[i]->setFixedSize(32, 32);
        sg->addWidget(StageIcon[i], i, 0);
        // The name made by qPrintable lives until the end of this whole statement, which is long
        // enough for label to set it. Keeping the pointer in a variable for later would leave it
        // dangling.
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
    // A QLabel has no click signal, so the window watches the picture's events and eventFilter
    // turns a mouse release into a click.
    m_picture->installEventFilter(this);
    ad->addWidget(m_picture);
    QLabel* adText = label(m_progressPage, u("\n\nЗдесь может быть\nВаша реклама"), "AdText");
    adText->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    ad->addWidget(adText, 1);
    h->addLayout(ad);
    v->addLayout(h, 1);
    auto* bottom = new QHBoxLayout;
    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(m_deps.appFolder + "/skins", "busy_anim.bmp")));
    m_animation = new FrameAnimation(m_progressPage, frames, 6, 150);
    m_animation->setObjectName("Animate1");
    bottom->addWidget(m_animation);
    m_progress = new QProgressBar(m_progressPage);
    m_progress->setObjectName("ProgressBar1");
    m_progress->setTextVisible(false);
    bottom->addWidget(m_progress, 1);
    m_abortButton = button(m_progressPage, "Abortconnect", u("Прервать"));
    bottom->addWidget(m_abortButton);
    v->addLayout(bottom);
    connect(m_abortButton, &QPushButton::clicked, this, &UpdateWindow::AbortconnectClick);
    m_stack->addWidget(m_progressPage);
}

void UpdateWindow::buildRestartPage() {
    m_restartPage = newPage("RestartPage");
    auto* rv = new QVBoxLayout(m_restartPage);
    m_restartText = endPageText(m_restartPage, "RestartText");
    rv->addWidget(m_restartText, 1);
    m_restartButton = button(m_restartPage, "BitBtn1", u("Перезапуск"));
    rv->addLayout(endButtonRow({m_restartButton}));
    rv->addSpacing(24);
    connect(m_restartButton, &QPushButton::clicked, this, &UpdateWindow::BitBtn1Click);
    m_stack->addWidget(m_restartPage);
}

void UpdateWindow::buildNotDonePage() {
    m_notDonePage = newPage("NotDonePage");
    auto* nv = new QVBoxLayout(m_notDonePage);
    // The text is created before the title but stands below it: the place on the page comes from
    // the order of the calls on nv.
    m_notDoneText = endPageText(m_notDonePage, "NotDoneText");
    nv->addSpacing(24);
    QLabel* head = label(m_notDonePage, u("Обновление не выполнено"), "NotDoneTitle");
    head->setAlignment(Qt::AlignHCenter);
    QFont hf = head->font();
    hf.setPointSize(hf.pointSize() + 4);
    hf.setBold(true);
    head->setFont(hf);
    nv->addWidget(head);
    nv->addSpacing(12);
    nv->addWidget(m_notDoneText, 1);
    m_backButton = button(m_notDonePage, "BackButton", u("Назад"));
    m_closeButton = button(m_notDonePage, "CloseButton", u("Закрыть"));
    nv->addLayout(endButtonRow({m_backButton, m_closeButton}));
    nv->addSpacing(24);
    // Back returns to the choice of source without closing the window, so another attempt runs in
    // the same window and showProgressPage has to clear what this one left behind.
    connect(m_backButton, &QPushButton::clicked, this, [this] { showPage(m_firstPage); });
    connect(m_closeButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    m_stack->addWidget(m_notDonePage);
}

// Runs one update from start to end. showStage lets events through while an update is under way,
// so a second click could arrive before start() returns; m_updating turns it away. An update from
// a folder needs no proxy, so its fields are not read then.
void UpdateWindow::startUpdate() {
    if (m_updating)
        return;
    if (!m_session->localUpdate && !takeProxyFields())
        return;
    m_updating = true;
    m_animation->start();
    // Just a failed start stops the animation here; when an end page is shown, showEndPage stops
    // it.
    if (!m_session->start())
        m_animation->stop(); // stopped where it failed: nothing runs any more
    m_updating = false;
}

// The button goes grey before the session is told, so one update gets one abort from it;
// showProgressPage enables it again for the next.
void UpdateWindow::abortUpdate() {
    m_abortButton->setEnabled(false);
    m_session->abort();
}

void UpdateWindow::restartProgram() {
    showStage(4, upd::kStageDone);
    m_search.stop();
    // The window is closed, and with it the search and the transfer, before the restart hook runs.
    // The hook may be absent, and then the window just closes.
    done(QDialog::Accepted);
    if (m_deps.restart)
        m_deps.restart();
}

void UpdateWindow::setPanel(int panel, const std::string& text) {
    QString shown = fromCp(text);
    // The transfer's own word for a finished GET.
    if (shown == QLatin1String("Get Succeeded"))
        shown = u("Файл получен");
    // The mask keeps the index within the two labels for whatever number comes in: 0 and 2 write
    // to the left one, 1 and 3 to the right one.
    StatusPanel[panel & 1]->setText(shown);
    // "N из M принято": the bar moves within the step of the file coming in.
    static const QRegularExpression received(u("^(\\d+) из (\\d+) принято$"));
    const auto m = received.match(shown);
    if (panel == 1 && m.hasMatch()) {
        // With m_progressBase 2, "50 из 200 принято" gives 2 * 100 + 50 * 99 / 200 = 224. A whole
        // file gives 299, one short of 300, so the last part of the step is left to setProgress. A
        // total of zero is skipped, as it would be divided by, and a count above the total is cut
        // down to it.
        const qint64 got = m.captured(1).toLongLong(), total = m.captured(2).toLongLong();
        if (total > 0)
            m_progress->setValue(
                std::min(m_progress->maximum(),
                         m_progressBase * kProgressStep +
                             static_cast<int>(std::min<qint64>(got, total) * (kProgressStep - 1) / total)));
    }
}

void UpdateWindow::showProgressPage() {
    for (QLabel* icon : StageIcon)
        icon->clear();
    // Everything an earlier attempt may have changed is set back before the page is seen. The
    // range stands for one step until setProgressMax gives the real number.
    m_abortButton->setEnabled(true);
    m_progressBase = 0;
    m_progress->setRange(0, kProgressStep);
    m_progress->setValue(0);
    showPage(m_progressPage);
}

void UpdateWindow::showStage(int stage, int image) {
    // Stages count from 1 and icons from 0; a number outside 1 to 4 would write past the icons, so
    // it is dropped.
    if (stage < 1 || stage > 4)
        return;
    StageIcon[stage - 1]->setPixmap(stagePicture(image));
    // The number is kept on the label as well, since the picture alone doesn't tell which state it
    // stands for.
    StageIcon[stage - 1]->setProperty("image", image);
    if (m_deps.platform.pump)
        m_deps.platform.pump->processEvents();
}

void UpdateWindow::showBlockName(const std::string& name) {
    m_block->setText(fromCp(name));
}

void UpdateWindow::setProgressMax(int max) {
    // At least one step: a range from 0 to 0 would turn the QProgressBar into an endless busy
    // indicator. Four lines give a range from 0 to 400.
    m_progress->setRange(0, std::max(1, max) * kProgressStep);
}

void UpdateWindow::setProgress(int value) {
    m_progressBase = value;
    // QProgressBar ignores a value beyond its maximum and stays where it was, so a larger one is
    // cut to the maximum to fill the bar.
    m_progress->setValue(std::min(value * kProgressStep, m_progress->maximum()));
}

void UpdateWindow::showEndPage(const upd::UpdateEnd& end) {
    m_animation->stop();
    m_abortButton->setEnabled(false);
    // This kind alone leads to the page without a restart, as its text says the database is
    // unchanged. The reason is added for an error and left out when the user stopped the update.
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
    if (end.kind == upd::UpdateEnd::Kind::Completed) {
        m_restartText->setText(
            u("\n\nПосле завершения обновления программы,\nеё надо перегрузить.\nСделаем это сейчас."));
    } else {
        QString text = end.aborted ? u("\nОбновление прервано и выполнено не полностью.")
                                   : u("\nОбновление выполнено не полностью.");
        if (!end.applied.empty()) {
            QStringList names;
            // Five names at most, so that the text still fits the page: with seven blocks applied,
            // five are named and " и ещё 2" follows.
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
        if (!end.aborted && !end.reason.empty())
            text += u("\n") + fromCp(end.reason).replace(QStringLiteral("\r\n"), QStringLiteral(" "));
        text += u("\n\nЧтобы программа увидела изменения, её надо перезапустить.\nСделаем это сейчас.");
        m_restartText->setText(text);
    }
    showPage(m_restartPage);
    m_restartButton->setFocus();
}
