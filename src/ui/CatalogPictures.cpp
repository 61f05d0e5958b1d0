/*
 * Paints the catalog's small pictures with vector shapes instead of loading image files.
 * ImageList2 looks a number up in its cache and on a miss has draw make a clear canvas, scale the
 * painter and call the shape function for that number. The shapes use coordinates of a 16 by 16
 * square, whatever the real pixel size. Within a shape the order of calls matters, as later parts
 * cover earlier ones.
 */
#include "ui/CatalogPictures.h"

#include <QHash>
#include <QPainter>
#include <QPainterPath>

namespace snedar::ui {
namespace {

// Drawn at twice the size and marked as such, so the pictures stay sharp on
// high-density screens.
constexpr int kScale = 2;

// A closed outline through the points, in order.
QPainterPath closedPath(std::initializer_list<QPointF> points) {
    QPainterPath path;
    // Needs at least one point, since the first is read without a check.
    path.moveTo(*points.begin());
    for (auto it = points.begin() + 1; it != points.end(); ++it)
        path.lineTo(*it);
    path.closeSubpath();
    return path;
}

QPixmap canvas() {
    QPixmap pm(kCatalogPictureSize * kScale, kCatalogPictureSize * kScale);
    // A new pixmap has undefined contents, so it is cleared before anything is drawn.
    pm.fill(Qt::transparent);
    return pm;
}

void begin(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing);
    // From here on one unit is two pixels: x = 4.5 falls on pixel 9 of the 32.
    p.scale(kScale, kScale);
}

// A closed book seen from the front: cover, spine, page edges.
void book(QPainter& p, const QColor& cover) {
    p.setPen(QPen(cover.darker(170), 0.8));
    p.setBrush(QColor(0xFA, 0xF6, 0xE8));
    // The pages reach from 4.5 to 14 across and the cover drawn over them from 2.5 to 12.5, so a
    // strip of paper 1.5 wide stays visible on the right.
    p.drawRoundedRect(QRectF(4.5, 2.5, 9.5, 12), 1, 1); // pages behind
    p.setBrush(cover);
    p.drawRoundedRect(QRectF(2.5, 1.5, 10, 12), 1.2, 1.2);
    p.setPen(QPen(cover.darker(150), 1.0));
    p.drawLine(QPointF(4.5, 2), QPointF(4.5, 13)); // spine
    p.setPen(QPen(QColor(255, 255, 255, 170), 0.8));
    p.drawLine(QPointF(6.5, 4.5), QPointF(11, 4.5)); // title label
    p.drawLine(QPointF(6.5, 6.5), QPointF(10, 6.5));
}

void openBook(QPainter& p) {
    const QColor cover(0x1F, 0x5F, 0xA8);
    p.setPen(QPen(cover.darker(140), 0.8));
    p.setBrush(cover);
    const QPainterPath back = closedPath({{0.5, 4}, {8, 5.5}, {15.5, 4}, {15.5, 14}, {8, 15.5}, {0.5, 14}});
    p.drawPath(back);
    p.setBrush(Qt::white);
    p.setPen(QPen(QColor(0x70, 0x70, 0x70), 0.7));
    // The two pages mirror each other about the spine at x = 8: 1.5 matches 14.5, and the curve
    // point 5 matches 11. Change both sides together.
    QPainterPath left;
    left.moveTo(1.5, 3);
    left.quadTo(5, 2, 8, 4.5);
    left.lineTo(8, 14.5);
    left.quadTo(5, 12.5, 1.5, 13);
    left.closeSubpath();
    QPainterPath right;
    right.moveTo(14.5, 3);
    right.quadTo(11, 2, 8, 4.5);
    right.lineTo(8, 14.5);
    right.quadTo(11, 12.5, 14.5, 13);
    right.closeSubpath();
    p.drawPath(left);
    p.drawPath(right);
    p.setPen(QPen(QColor(0x9A, 0x9A, 0x9A), 0.6));
    for (double y : {6.0, 8.0, 10.0}) {
        p.drawLine(QPointF(3, y), QPointF(6.8, y + 0.5));
        p.drawLine(QPointF(9.2, y + 0.5), QPointF(13, y));
    }
}

void folder(QPainter& p, const QColor& c, bool open) {
    p.setPen(QPen(c.darker(170), 0.8));
    p.setBrush(c.darker(115));
    const QPainterPath backPart =
        closedPath({{1, 3.5}, {5.5, 3.5}, {7, 5}, {14.5, 5}, {14.5, 13.5}, {1, 13.5}});
    p.drawPath(backPart);
    p.setBrush(c);
    if (open) {
        p.setBrush(Qt::white);
        // The front starts at y = 7.5 and hides the rest of the sheet, leaving about its top two
        // units in view.
        p.drawRect(QRectF(2.5, 5.5, 10, 5)); // a sheet inside
        p.setBrush(c);
        const QPainterPath front = closedPath({{3, 7.5}, {15.5, 7.5}, {13, 13.5}, {1, 13.5}});
        p.drawPath(front);
    } else {
        p.drawRoundedRect(QRectF(1, 6.5, 13.5, 7), 0.8, 0.8);
        p.setPen(QPen(QColor(255, 255, 255, 120), 0.8));
        p.drawLine(QPointF(2, 7.5), QPointF(13.5, 7.5));
    }
}

// Two small footprints over a greyed book.
void trace(QPainter& p) {
    book(p, QColor(0x9A, 0x8C, 0x7A));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x2E, 0x8B, 0x3E));
    // A rectangle gives the ellipse's bounds, while the toes below are given by centre and radius.
    // The first foot is centred on x = 10.1, between its toes at 9.2 and 10.8.
    p.drawEllipse(QRectF(8.5, 8, 3.2, 4.5));
    p.drawEllipse(QRectF(11.5, 11, 3.2, 4.5));
    for (const QPointF& toe :
         {QPointF(9.2, 6.8), QPointF(10.8, 7.0), QPointF(12.2, 9.8), QPointF(13.8, 10.0)})
        p.drawEllipse(toe, 0.7, 0.7);
}

// A book with a red ribbon and a tick.
void marked(QPainter& p) {
    book(p, QColor(0x8E, 0x2D, 0x1E));
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xE8, 0x1C, 0x1C));
    const QPainterPath ribbon = closedPath({{9, 0.5}, {12, 0.5}, {12, 8}, {10.5, 6.5}, {9, 8}});
    p.drawPath(ribbon);
    p.setBrush(QColor(0xFF, 0xD4, 0x00));
    p.setPen(QPen(QColor(0x80, 0x5A, 0x00), 0.6));
    p.drawEllipse(QRectF(8.5, 9, 7, 7));
    p.setPen(QPen(QColor(0x10, 0x60, 0x10), 1.4, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    QPainterPath tick;
    tick.moveTo(10.2, 12.6);
    tick.lineTo(11.7, 14.1);
    tick.lineTo(14.0, 10.8);
    // A path is filled even when it is left open, so with the yellow brush still set the tick
    // would become a filled triangle.
    p.setBrush(Qt::NoBrush);
    p.drawPath(tick);
}

QPixmap draw(int number) {
    QPixmap pm = canvas();
    QPainter p(&pm);
    begin(p);
    const QColor sectionYellow(0xF2, 0xC1, 0x4E);
    const QColor subGreen(0x8C, 0xC8, 0x6A);
    switch (number) {
    case 0:
        book(p, QColor(0xB0, 0x3A, 0x2E));
        break;
    case 1:
        openBook(p);
        break;
    case 10:
        folder(p, sectionYellow, true);
        break;
    case 12:
        folder(p, subGreen, false);
        break;
    case 13:
        folder(p, sectionYellow, false);
        break;
    case 14:
        folder(p, subGreen, true);
        break;
    case 17:
        trace(p);
        break;
    case 18:
        marked(p);
        break;
    default:
        break;
    }
    p.end();
    // Set only after painting: a painter on a pixmap with ratio 2 scales by two itself, which
    // would come on top of the scaling in begin.
    pm.setDevicePixelRatio(kScale);
    return pm;
}

} // namespace

QPixmap ImageList2(int number) {
    // Unlisted numbers are cached too, as clear pictures. The hash has no lock, and QPixmap
    // belongs to the GUI thread anyway.
    static QHash<int, QPixmap> cache;
    auto it = cache.find(number);
    if (it == cache.end())
        it = cache.insert(number, draw(number));
    return *it;
}

} // namespace snedar::ui
