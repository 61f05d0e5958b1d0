// The progress page and the two ends: the restart, and an update not done.
#include "ui/update/TConnectf.h"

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

void TConnectf::buildProgressPage() {
    ProgressPage = new QWidget;
    auto* v = snedar::ui::pageColumn(ProgressPage, "ProgressPage", {8, 8, 8, 8}, -1);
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
    for (int i = 0; i < 4; ++i) {
        StageIcon[i] = new QLabel(state);
        StageIcon[i]->setObjectName(QStringLiteral("StageIcon%1").arg(i + 1));
        StageIcon[i]->setFixedSize(32, 32);
        sg->addWidget(StageIcon[i], i, 0);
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
}

void TConnectf::buildRestartPage() {
    RestartPage = newPage("RestartPage");
    auto* rv = new QVBoxLayout(RestartPage);
    RestartText = endPageText(RestartPage, "RestartText");
    rv->addWidget(RestartText, 1);
    BitBtn1 = button(RestartPage, "BitBtn1", u("Перезапуск"));
    rv->addLayout(endButtonRow({BitBtn1}));
    rv->addSpacing(24);
    connect(BitBtn1, &QPushButton::clicked, this, &TConnectf::BitBtn1Click);
    m_stack->addWidget(RestartPage);
}

void TConnectf::buildNotDonePage() {
    NotDonePage = newPage("NotDonePage");
    auto* nv = new QVBoxLayout(NotDonePage);
    NotDoneText = endPageText(NotDonePage, "NotDoneText");
    nv->addSpacing(24);
    QLabel* head = label(NotDonePage, u("Обновление не выполнено"), "NotDoneTitle");
    head->setAlignment(Qt::AlignHCenter);
    QFont hf = head->font();
    hf.setPointSize(hf.pointSize() + 4);
    hf.setBold(true);
    head->setFont(hf);
    nv->addWidget(head);
    nv->addSpacing(12);
    nv->addWidget(NotDoneText, 1);
    BackButton = button(NotDonePage, "BackButton", u("Назад"));
    CloseButton = button(NotDonePage, "CloseButton", u("Закрыть"));
    nv->addLayout(endButtonRow({BackButton, CloseButton}));
    nv->addSpacing(24);
    connect(BackButton, &QPushButton::clicked, this, [this] { showPage(FirstPage); });
    connect(CloseButton, &QPushButton::clicked, this, [this] { done(QDialog::Rejected); });
    m_stack->addWidget(NotDonePage);
}

void TConnectf::EndConButtonClick() {
    if (m_updating)
        return;
    if (!m_session->localUpdate && !takeProxyFields())
        return;
    m_updating = true;
    Animate1->start();
    if (!m_session->start())
        Animate1->stop(); // stopped where it failed: nothing runs any more
    m_updating = false;
}

void TConnectf::AbortconnectClick() {
    Abortconnect->setEnabled(false);
    m_session->abort();
}

void TConnectf::BitBtn1Click() {
    showStage(4, upd::kStageDone);
    m_search.stop();
    done(QDialog::Accepted);
    if (m_deps.restart)
        m_deps.restart();
}

void TConnectf::setPanel(int panel, const std::string& text) {
    QString shown = fromCp(text);
    // The transfer's own word for a finished GET.
    if (shown == QLatin1String("Get Succeeded"))
        shown = u("Файл получен");
    StatusPanel[panel & 1]->setText(shown);
    // "N из M принято": the bar moves within the step of the file coming in.
    static const QRegularExpression received(u("^(\\d+) из (\\d+) принято$"));
    const auto m = received.match(shown);
    if (panel == 1 && m.hasMatch()) {
        const qint64 got = m.captured(1).toLongLong(), total = m.captured(2).toLongLong();
        if (total > 0)
            ProgressBar1->setValue(
                std::min(ProgressBar1->maximum(),
                         m_progressBase * kProgressStep +
                             static_cast<int>(std::min<qint64>(got, total) * (kProgressStep - 1) / total)));
    }
}

void TConnectf::showProgressPage() {
    for (QLabel* icon : StageIcon)
        icon->clear();
    Abortconnect->setEnabled(true);
    m_progressBase = 0;
    ProgressBar1->setRange(0, kProgressStep);
    ProgressBar1->setValue(0);
    showPage(ProgressPage);
}

void TConnectf::showStage(int stage, int image) {
    if (stage < 1 || stage > 4)
        return;
    StageIcon[stage - 1]->setPixmap(stagePicture(image));
    StageIcon[stage - 1]->setProperty("image", image);
    if (m_deps.platform.pump)
        m_deps.platform.pump->processEvents();
}

void TConnectf::showBlockName(const std::string& name) {
    BlockPanel->setText(fromCp(name));
}

void TConnectf::setProgressMax(int max) {
    ProgressBar1->setRange(0, std::max(1, max) * kProgressStep);
}

void TConnectf::setProgress(int value) {
    m_progressBase = value;
    ProgressBar1->setValue(std::min(value * kProgressStep, ProgressBar1->maximum()));
}

void TConnectf::showEndPage(const upd::UpdateEnd& end) {
    Animate1->stop();
    Abortconnect->setEnabled(false);
    if (end.kind == upd::UpdateEnd::Kind::NotDone) {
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
        RestartText->setText(text);
    }
    showPage(RestartPage);
    BitBtn1->setFocus();
}
