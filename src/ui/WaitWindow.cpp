/*
 * Shows a gauge, a changing tip, a small animation and a cancel button while a search runs. The
 * search drives the gauge through setMaximum and setPosition, and learns of a cancel through the
 * bool it handed over. Tips and animation follow visibility: showEvent starts them and hideEvent
 * stops them. Once cancelled, the window stays cancelled and its tip no longer changes by itself.
 */
#include "ui/WaitWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>

#include "common/FileLookup.h"
#include "reference/Secrets.h"
#include "ui/FrameAnimation.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"

using snedar::ui::u;

WaitWindow::WaitWindow(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_context(context) {
    setObjectName("Form3");
    setWindowTitle(u("Ждите, идет поиск ...."));
    setFixedSize(341, 228);

    m_progress = new QProgressBar(this);
    m_progress->setObjectName("PB1");
    m_progress->setOrientation(Qt::Vertical);
    m_progress->setTextVisible(false);
    m_progress->setGeometry(0, 0, 33, 193);
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->setStyleSheet("QProgressBar { border: 1px solid #808080; background: #F0F0F0; }"
                              "QProgressBar::chunk { background: qlineargradient(x1:0, y1:1, x2:0, y2:0,"
                              " stop:0 #008000, stop:1 #00FF00); }");

    m_tipHeading = new QLabel(u("А знаете ли Вы:"), this);
    m_tipHeading->setObjectName("Label1");
    m_tipHeading->move(40, 8);
    QFont bold = m_tipHeading->font();
    bold.setBold(true);
    m_tipHeading->setFont(bold);
    m_tipHeading->adjustSize();

    m_secretText = new QPlainTextEdit(this);
    m_secretText->setObjectName("SecretText");
    m_secretText->setGeometry(40, 24, 297, 169);
    m_secretText->setReadOnly(true);
    m_secretText->setFrameShape(QFrame::NoFrame);
    QPalette p = m_secretText->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    m_secretText->setPalette(p);

    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(context.appFolder() + "/skins", "wait_anim.bmp")));
    m_animation = new FrameAnimation(this, frames, 4, 150);
    m_animation->setObjectName("Animate1");
    m_animation->setGeometry(0, 200, 33, 25);

    m_cancelButton = new QPushButton(u("Отмена"), this);
    m_cancelButton->setObjectName("Button1");
    m_cancelButton->setGeometry(232, 200, 107, 25);
    connect(m_cancelButton, &QPushButton::clicked, this, &WaitWindow::Button1Click);

    m_progressTimer.setInterval(6000);
    connect(&m_progressTimer, &QTimer::timeout, this, &WaitWindow::Timer1Timer);

    // Centres on the area free of panels: with 1920 by 1040 available, the centre (959, 519) less
    // the window's own (170, 113) puts the corner at (789, 406).
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // The first tip is set here because the timer's first tick comes six seconds after the window
    // is shown.
    Timer1Timer();
}

// QProgressBar turns into a busy indicator when its range is 0 to 0, so zero or less becomes 1.
void WaitWindow::setMaximum(int maximum) {
    m_progress->setMaximum(maximum > 0 ? maximum : 1);
}

// QProgressBar ignores a value above its maximum, so the position is capped: 60 with a maximum of
// 50 fills the gauge.
void WaitWindow::setPosition(int position) {
    m_progress->setValue(std::min(position, m_progress->maximum()));
}

// Clears first, so the area stays empty when no secret is found. The key becomes the first line,
// the secret's lines follow.
void WaitWindow::showNextSecret() {
    m_secretText->clear();
    auto secret =
        snedar::PickRandomSecret(m_context.appFolder(), snedar::kWaitWindowSecretBound, m_context.platform());
    if (!secret)
        return;
    QStringList lines{snedar::ui::fromCp(secret->key)};
    for (const auto& l : secret->lines)
        lines << snedar::ui::fromCp(l);
    m_secretText->setPlainText(lines.join('\n'));
}

// Only raises the flag, if one is set; the window stays up until the search reacts.
void WaitWindow::cancelWaiting() {
    m_progressTimer.stop();
    m_cancelled = true;
    if (m_abort)
        *m_abort = true;
}

// The tips change and the pot steams while the window is on screen; the one
// made at start-up stays hidden and quiet.
void WaitWindow::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    m_animation->start();
    if (!m_cancelled)
        m_progressTimer.start();
}

void WaitWindow::hideEvent(QHideEvent* event) {
    m_progressTimer.stop();
    m_animation->stop();
    QWidget::hideEvent(event);
}
