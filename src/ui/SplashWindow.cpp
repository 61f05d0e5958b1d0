/*
 * Lays out a splash window of fixed size and reveals its parts as the caller reports progress. The
 * constructor creates all labels at fixed coordinates and hides the recipe count and the credits;
 * showCount and showCredit make them visible later, and nothing here hides them again. setStatus
 * replaces the bottom line and also records each text with its time.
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

// Coordinates are relative to the parent, which also owns the label. No layout is involved, so
// positions rely on the window's fixed size.
QLabel* label(QWidget* parent, const char* name, const QString& text, int x, int y, int w, int h) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    l->setGeometry(x, y, w, h);
    return l;
}

} // namespace

TSplashF::TSplashF(const std::string& appFolder, QWidget* parent)
    : QWidget(parent, Qt::SplashScreen | Qt::FramelessWindowHint) {
    setObjectName("SplashF");
    setFixedSize(432, 321);
    setAutoFillBackground(true);
    QPalette pal = palette();
    pal.setColor(QPalette::Window, Qt::white);
    pal.setColor(QPalette::WindowText, QColor(0x30, 0x30, 0x30));
    setPalette(pal);

    // The white panel, framed.
    auto* panel = new QLabel(this);
    // The panel is created first so that the labels made after it stack above; created later, it
    // would cover them. The style sheet selects it by this object name, so the two must match.
    panel->setObjectName("Panel1");
    panel->setGeometry(0, 0, 432, 321);
    panel->setFrameStyle(QFrame::Box | QFrame::Plain);
    panel->setStyleSheet(QStringLiteral("QLabel#Panel1 { border: 1px solid #808080; background: white; }"));

    Banner = label(this, "Banner", {}, 1, 1, 430, 64);
    // A bitmap that cannot be loaded gives a null pixmap, which leaves the label blank without
    // stopping the start.
    Banner->setPixmap(QPixmap(QString::fromStdString(appFolder + "/skins/sp_banner.bmp")));
    Picture = label(this, "Image1", {}, 12, 78, 200, 150);
    Picture->setPixmap(QPixmap(QString::fromStdString(appFolder + "/skins/sp1.bmp")));

    Label1 = label(this, "Label1", snedar::ui::fromCp(snedar::app::versionText()), 300, 70, 120, 18);
    Label1->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    QFont vf = Label1->font();
    vf.setItalic(true);
    Label1->setFont(vf);

    Label4 = label(this, "Label4", {}, 216, 96, 204, 40);
    QFont cf = Label4->font();
    cf.setPointSize(24);
    cf.setBold(true);
    Label4->setFont(cf);
    Label4->setStyleSheet(QStringLiteral("color: #008080;"));
    Label4->setAlignment(Qt::AlignCenter);
    // An explicitly hidden child stays hidden when the window is shown, so the number's place is
    // empty until showCount is called.
    Label4->hide();
    Label7 = label(this, "Label7", u("кулинарных рецептов"), 216, 136, 204, 18);
    Label7->setAlignment(Qt::AlignCenter);
    Label7->hide();

    Label11 = label(this, "Label11", u("Авторы:"), 232, 176, 190, 16);
    QFont bf = Label11->font();
    bf.setBold(true);
    Label11->setFont(bf);
    Label8 = label(this, "Label8", u("Программа: ortvel"), 240, 194, 182, 16);
    Label9 = label(this, "Label9", u("Оформление: ortvel"), 240, 212, 182, 16);
    Label10 = label(this, "Label10", u("Рецепты: Народные"), 240, 230, 182, 16);
    // All four start hidden because showCredit reveals one per call.
    for (QLabel* l : {Label11, Label8, Label9, Label10})
        l->hide();

    Label6 = label(this, "Label6", {}, 8, 292, 416, 20);
    QFont sf = Label6->font();
    // One point smaller than the default, but at least 7: 9 becomes 8 and 7 stays 7. A font sized
    // in pixels reports -1 and gets 7 too.
    sf.setPointSize(qMax(7, sf.pointSize() - 1));
    Label6->setFont(sf);
    Label6->setAlignment(Qt::AlignCenter);

    if (QScreen* s = QGuiApplication::primaryScreen()) {
        // Without a primary screen this is skipped and the window system picks the place.
        QRect r(QPoint(0, 0), size());
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}

void TSplashF::setStatus(const QString& text) {
    Label6->setText(text);
    // Text and time are appended together, so equal indexes in the two lists belong to the same
    // status. Keep both in step when changing either.
    m_history << text;
    // Nanoseconds since the epoch of the system clock. This is wall time, so an adjustment of the
    // clock during the start shows up in the differences.
    m_times << std::chrono::duration_cast<std::chrono::nanoseconds>(
                   std::chrono::system_clock::now().time_since_epoch())
                   .count();
    // Draws at once instead of waiting for the event loop, which does not get its turn while the
    // caller is busy with the next step.
    Label6->repaint();
}

void TSplashF::showCount(int count) {
    // The number is set before the label appears, so no empty label flashes up; the caption below
    // it is revealed with it.
    Label4->setText(QString::number(count));
    Label4->show();
    Label7->show();
}

void TSplashF::showCredit(snedar::app::CreditLabel label) {
    using snedar::app::CreditLabel;
    // Each call adds one credit to those already visible, and repeating a call changes nothing.
    switch (label) {
    case CreditLabel::Label11:
        Label11->show();
        break;
    case CreditLabel::Label8:
        Label8->show();
        break;
    case CreditLabel::Label9:
        Label9->show();
        break;
    case CreditLabel::Label10:
        Label10->show();
        break;
    }
}
