/*
 * Builds a frameless 432 by 321 window from labels at fixed coordinates and shows the start-up's
 * progress in it. Each status goes into the history first, and is then either drawn at once or
 * left to a single-shot timer; both ways end in drawStatus. The recipe count and the credits are
 * made hidden with their places set, and the start-up reveals them later.
 */
#include "ui/SplashWindow.h"

#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QScreen>
#include <chrono>

#include "ui/QtPlatform.h"

using snedar::ui::u;

namespace {

// The shortest wait, in milliseconds, before setStatus draws again directly.
constexpr int kFrameMs = 16;

QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    return l;
}

} // namespace

SplashWindow::SplashWindow(const std::string& appFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("SplashF");
    setFixedSize(432, 321);
    m_pendingStatus.setSingleShot(true);
    // The text is read when the timer fires, not when it was started, so the latest waiting status
    // is the one drawn.
    connect(&m_pendingStatus, &QTimer::timeout, this, [this] { drawStatus(m_pendingText); });
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x30));
    setPalette(pal);

    // The white panel, framed.
    auto* panel = new QLabel(this);
    // Made before its sibling labels, so it stays below them in the stacking order.
    panel->setObjectName("Panel1");
    panel->setGeometry(0, 0, 432, 321);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setStyleSheet(QStringLiteral("QLabel#Panel1 { border: 1px solid #808080; background: white; }"));

    // One pixel in from the left and top, and 430 of the 432 wide, so the panel's border stays
    // visible on both sides.
    m_banner = label(this, "Banner", {}, 1, 1, 430, 64);
    m_banner->setPixmap(QPixmap(QString::fromStdString(appFolder + "/skins/sp_banner.bmp")));
    m_picture = label(this, "Image1", {}, 12, 78, 200, 150);
    m_picture->setPixmap(QPixmap(QString::fromStdString(appFolder + "/skins/sp1.bmp")));

    m_version = label(this, "Label1", snedar::ui::fromCp(snedar::app::versionText()), 300, 70, 120, 18);
    m_version->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont vf = m_version->font();
    vf.setItalic(true);
    m_version->setFont(vf);

    m_recipeCount = label(this, "Label4", {}, 216, 96, 204, 40);
    QFont cf = m_recipeCount->font();
    cf.setPointSize(24);
    cf.setBold(true);
    m_recipeCount->setFont(cf);
    m_recipeCount->setStyleSheet(QStringLiteral("color: #008080;"));
    m_recipeCount->setAlignment(Qt::AlignCenter);
    m_recipeCount->hide();
    m_recipeCountCaption = label(this, "Label7", u("кулинарных рецептов"), 216, 136, 204, 18);
    m_recipeCountCaption->setAlignment(Qt::AlignCenter);
    m_recipeCountCaption->hide();

    m_authorsHeading = label(this, "Label11", u("Авторы:"), 232, 176, 190, 16);
    QFont bf = m_authorsHeading->font();
    bf.setBold(true);
    m_authorsHeading->setFont(bf);
    m_programCredit = label(this, "Label8", u("Программа: ortvel"), 240, 194, 182, 16);
    m_designCredit = label(this, "Label9", u("Оформление: ortvel"), 240, 212, 182, 16);
    m_recipesCredit = label(this, "Label10", u("Рецепты: Народные"), 240, 230, 182, 16);
    for (QLabel* l : {m_authorsHeading, m_programCredit, m_designCredit, m_recipesCredit})
        l->hide();

    m_status = label(this, "Label6", {}, 8, 292, 416, 20);
    QFont sf = m_status->font();
    // A font sized in pixels reports -1 here; the floor of 7 still gives a valid size. A 9 point
    // font becomes 8.
    sf.setPointSize(qMax(7, sf.pointSize() - 1));
    m_status->setFont(sf);
    m_status->setAlignment(Qt::AlignCenter);

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        QRect r(QPoint(0, 0), size());
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void SplashWindow::setStatus(const QString& text) {
    // Text and time are appended together, so the same index fits both lists, also for a status
    // that is replaced before it is drawn.
    m_history << text;
    m_times << std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    // Drawn now, as the start-up does not wait for events between its steps,
    // but not a hundred times a stage for its percentages.
    if (m_lastDrawn.isValid() && m_lastDrawn.elapsed() < kFrameMs) {
        // A newer text replaces the waiting one but the timer keeps its deadline. Texts at 0, 5
        // and 10 ms: the first is drawn at once, the second starts an 11 ms timer, and the third
        // is what it draws at about 16 ms.
        m_pendingText = text;
        if (!m_pendingStatus.isActive())
            m_pendingStatus.start(kFrameMs - static_cast<int>(m_lastDrawn.elapsed()));
        return;
    }
    drawStatus(text);
}

void SplashWindow::drawStatus(const QString& text) {
    // A direct draw cancels the waiting one, or the timer would put an older text over this one.
    m_pendingStatus.stop();
    m_lastDrawn.start();
    m_status->setText(text);
    // Paints before returning; update() would wait for an event loop that may not run between the
    // steps.
    m_status->repaint();
}

void SplashWindow::showCount(int count) {
    m_recipeCount->setText(QString::number(count));
    m_recipeCount->show();
    m_recipeCountCaption->show();
}

// Credits add up: showing one leaves those already shown in place.
void SplashWindow::showCredit(snedar::app::CreditLabel label) {
    using snedar::app::CreditLabel;
    switch (label) {
    case CreditLabel::kAuthors:
        m_authorsHeading->show();
        break;
    case CreditLabel::kProgram:
        m_programCredit->show();
        break;
    case CreditLabel::kDesign:
        m_designCredit->show();
        break;
    case CreditLabel::kRecipes:
        m_recipesCredit->show();
        break;
    }
}
