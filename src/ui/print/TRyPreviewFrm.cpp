/*
 * Shows pages from a TRyPrinter on a white sheet inside a scroll area, with buttons and keys for
 * paging, zoom, printing and saving. The dialog keeps the state, namely the current page, the
 * sheet's rectangle and whether to go on fitting the whole sheet, while PreviewSheet just passes
 * painting and clicks back to it. Changes of page go through ShowPage, and changes of size or
 * place go through placeSheet. The printer is held by reference and points back to the dialog for
 * status text, so it must live longer than the dialog.
 */
#include "ui/print/TRyPreviewFrm.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QScrollArea>
#include <QScrollBar>
#include <QShortcut>
#include <QToolButton>
#include <QVBoxLayout>
#include <cmath>
#include <optional>

#include "common/Cp1251.h"

namespace snedar::ui {
namespace {

// Used for what the user typed in the platform's input box, which arrives as cp1251 bytes.
QString fromCp(const std::string& s) {
    return QString::fromStdString(toUtf8(s));
}
// QString gives UTF-8, which is then recoded to cp1251 for the platform's message call.
std::string toCp(const QString& s) {
    return cp1251(s.toStdString());
}

// The step of a side: 35 % of it, rounded, then halved.
int zoomStep(int side) {
    // For a side of 400 this is 140 / 2 = 70. A side of 4 gives 1 / 2 = 0, so shrinking comes to a
    // stop before the sheet vanishes.
    return static_cast<int>(std::lround(side * 0.35)) / 2;
}

enum class Glyph { First, Prior, Next, Last, FitWidth, FitHeight, Save };

// The pixmap starts out transparent, so the button's own background shows around the shapes.
QIcon drawIcon(Glyph g) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 60, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // Draws a filled arrowhead with its left edge at x, pointing left or right; it is 7 wide and
    // runs from y = 5 to y = 19.
    auto triangle = [&](double x, bool left) {
        QPainterPath path;
        if (left) {
            path.moveTo(x + 7, 5);
            path.lineTo(x, 12);
            path.lineTo(x + 7, 19);
        } else {
            path.moveTo(x, 5);
            path.lineTo(x + 7, 12);
            path.lineTo(x, 19);
        }
        path.closeSubpath();
        p.drawPath(path);
    };
    switch (g) {
    case Glyph::First:
        p.drawRect(QRectF(5, 5, 2.5, 14));
        triangle(8.5, true);
        triangle(13, true);
        break;
    case Glyph::Prior:
        triangle(8, true);
        break;
    case Glyph::Next:
        triangle(9, false);
        break;
    case Glyph::Last:
        // Mirrors the First icon: triangles at 4 to 11 and 8.5 to 15.5, then the bar from 16.5 to
        // 19.
        triangle(4, false);
        triangle(8.5, false);
        p.drawRect(QRectF(16.5, 5, 2.5, 14));
        break;
    case Glyph::FitWidth:
    case Glyph::FitHeight: {
        // The outline is common to both fit icons; the branch below adds a two-headed arrow, level
        // or upright.
        p.setBrush(Qt::white);
        p.setPen(QPen(ink, 1.2));
        p.drawRect(QRectF(6.5, 3.5, 11, 17));
        p.setPen(QPen(ink, 1.6));
        if (g == Glyph::FitWidth) {
            p.drawLine(QPointF(2, 12), QPointF(22, 12));
            p.drawLine(QPointF(2, 12), QPointF(5, 9));
            p.drawLine(QPointF(2, 12), QPointF(5, 15));
            p.drawLine(QPointF(22, 12), QPointF(19, 9));
            p.drawLine(QPointF(22, 12), QPointF(19, 15));
        } else {
            p.drawLine(QPointF(12, 1), QPointF(12, 23));
            p.drawLine(QPointF(12, 1), QPointF(9, 4));
            p.drawLine(QPointF(12, 1), QPointF(15, 4));
            p.drawLine(QPointF(12, 23), QPointF(9, 20));
            p.drawLine(QPointF(12, 23), QPointF(15, 20));
        }
        break;
    }
    case Glyph::Save:
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 5, 10, 6));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(8, 14, 8, 6));
        break;
    }
    return QIcon(pm);
}

// Callers give either a text or an icon with a hint. The text-only style is set just when there is
// a text, so an icon added later remains visible.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    // Lets Tab reach the button without a click taking the focus.
    b->setFocusPolicy(Qt::TabFocus);
    if (!text.isEmpty()) {
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    if (!hint.isEmpty())
        b->setToolTip(hint);
    b->setFixedHeight(29);
    return b;
}

} // namespace

// Accepts spaces, then one optional sign, then digits up to the end of the text. "+7" gives 7,
// while "7a", "--7" and a lone sign give nullopt.
std::optional<int> strToInt(const QString& text) {
    qsizetype i = 0;
    while (i < text.size() && text[i] == QLatin1Char(' '))
        ++i;
    bool negative = false;
    if (i < text.size() && (text[i] == QLatin1Char('+') || text[i] == QLatin1Char('-'))) {
        negative = text[i] == QLatin1Char('-');
        ++i;
    }
    if (i >= text.size())
        return std::nullopt;
    long long value = 0;
    for (; i < text.size(); ++i) {
        const QChar c = text[i];
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return std::nullopt;
        value = value * 10 + (c.unicode() - '0');
        // Checked after every digit, so value stays far below the 64-bit limit however long the
        // text is. The bound is one above the largest int to let "-2147483648" through.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Without a sign 2147483648 gets past the loop and is refused here.
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

PreviewSheet::PreviewSheet(TRyPreviewFrm& frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
    setObjectName(QStringLiteral("PaintBox1"));
    setCursor(Qt::CrossCursor);
    // Promises Qt that each paint covers the whole widget, which paintSheet does by filling the
    // sheet before anything else.
    setAttribute(Qt::WA_OpaquePaintEvent);
}

void PreviewSheet::paintEvent(QPaintEvent*) {
    QPainter p(this);
    m_frame.paintSheet(p);
}

void PreviewSheet::mousePressEvent(QMouseEvent* e) {
    const QPoint at = e->position().toPoint();
    m_frame.sheetClicked(e->button(), at.x(), at.y());
}

// The order of the addWidget calls sets the layout: bar, scroll area, status line. The scroll area
// alone has a stretch factor, so it takes the height the two fixed panels leave.
TRyPreviewFrm::TRyPreviewFrm(TRyPrinter& printer, QWidget* parent) : QDialog(parent), m_printer(printer) {
    setObjectName(QStringLiteral("RyPreviewFrm"));
    setWindowTitle(QStringLiteral("Preview"));
    resize(900, 700);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    Panel1 = new QWidget(this);
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(33);
    Panel1->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    FirstBtn = toolButton(Panel1, "FirstBtn", {}, QString::fromUtf8("На первую страницу"));
    PriorBtn = toolButton(Panel1, "PriorBtn", {}, QString::fromUtf8("На предыдущую страницу"));
    NextBtn = toolButton(Panel1, "NextBtn", {}, QString::fromUtf8("На следующую страницу"));
    LastBtn = toolButton(Panel1, "LastBtn", {}, QString::fromUtf8("На последнюю страницу"));
    PrintBtn = toolButton(Panel1, "PrintBtn", QString::fromUtf8("Напечатать все"), {});
    Button1 = toolButton(Panel1, "Button1", QString::fromUtf8("Напечатать это"), {});
    Button2 = toolButton(Panel1, "Button2", {}, QString::fromUtf8("По ширине страницы"));
    Button7 = toolButton(Panel1, "Button7", {}, QString::fromUtf8("Страница целиком"));
    Button3 = toolButton(Panel1, "Button3", {}, QString::fromUtf8("Сохранить"));
    FirstBtn->setIcon(drawIcon(Glyph::First));
    PriorBtn->setIcon(drawIcon(Glyph::Prior));
    NextBtn->setIcon(drawIcon(Glyph::Next));
    LastBtn->setIcon(drawIcon(Glyph::Last));
    Button2->setIcon(drawIcon(Glyph::FitWidth));
    Button7->setIcon(drawIcon(Glyph::FitHeight));
    Button3->setIcon(drawIcon(Glyph::Save));
    for (QToolButton* b : {FirstBtn, PriorBtn, NextBtn, LastBtn})
        bar->addWidget(b);
    bar->addSpacing(10);
    bar->addWidget(PrintBtn);
    bar->addWidget(Button1);
    bar->addSpacing(10);
    bar->addWidget(Button2);
    bar->addWidget(Button7);
    bar->addSpacing(10);
    bar->addWidget(Button3);
    bar->addStretch(1);
    v->addWidget(Panel1);

    sb = new QScrollArea(this);
    sb->setObjectName(QStringLiteral("sb"));
    // Leaves the holder's size to placeSheet.
    sb->setWidgetResizable(false);
    sb->setBackgroundRole(QPalette::Dark);
    sb->horizontalScrollBar()->setSingleStep(16);
    sb->verticalScrollBar()->setSingleStep(16);
    // Has no parent until setWidget, which makes the scroll area its owner.
    m_holder = new QWidget;
    m_holder->setObjectName(QStringLiteral("sheetHolder"));
    PaintBox1 = new PreviewSheet(*this, m_holder);
    sb->setWidget(m_holder);
    v->addWidget(sb, 1);

    Panel2 = new QLabel(this);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    Panel2->setFixedHeight(24);
    Panel2->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    Panel2->setContentsMargins(6, 0, 6, 0);
    Panel2->setFrameShape(QFrame::StyledPanel);
    v->addWidget(Panel2);

    connect(FirstBtn, &QToolButton::clicked, this, [this] { ShowPage(1); });
    // m_page is read when the button is clicked, not when the connection is made.
    connect(PriorBtn, &QToolButton::clicked, this, [this] { ShowPage(m_page - 1); });
    connect(NextBtn, &QToolButton::clicked, this, [this] { ShowPage(m_page + 1); });
    connect(LastBtn, &QToolButton::clicked, this, [this] { ShowPage(m_printer.PageCount()); });
    connect(PrintBtn, &QToolButton::clicked, this, [this] { m_printer.PrintAllPages(); });
    connect(Button1, &QToolButton::clicked, this, &TRyPreviewFrm::printOne);
    connect(Button2, &QToolButton::clicked, this, &TRyPreviewFrm::fitWidth);
    connect(Button7, &QToolButton::clicked, this, &TRyPreviewFrm::fitWholeSheet);
    connect(Button3, &QToolButton::clicked, this, &TRyPreviewFrm::saveAll);
    // The keyboard pages too.
    auto key = [this](QKeySequence k, auto f) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, f);
    };
    // The keys work without regard to the buttons' enabled state; ShowPage itself turns away a
    // page past either end.
    key(QKeySequence(Qt::Key_PageDown), [this] { ShowPage(m_page + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { ShowPage(m_page - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { ShowPage(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { ShowPage(m_printer.PageCount()); });

    // Lets the printer reach this dialog's status line; the destructor undoes it.
    m_printer.setPreview(this);
    m_page = 1;
    ShowPage(1);
}

TRyPreviewFrm::~TRyPreviewFrm() {
    // Without this the printer would go on pointing to a destroyed dialog.
    m_printer.setPreview(nullptr);
}

void TRyPreviewFrm::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The sizes the fit works from are known once the window is laid out.
    if (!m_fitted) {
        // Later shows skip the fit and so keep the current zoom.
        m_fitted = true;
        // Forces the layout through, so that the scroll area has its real height when the fit
        // reads it.
        layout()->activate();
        fitWholeSheet();
    }
}

void TRyPreviewFrm::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Before the first show there is no fit to keep up, and after a zoom or a fit to width the
    // size is the user's choice.
    if (m_fitted && m_keepWholeFit) {
        layout()->activate();
        fitWholeSheet();
    }
}

QString TRyPreviewFrm::statusText() const {
    return Panel2->text();
}

void TRyPreviewFrm::setStatusText(const QString& text) {
    Panel2->setText(text);
    // repaint draws immediately, so progress can be seen even when the event loop is not running;
    // a hidden label has no need of it.
    if (Panel2->isVisible())
        Panel2->repaint();
}

// The page number is stored before the repaint is requested, because paintSheet reads m_page. An
// out-of-range n leaves the page, status line and buttons unchanged.
void TRyPreviewFrm::ShowPage(int n) {
    if (n < 1 || n > m_printer.PageCount())
        return;
    m_page = n;
    QString status = QStringLiteral("Page %1 of %2").arg(n).arg(m_printer.PageCount());
    // An empty name means the device does not print to a file, and no notice is added.
    const QString file = m_printer.device().outputFile();
    if (!file.isEmpty())
        status += QString::fromUtf8("    Принтер не установлен, печать в файл %1").arg(file);
    Panel2->setText(status);
    FirstBtn->setEnabled(n != 1);
    PriorBtn->setEnabled(n != 1);
    NextBtn->setEnabled(n < m_printer.PageCount());
    LastBtn->setEnabled(n < m_printer.PageCount());
    // Schedules the repaint, which reaches paintSheet through PreviewSheet::paintEvent.
    PaintBox1->update();
}

void TRyPreviewFrm::paintSheet(QPainter& p) {
    const int w = PaintBox1->width();
    const int h = PaintBox1->height();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    p.drawRect(0, 0, w - 1, h - 1);
    // The two corner points are inclusive, so this fills everything inside the one-pixel black
    // frame.
    p.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)), Qt::white);
    const QSize physical = m_printer.PhysicalPageSize();
    // Returning here leaves a blank white sheet, and it also keeps the division below from a zero
    // width.
    if (physical.width() <= 0 || m_page < 1 || m_page > m_printer.PageCount())
        return;
    // For a sheet 620 wide and a page 4960 wide the scale is 0.125. An offset of 100 then rounds
    // to 13 pixels, and a printable width of 4760 becomes 595.
    const double scale = double(w) / physical.width();
    const QPoint offset = m_printer.device().printingOffset();
    const QSize printable = m_printer.device().printableSize();
    const int left = static_cast<int>(std::lround(offset.x() * scale));
    const int top = static_cast<int>(std::lround(offset.y() * scale));
    const QRect target(QPoint(left, top),
                       QPoint(left + static_cast<int>(std::lround(printable.width() * scale)),
                              top + static_cast<int>(std::lround(printable.height() * scale))));
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setRenderHint(QPainter::Antialiasing);
    m_printer.drawPage(p, m_page, QRectF(target));
}

void TRyPreviewFrm::placeSheet(const QRect& r) {
    // Keeps both sides between 1 and half of Qt's widget limit. A scroll area 20 high, for
    // example, makes fitWholeSheet ask for a height of -10, which becomes 1.
    m_sheet = QRect(r.topLeft(), QSize(std::clamp(r.width(), 1, QWIDGETSIZE_MAX / 2),
                                       std::clamp(r.height(), 1, QWIDGETSIZE_MAX / 2)));
    PaintBox1->hide();
    PaintBox1->setGeometry(m_sheet);
    const QSize view = sb->viewport()->size();
    // A sheet at left 15 and 855 wide needs a holder 870 wide; when the viewport is wider than
    // that, the viewport's width is used.
    m_holder->resize(std::max(view.width(), m_sheet.right() + 1),
                     std::max(view.height(), m_sheet.bottom() + 1));
    PaintBox1->show();
}

// Also turns the automatic fit on again after a zoom, so later resizes refit the sheet.
void TRyPreviewFrm::fitWholeSheet() {
    const QSize physical = m_printer.PhysicalPageSize();
    if (physical.height() <= 0)
        return;
    m_keepWholeFit = true;
    const int top = 15;
    const int height = sb->height() - 30;
    // Multiplying in 64 bits before dividing avoids both overflow and lost precision: 2100 * 600 /
    // 2970 gives 424.
    const int width = static_cast<int>(static_cast<long long>(physical.width()) * height / physical.height());
    // Centres on the dialog's width, which the scroll area fills because the layout has no
    // margins.
    const int left = this->width() / 2 - width / 2;
    placeSheet(QRect(left, top, width, height));
}

void TRyPreviewFrm::fitWidth() {
    const QSize physical = m_printer.PhysicalPageSize();
    if (physical.width() <= 0)
        return;
    // Stops resizeEvent from replacing this size with the whole-sheet fit.
    m_keepWholeFit = false;
    const int top = Panel1->height() + 15;
    const int left = 15;
    // A dialog 1045 wide gives a sheet 1000 wide, and a 2100 by 2970 page then gets a height of
    // 1414.
    const int width = this->width() - 45;
    const int height = static_cast<int>(static_cast<long long>(physical.height()) * width / physical.width());
    placeSheet(QRect(left, top, width, height));
}

// Works from m_sheet, the rectangle last placed, so successive clicks build on each other. Width
// and height have separate steps of about 17.5 percent.
void TRyPreviewFrm::sheetClicked(Qt::MouseButton button, int x, int y) {
    QRect r = m_sheet;
    int left = r.left(), top = r.top(), width = r.width(), height = r.height();
    const int stepW = zoomStep(width);
    const int stepH = zoomStep(height);
    if (button == Qt::LeftButton) {
        // For a left click at (100, 100) on a 400 by 600 sheet in a 900 by 700 window, the corner
        // starts at (350, 250). The steps 70 and 105 move it to (280, 145), and the sheet becomes
        // 470 by 705.
        top = this->height() / 2 - y;
        left = this->width() / 2 - x;
        width += stepW;
        left -= stepW;
        height += stepH;
        top -= stepH;
    } else if (button == Qt::RightButton) {
        width -= stepW;
        left += stepW;
        height -= stepH;
        top += stepH;
        top = this->height() / 2 - y;
        left = this->width() / 2 - x;
    } else {
        return;
    }
    // Set after the check of the button, so a middle click does not turn off the automatic fit.
    m_keepWholeFit = false;
    placeSheet(QRect(left, top, width, height));
}

// Does nothing without an input service or when the box is cancelled. Text that strToInt refuses
// is quoted back in a message and nothing is printed.
void TRyPreviewFrm::printOne() {
    const Platform& platform = m_printer.platform();
    if (!platform.input)
        return;
    // These prompts are plain ASCII and need no toCp.
    const auto entry = platform.input->inputBox("Print Page", "Enter page number to print", "1");
    if (!entry)
        return;
    const QString text = fromCp(*entry);
    const auto n = strToInt(text);
    if (!n) {
        platform.message(toCp(QStringLiteral("'%1' is not a valid integer value").arg(text)));
        return;
    }
    m_printer.PrintPage(*n);
}

// Takes a name from the input box, with REPORT as the default, and hands it to SavePages, which
// reports the folder and the files.
void TRyPreviewFrm::saveAll() {
    const Platform& platform = m_printer.platform();
    if (!platform.input)
        return;
    const auto entry = platform.input->inputBox("Save Page as EMF", "Enter filename", "REPORT");
    if (!entry)
        return;
    const SaveResult saved = m_printer.SavePages(fromCp(*entry));
    // The status line changes only if at least one file was listed in the result; otherwise it
    // keeps its previous text.
    if (!saved.files.isEmpty())
        Panel2->setText(QString::fromUtf8("Страницы сохранены в папку %1").arg(saved.folder));
}

} // namespace snedar::ui
