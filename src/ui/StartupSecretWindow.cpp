/*
 * Shows random cooking tips in a frameless, topmost window shaped like a framed board. The
 * constructor builds it from the rectangles below and the skin bitmaps, and the window mask is
 * made from the same rectangles, so picture and shape agree. Mouse events of the child widgets
 * come through eventFilter, which runs the two picture buttons and lets the other pieces drag the
 * window. The constructor, the next button and Space all get their tip through showSecret.
 */
#include "ui/StartupSecretWindow.h"

#include <QKeyEvent>

#include <QBitmap>
#include <QGuiApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>

#include "common/FileLookup.h"
#include "reference/Secrets.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"

namespace {

// A rectangle in pixels, relative to the window's top left corner.
struct Piece {
    int left, top, width, height;
};

constexpr Piece kBoard{32, 40, 417, 209};
// Two pieces at each corner of the board, each overlapping it by one pixel: the first covers rows
// 16 to 40, and the board begins at row 40.
constexpr Piece kCorners[] = {{32, 16, 25, 25},  {8, 40, 25, 25},   {32, 248, 25, 25},  {8, 224, 25, 25},
                              {424, 16, 25, 25}, {448, 40, 25, 25}, {448, 224, 25, 25}, {424, 248, 25, 25}};
// The bars reach 481 to the right and 281 down, within the window's fixed 486 by 298. A change
// here must keep to that size, or the bar is cut off.
constexpr Piece kBars[] = {{40, 248, 25, 33},  {56, 240, 369, 17}, {432, 248, 25, 33}, {456, 232, 25, 25},
                           {440, 64, 17, 161}, {448, 48, 33, 25},  {432, 24, 25, 33},  {16, 232, 25, 25},
                           {16, 56, 25, 17},   {40, 24, 25, 33}};

QRect rectOf(const Piece& p) {
    return {p.left, p.top, p.width, p.height};
}

QPixmap skin(const std::string& appFolder, const char* name) {
    return QPixmap(QString::fromStdString(snedar::dataFilePath(appFolder + "/skins", name)));
}

// The outline with the clear ground of the corner pictures cut away, where no
// bar or board lies under it.
QRegion shownOutline(const QRegion& outline, const QPixmap& corner) {
    // Without a picture, or without a transparent part in it, there is nothing to cut and the
    // shape stays made of plain rectangles.
    if (corner.isNull() || corner.mask().isNull())
        return outline;
    const QRegion picture(corner.mask());
    QRegion under(rectOf(kBoard));
    for (const Piece& p : kBars)
        under += rectOf(p);
    QRegion shown = outline;
    for (const Piece& p : kCorners) {
        const QRect r = rectOf(p);
        // Cuts from each corner square what is neither picture nor covered from below. In the
        // first square, a clear pixel at (33, 17) is cut, but one at (45, 30) stays because the
        // bar at (40, 24) lies under it.
        shown -= QRegion(r) - picture.translated(r.topLeft()) - under;
    }
    return shown;
}

} // namespace

StartupSecretWindow::StartupSecretWindow(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent, Qt::Window | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint), m_context(context) {
    setObjectName("SformS");
    // Closing also deletes the object, so it has to be created with new, and whoever keeps a
    // pointer must drop it on destroyed.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QString::fromUtf8("Секреты кулинара"));
    setFixedSize(486, 298);
    const std::string& app = context.appFolder();

    // The bars first, so that the corner pieces lie over them.
    int n = 0;
    for (const Piece& p : kBars) {
        auto* bar = new QWidget(this);
        bar->setObjectName(QString("Bar%1").arg(++n));
        bar->setGeometry(rectOf(p));
        bar->setAutoFillBackground(true);
        QPalette pal = bar->palette();
        pal.setColor(QPalette::Window, Qt::black);
        bar->setPalette(pal);
    }
    QPixmap corner = skin(app, "sform_corner.bmp");
    // Magenta marks the transparent pixels of the bitmap. The mask set here also serves
    // shownOutline, which reads the corner's shape from it.
    if (!corner.isNull())
        corner.setMask(corner.createMaskFromColor(QColor(255, 0, 255)));
    n = 0;
    for (const Piece& p : kCorners) {
        auto* c = new QLabel(this);
        // Numbered from 1. The name matters: resizeEvent finds the corner picture again through
        // Corner1.
        c->setObjectName(QString("Corner%1").arg(++n));
        c->setGeometry(rectOf(p));
        c->setPixmap(corner);
        c->installEventFilter(this);
    }

    // Made after the corner pieces, so the board covers them where they overlap.
    m_board = new Wallpaper(this, Wallpaper::Mode::Stretch);
    m_board->setObjectName("Board");
    m_board->setGeometry(rectOf(kBoard));
    m_board->setPicture(skin(app, "dosk.bmp"));
    m_board->installEventFilter(this);

    m_emblem = new QLabel(m_board);
    m_emblem->setObjectName("Emblem");
    // From here on, positions are relative to the board, the parent of these widgets.
    m_emblem->setGeometry(8, 8, 137, 121);
    QPixmap emblem = skin(app, "sform_emblem.bmp");
    if (!emblem.isNull())
        emblem.setMask(emblem.createMaskFromColor(QColor(255, 0, 255)));
    m_emblem->setPixmap(emblem);
    m_emblem->installEventFilter(this);

    // The order is fixed by the indexes used below: 0 and 1 are the close button at rest and
    // pressed, 2 and 3 the next button likewise.
    const char* pictures[] = {"sform_btn0.bmp", "sform_btn1.bmp", "sform_btn2.bmp", "sform_btn3.bmp"};
    for (int i = 0; i < 4; ++i)
        m_buttons[i] = skin(app, pictures[i]);
    m_nextButton = new QLabel(m_board);
    m_nextButton->setObjectName("NextButton");
    m_nextButton->setGeometry(8, 136, 137, 33);
    m_closeButton = new QLabel(m_board);
    m_closeButton->setObjectName("CloseButton");
    m_closeButton->setGeometry(8, 168, 137, 33);
    for (QLabel* b : {m_nextButton, m_closeButton}) {
        b->setAlignment(Qt::AlignCenter);
        b->setCursor(Qt::PointingHandCursor);
        b->installEventFilter(this);
    }
    setButtonPicture(m_closeButton, 0);
    setButtonPicture(m_nextButton, 2);

    m_secretText = new QPlainTextEdit(m_board);
    m_secretText->setObjectName("SecretText");
    m_secretText->setGeometry(152, 8, 257, 185);
    m_secretText->setReadOnly(true);
    m_secretText->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // The tip wraps at the area's width: a horizontal bar would only show for a word longer than that.
    m_secretText->setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    m_secretText->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    QPalette pal = m_secretText->palette();
    pal.setColor(QPalette::Base, Qt::black);
    pal.setColor(QPalette::Text, Qt::yellow);
    m_secretText->setPalette(pal);
    // Mouse events in a scroll area go to its viewport, so a filter on the text widget itself
    // would not see them.
    m_secretText->viewport()->installEventFilter(this);

    // The window has no system frame; the mask alone gives it its shape.
    setMask(shownOutline(outline(), corner));
    if (QScreen* screen = QGuiApplication::primaryScreen())
        move(screen->availableGeometry().center() - rect().center());
    // Comes last because it writes into m_secretText, which must exist by then.
    showSecret();
}

QRegion StartupSecretWindow::outline() {
    QRegion r(rectOf(kBoard));
    for (const Piece& p : kCorners)
        r += rectOf(p);
    for (const Piece& p : kBars)
        r += rectOf(p);
    return r;
}

void StartupSecretWindow::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    // The constructor's pixmap is local, so the picture is taken back from a label. If there is no
    // such label, the null pixmap gives the plain outline.
    const auto* corner = findChild<QLabel*>(QStringLiteral("Corner1"));
    setMask(shownOutline(outline(), corner ? corner->pixmap() : QPixmap()));
}

// Keeps the picture's number for the button along with drawing it. The number indexes m_buttons,
// so it must be 0 to 3, and a button other than m_closeButton is recorded as the next button.
void StartupSecretWindow::setButtonPicture(QLabel* button, int picture) {
    (button == m_closeButton ? m_closePicture : m_nextPicture) = picture;
    button->setPixmap(m_buttons[picture]);
}

void StartupSecretWindow::showSecret() {
    auto secret =
        snedar::PickRandomSecret(m_context.appFolder(), snedar::kStartupSecretBound, m_context.platform());
    // With no tip found the text area keeps what it has.
    if (!secret)
        return;
    // The tip's key becomes the first line, with its text below it.
    QStringList lines{snedar::ui::fromCp(secret->key)};
    for (const auto& l : secret->lines)
        lines << snedar::ui::fromCp(l);
    m_secretText->setPlainText(lines.join('\n'));
}

bool StartupSecretWindow::eventFilter(QObject* watched, QEvent* event) {
    const auto type = event->type();
    if (type != QEvent::MouseButtonPress && type != QEvent::MouseButtonRelease && type != QEvent::MouseMove)
        return QWidget::eventFilter(watched, event);
    auto* me = static_cast<QMouseEvent*>(event);
    if (watched == m_closeButton || watched == m_nextButton) {
        // A move event reports no button, so moves over the buttons end here too, and a drag
        // cannot start from them.
        if (me->button() != Qt::LeftButton)
            return true;
        const bool close = watched == m_closeButton;
        if (type == QEvent::MouseButtonPress) {
            // The press only changes the picture; the action waits for the release.
            setButtonPicture(static_cast<QLabel*>(watched), close ? 1 : 3);
        } else if (type == QEvent::MouseButtonRelease) {
            setButtonPicture(static_cast<QLabel*>(watched), close ? 0 : 2);
            if (close) {
                this->close();
            } else {
                // Emptied first, so the old tip does not stay if no new one is found. Events are
                // pumped before the next pick, giving the empty area a chance to be painted.
                m_secretText->clear();
                m_context.platform().pumpEvents();
                showSecret();
            }
        }
        return true;
    }
    // Dragging by the board, the emblem, the text area or a corner piece.
    auto* piece = qobject_cast<QWidget*>(watched);
    if (type == QEvent::MouseButtonPress && me->button() == Qt::LeftButton) {
        // The point is in the pressed piece's own coordinates, so the piece is remembered with it;
        // a move reported by another piece would not be comparable.
        m_pressPoint = me->position().toPoint();
        m_dragPiece = piece;
    } else if (type == QEvent::MouseMove && (me->buttons() & Qt::LeftButton) && piece == m_dragPiece) {
        // The piece travels with the window, so the distance from the press point is the step
        // still to make. Pressed at (10, 10) and now at (15, 12), the window moves by 5 and 2,
        // which brings the pointer back to (10, 10) in the piece.
        const QPoint at = me->position().toPoint();
        move(x() + at.x() - m_pressPoint.x(), y() + at.y() - m_pressPoint.y());
    }
    // The event is passed on after a drag step too, so the text area still handles its own clicks
    // and selection.
    return QWidget::eventFilter(watched, event);
}

void StartupSecretWindow::keyPressEvent(QKeyEvent* event) {
    // The window has no caption to close it by: Escape closes, Space shows the next tip.
    if (event->key() == Qt::Key_Escape) {
        close();
        return;
    }
    if (event->key() == Qt::Key_Space) {
        // Unlike the next button, this does not empty the area first, so the current tip stays if
        // none is found.
        showSecret();
        return;
    }
    QWidget::keyPressEvent(event);
}
