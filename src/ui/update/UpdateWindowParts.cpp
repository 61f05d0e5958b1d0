/*
 * Makes Qt labels, buttons and button rows in one common style, paints the stage icons, and
 * converts text for display or for the update code. The helpers are independent of page logic: the
 * label variants all start from label(), which fixes the text format, and then add wrapping,
 * colour or font. The one piece of state kept between calls is the folder string behind
 * lastLocalFolder().
 */
#include "ui/update/UpdateWindowParts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QStringList>

#include "common/Cp1251.h"
#include "ui/QtPlatform.h"
#include "update/UpdateSession.h"

namespace upd = snedar::update;

namespace snedar::ui::update_window {

QWidget* newPage(const char* name) {
    auto* page = new QWidget;
    page->setObjectName(name);
    return page;
}

QPushButton* button(QWidget* parent, const char* name, const QString& text) {
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    b->setCursor(Qt::PointingHandCursor);
    b->setMinimumHeight(25);
    return b;
}

QLabel* label(QWidget* parent, const QString& text, const char* name) {
    auto* l = new QLabel(text, parent);
    // By default Qt guesses the format and may render text that looks like HTML; with this, angle
    // brackets appear as typed.
    l->setTextFormat(Qt::PlainText);
    if (name)
        l->setObjectName(name);
    return l;
}

QLabel* paragraph(QWidget* parent, const QString& text) {
    QLabel* l = label(parent, text);
    l->setWordWrap(true);
    return l;
}

QLabel* redLabel(QWidget* parent, const QString& text) {
    QLabel* l = label(parent, text);
    // palette() and font() are changed here as copies, so both must be set back on the label to
    // take effect.
    QPalette p = l->palette();
    p.setColor(QPalette::WindowText, QColor(0xC0, 0, 0));
    l->setPalette(p);
    QFont f = l->font();
    f.setBold(true);
    l->setFont(f);
    return l;
}

QPixmap stagePicture(int image) {
    QPixmap pm(32, 32);
    // A new pixmap has undefined pixels. Clearing it keeps the corners around the disc
    // transparent, and an image value that matches no branch below gives an empty icon.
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
    // toStdString() yields UTF-8, which is the form handed to cp1251().
    return snedar::cp1251(s.toStdString());
}

QString probeTime(const QString& ticks) {
    bool ok = false;
    // "12" becomes 12 * 5 = 60 мс; text that is not a whole number fails toInt() and is returned
    // unchanged.
    const int n = ticks.toInt(&ok);
    return ok ? QString::fromUtf8("%1 мс").arg(n * 5) : ticks;
}

QString& lastLocalFolder() {
    // Callers get a reference to this one object, so assigning through it changes what later calls
    // see.
    static QString folder;
    return folder;
}

QHBoxLayout* rightButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // The stretch takes all spare width, which pushes the buttons to the right.
    row->addStretch(1);
    for (QPushButton* b : buttons)
        row->addWidget(b);
    return row;
}

QLabel* endPageText(QWidget* page, const char* name) {
    QLabel* text = label(page, QString(), name);
    text->setWordWrap(true);
    text->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    QFont f = text->font();
    f.setPointSize(f.pointSize() + 2);
    text->setFont(f);
    return text;
}

QHBoxLayout* endButtonRow(std::initializer_list<QPushButton*> buttons) {
    auto* row = new QHBoxLayout;
    // Equal stretches before and after the buttons share the spare width and so centre them.
    row->addStretch(1);
    for (QPushButton* b : buttons) {
        b->setMinimumSize(140, 36);
        row->addWidget(b);
    }
    row->addStretch(1);
    return row;
}

QString lines(std::initializer_list<const char*> l) {
    QStringList out;
    for (const char* s : l)
        out << u(s);
    // The break goes between lines, not after the last: "a", "b" gives "a\nb", and an empty list
    // gives an empty string.
    return out.join('\n');
}

} // namespace snedar::ui::update_window
