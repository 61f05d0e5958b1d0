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
#include "ui/SecretViewer.h"

using snedar::ui::u;

TForm3::TForm3(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent, Qt::Tool | Qt::WindowStaysOnTopHint), m_context(context) {
    setObjectName("Form3");
    setWindowTitle(u("Ждите, идет поиск ...."));
    setFixedSize(341, 228);

    PB1 = new QProgressBar(this);
    PB1->setObjectName("PB1");
    PB1->setOrientation(Qt::Vertical);
    PB1->setTextVisible(false);
    PB1->setGeometry(0, 0, 33, 193);
    PB1->setRange(0, 100);
    PB1->setValue(0);
    PB1->setStyleSheet("QProgressBar { border: 1px solid #808080; background: #F0F0F0; }"
                       "QProgressBar::chunk { background: qlineargradient(x1:0, y1:1, x2:0, y2:0,"
                       " stop:0 #008000, stop:1 #00FF00); }");

    Label1 = new QLabel(u("А знаете ли Вы:"), this);
    Label1->setObjectName("Label1");
    Label1->move(40, 8);
    QFont bold = Label1->font();
    bold.setBold(true);
    Label1->setFont(bold);
    Label1->adjustSize();

    SecretText = new QPlainTextEdit(this);
    SecretText->setObjectName("SecretText");
    SecretText->setGeometry(40, 24, 297, 169);
    SecretText->setReadOnly(true);
    SecretText->setFrameShape(QFrame::NoFrame);
    QPalette p = SecretText->palette();
    p.setColor(QPalette::Base, p.color(QPalette::Window));
    SecretText->setPalette(p);

    const QPixmap frames(
        QString::fromStdString(snedar::dataFilePath(context.appFolder() + "/skins", "wait_anim.bmp")));
    Animate1 = new FrameAnimation(this, frames, 4, 150);
    Animate1->setObjectName("Animate1");
    Animate1->setGeometry(0, 200, 33, 25);

    Button1 = new QPushButton(u("Отмена"), this);
    Button1->setObjectName("Button1");
    Button1->setGeometry(232, 200, 107, 25);
    connect(Button1, &QPushButton::clicked, this, &TForm3::Button1Click);

    Timer1.setInterval(6000);
    connect(&Timer1, &QTimer::timeout, this, &TForm3::Timer1Timer);

    snedar::ui::centreOnScreen(this, QGuiApplication::primaryScreen());
    Timer1Timer();
}

void TForm3::setMaximum(int maximum) {
    PB1->setMaximum(maximum > 0 ? maximum : 1);
}

void TForm3::setPosition(int position) {
    PB1->setValue(std::min(position, PB1->maximum()));
}

void TForm3::Timer1Timer() {
    SecretText->clear();
    if (auto text = snedar::ui::randomSecretText(m_context.appFolder(), snedar::kWaitWindowSecretBound,
                                                 m_context.platform()))
        SecretText->setPlainText(*text);
}

void TForm3::Button1Click() {
    Timer1.stop();
    m_cancelled = true;
    if (m_abort)
        *m_abort = true;
}

// The tips change and the pot steams while the window is on screen; the one
// made at start-up stays hidden and quiet.
void TForm3::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    Animate1->start();
    if (!m_cancelled)
        Timer1.start();
}

void TForm3::hideEvent(QHideEvent* event) {
    Timer1.stop();
    Animate1->stop();
    QWidget::hideEvent(event);
}
