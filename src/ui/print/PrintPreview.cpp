/*
 * Builds a dialog that shows one page at a time on a white sheet and lets the user page, zoom,
 * print and save. Buttons and shortcuts lead to ShowPage, which keeps the current page number and
 * asks the sheet widget to repaint; that widget hands its paint events and mouse presses straight
 * back to the dialog. fitWholeSheet, fitWidth and sheetClicked each work out a rectangle and pass
 * it to placeSheet, which moves the sheet. Page count, sizes and drawing come from the
 * PagePrinter, which must outlive the dialog. Text exchanged with the platform's own dialogs is
 * converted to and from cp1251.
 */
#include "ui/print/PrintPreview.h"

#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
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
#include "ui/print/SystemPrinter.h"

namespace snedar::ui {
namespace {

// Goes by way of UTF-8, the encoding QString::fromStdString expects.
QString fromCp(const std::string& s) {
    return QString::fromStdString(toUtf8(s));
}
// The reverse way: the UTF-8 bytes of the QString are recoded, since the platform's input, message
// and confirm calls are handed std::string.
std::string toCp(const QString& s) {
    return cp1251(s.toStdString());
}

// The step of a side: 35 % of it, rounded, then halved.
int zoomStep(int side) {
    // A side of 433 gives 151.55, rounded to 152, so the step is 76. The integer division drops a
    // half, and a side of 4 or less gives 0, so repeated shrinking stops there instead of reaching
    // zero.
    return static_cast<int>(std::lround(side * 0.35)) / 2;
}

// A new value needs its own case in drawIcon: the switch there has no default, so without one the
// icon stays blank.
enum class Glyph { First, Prior, Next, Last, FitWidth, FitHeight, Save };

// Paints the icon in code on a transparent 24 by 24 pixmap, so no image files are needed.
QIcon drawIcon(Glyph g) {
    QPixmap pm(24, 24);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor ink(40, 60, 110);
    p.setPen(Qt::NoPen);
    p.setBrush(ink);
    // x is the left edge. The triangle is 7 wide and 14 high around y = 12, with its tip at x when
    // left is set and at x + 7 otherwise.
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
        // The bar ends at 7.5 and the triangles cover 8.5 to 15.5 and 13 to 20, so they overlap a
        // little and read as one double arrow.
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
        triangle(4, false);
        triangle(8.5, false);
        p.drawRect(QRectF(16.5, 5, 2.5, 14));
        break;
    case Glyph::FitWidth:
    case Glyph::FitHeight: {
        // Both fit icons share this white page outline and differ in the arrow, drawn across it
        // for the width and down it for the height. A pen is needed here because the shapes of the
        // other icons are filled without one.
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
        // The body uses the ink brush set at the top; the white and grey panels are painted over
        // it, so they have to come after it.
        p.drawRoundedRect(QRectF(4, 4, 16, 16), 2, 2);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(7, 5, 10, 6));
        p.setBrush(QColor(200, 200, 210));
        p.drawRect(QRectF(8, 14, 8, 6));
        break;
    }
    return QIcon(pm);
}

// The parent owns the button. An empty text leaves the style alone for an icon set by the caller,
// and an empty hint leaves the button without a tooltip.
QToolButton* toolButton(QWidget* parent, const char* name, const QString& text, const QString& hint) {
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setAutoRaise(true);
    // The Tab key can reach the button, but a click does not move the focus to it.
    b->setFocusPolicy(Qt::TabFocus);
    if (!text.isEmpty()) {
        b->setText(text);
        b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    }
    if (!hint.isEmpty())
        b->setToolTip(hint);
    // With the bar's margins of 2 above and below, 29 fills its fixed height of 33.
    b->setFixedHeight(29);
    return b;
}

} // namespace

// Reads one character at a time and gives nullopt at the first one that does not fit. " 12" gives
// 12, while "12 ", "-" and an empty string give nullopt; a tab is not skipped as a blank.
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
        // Stopping just past the int range keeps the 64-bit value from overflowing on a long run
        // of digits. 2147483648 itself must pass here, because with a minus sign it is the
        // smallest int.
        if (value > 2147483648LL)
            return std::nullopt;
    }
    if (negative)
        value = -value;
    // Catches 2147483648 without a minus sign, the one value the loop lets through that is too
    // large for an int.
    if (value > 2147483647LL)
        return std::nullopt;
    return static_cast<int>(value);
}

PreviewSheet::PreviewSheet(PrintPreview& frame, QWidget* parent) : QWidget(parent), m_frame(frame) {
    setObjectName(QStringLiteral("PaintBox1"));
    setCursor(Qt::CrossCursor);
    // Qt does not clear the background before painting, so paintSheet must cover the whole widget
    // each time.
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

// Builds the bar, the scrolled sheet and the status line from top to bottom, then wires the
// controls and shows page 1. The sheet gets its size later, in the first showEvent.
PrintPreview::PrintPreview(PagePrinter& printer, QWidget* parent) : QDialog(parent), m_printer(printer) {
    setObjectName(QStringLiteral("RyPreviewFrm"));
    setWindowTitle(QString::fromUtf8("Предварительный просмотр"));
    resize(900, 700);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_toolBar = new QWidget(this);
    m_toolBar->setObjectName(QStringLiteral("Panel1"));
    m_toolBar->setFixedHeight(33);
    m_toolBar->setAutoFillBackground(true);
    auto* bar = new QHBoxLayout(m_toolBar);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->setSpacing(2);
    m_firstButton = toolButton(m_toolBar, "FirstBtn", {}, QString::fromUtf8("На первую страницу"));
    m_previousButton = toolButton(m_toolBar, "PriorBtn", {}, QString::fromUtf8("На предыдущую страницу"));
    m_nextButton = toolButton(m_toolBar, "NextBtn", {}, QString::fromUtf8("На следующую страницу"));
    m_lastButton = toolButton(m_toolBar, "LastBtn", {}, QString::fromUtf8("На последнюю страницу"));
    m_printButton = toolButton(m_toolBar, "PrintBtn", QString::fromUtf8("Напечатать все"), {});
    m_printThisButton = toolButton(m_toolBar, "Button1", QString::fromUtf8("Напечатать это"), {});
    m_fitWidthButton = toolButton(m_toolBar, "Button2", {}, QString::fromUtf8("По ширине окна"));
    m_wholePageButton = toolButton(m_toolBar, "Button7", {}, QString::fromUtf8("Страница целиком"));
    m_saveEmfButton =
        toolButton(m_toolBar, "Button3", {}, QString::fromUtf8("Сохранить страницы в файлы EMF"));
    m_firstButton->setIcon(drawIcon(Glyph::First));
    m_previousButton->setIcon(drawIcon(Glyph::Prior));
    m_nextButton->setIcon(drawIcon(Glyph::Next));
    m_lastButton->setIcon(drawIcon(Glyph::Last));
    m_fitWidthButton->setIcon(drawIcon(Glyph::FitWidth));
    m_wholePageButton->setIcon(drawIcon(Glyph::FitHeight));
    m_saveEmfButton->setIcon(drawIcon(Glyph::Save));
    for (QToolButton* b : {m_firstButton, m_previousButton, m_nextButton, m_lastButton})
        bar->addWidget(b);
    bar->addSpacing(10);
    bar->addWidget(m_printButton);
    bar->addWidget(m_printThisButton);
    bar->addSpacing(10);
    bar->addWidget(m_fitWidthButton);
    bar->addWidget(m_wholePageButton);
    bar->addSpacing(10);
    bar->addWidget(m_saveEmfButton);
    bar->addStretch(1);
    v->addWidget(m_toolBar);

    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("sb"));
    // The scroll area must not resize the holder itself, since placeSheet sets its size from the
    // sheet.
    m_scroll->setWidgetResizable(false);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->horizontalScrollBar()->setSingleStep(16);
    m_scroll->verticalScrollBar()->setSingleStep(16);
    // Made without a parent; setWidget below gives the scroll area ownership.
    m_holder = new QWidget;
    m_holder->setObjectName(QStringLiteral("sheetHolder"));
    // As a child of the holder the sheet scrolls with it, and its geometry is in the holder's
    // coordinates.
    m_sheetView = new PreviewSheet(*this, m_holder);
    m_scroll->setWidget(m_holder);
    v->addWidget(m_scroll, 1);

    m_pageNumber = new QLabel(this);
    m_pageNumber->setObjectName(QStringLiteral("Panel2"));
    m_pageNumber->setFixedHeight(24);
    m_pageNumber->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    m_pageNumber->setContentsMargins(6, 0, 6, 0);
    m_pageNumber->setFrameShape(QFrame::StyledPanel);
    v->addWidget(m_pageNumber);

    // The lambdas read m_page and the page count at the moment of the click, so they follow later
    // changes.
    connect(m_firstButton, &QToolButton::clicked, this, [this] { ShowPage(1); });
    connect(m_previousButton, &QToolButton::clicked, this, [this] { ShowPage(m_page - 1); });
    connect(m_nextButton, &QToolButton::clicked, this, [this] { ShowPage(m_page + 1); });
    connect(m_lastButton, &QToolButton::clicked, this, [this] { ShowPage(m_printer.PageCount()); });
    connect(m_printButton, &QToolButton::clicked, this, [this] { m_printer.PrintAllPages(); });
    connect(m_printThisButton, &QToolButton::clicked, this, &PrintPreview::printOne);
    connect(m_fitWidthButton, &QToolButton::clicked, this, &PrintPreview::fitWidth);
    connect(m_wholePageButton, &QToolButton::clicked, this, &PrintPreview::fitWholeSheet);
    connect(m_saveEmfButton, &QToolButton::clicked, this, &PrintPreview::saveAll);
    // The keyboard pages too.
    auto key = [this](QKeySequence k, auto f) {
        connect(new QShortcut(k, this), &QShortcut::activated, this, f);
    };
    // No range check is needed here: PageUp on page 1 asks for page 0, which ShowPage ignores.
    key(QKeySequence(Qt::Key_PageDown), [this] { ShowPage(m_page + 1); });
    key(QKeySequence(Qt::Key_PageUp), [this] { ShowPage(m_page - 1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { ShowPage(1); });
    key(QKeySequence(Qt::CTRL | Qt::Key_End), [this] { ShowPage(m_printer.PageCount()); });

    // From here on the printer holds a pointer to this dialog, which the destructor takes back.
    m_printer.setPreview(this);
    m_page = 1;
    // With no pages this returns at once and leaves the status line empty.
    ShowPage(1);
}

PrintPreview::~PrintPreview() {
    // The printer lives on after the dialog and would otherwise keep a dangling pointer.
    m_printer.setPreview(nullptr);
}

void PrintPreview::showEvent(QShowEvent* e) {
    QDialog::showEvent(e);
    // The sizes the fit works from are known once the window is laid out.
    if (!m_fitted) {
        // Set on the first show alone, so hiding and showing the dialog again keeps the zoom the
        // user has chosen.
        m_fitted = true;
        // Applies the pending layout now, because fitWholeSheet reads the scroll area's height.
        layout()->activate();
        fitWholeSheet();
    }
}

void PrintPreview::resizeEvent(QResizeEvent* e) {
    QDialog::resizeEvent(e);
    // Resizes before the first show are left to showEvent, and a sheet the user has zoomed or
    // fitted to the width stays as it is.
    if (m_fitted && m_keepWholeFit) {
        layout()->activate();
        fitWholeSheet();
    }
}

QString PrintPreview::statusText() const {
    return m_pageNumber->text();
}

void PrintPreview::setStatusText(const QString& text) {
    m_pageNumber->setText(text);
    // Repaints at once instead of waiting for the event loop, so the text appears even while a
    // long operation holds the GUI thread.
    if (m_pageNumber->isVisible())
        m_pageNumber->repaint();
}

// Changes neither the size nor the place of the sheet, so the zoom is kept from page to page.
void PrintPreview::ShowPage(int n) {
    if (n < 1 || n > m_printer.PageCount())
        return;
    m_page = n;
    QString status = QString::fromUtf8("Страница %1 из %2").arg(n).arg(m_printer.PageCount());
    // A device with an output file prints to that file, and the status line then tells the user
    // so.
    const QString file = m_printer.device().outputFile();
    if (!file.isEmpty())
        status += QString::fromUtf8("    Принтер не установлен, печать в файл %1").arg(file);
    m_pageNumber->setText(status);
    m_firstButton->setEnabled(n != 1);
    m_previousButton->setEnabled(n != 1);
    m_nextButton->setEnabled(n < m_printer.PageCount());
    m_lastButton->setEnabled(n < m_printer.PageCount());
    m_sheetView->update();
}

void PrintPreview::paintSheet(QPainter& p) {
    const int w = m_sheetView->width();
    const int h = m_sheetView->height();
    p.setPen(Qt::black);
    p.setBrush(Qt::white);
    // A one-pixel pen reaches one pixel beyond the given size, so w - 1 and h - 1 put the frame on
    // the last column and row.
    p.drawRect(0, 0, w - 1, h - 1);
    p.fillRect(QRect(QPoint(1, 1), QPoint(w - 2, h - 2)), Qt::white);
    const QSize physical = m_printer.PhysicalPageSize();
    // The white sheet is already painted, so without a usable page size or page the user sees an
    // empty sheet.
    if (physical.width() <= 0 || m_page < 1 || m_page > m_printer.PageCount())
        return;
    // One scale, taken from the width, serves both directions and keeps the page's proportions.
    // With a sheet 433 wide and a page of 2100 device units it is about 0.206, so an offset of 50
    // becomes 10 pixels.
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
    // The page is drawn into the printable area and not the whole sheet, so the margins look as
    // they will on paper.
    m_printer.drawPage(p, m_page, QRectF(target));
}

void PrintPreview::placeSheet(const QRect& r) {
    // A very small window can make the fits ask for a size of zero or less, and repeated zooming
    // for a huge one; the limits keep the widget valid. m_sheet holds the limited size, from which
    // the next zoom starts.
    m_sheet = QRect(r.topLeft(), QSize(std::clamp(r.width(), 1, QWIDGETSIZE_MAX / 2),
                                       std::clamp(r.height(), 1, QWIDGETSIZE_MAX / 2)));
    m_sheetView->hide();
    m_sheetView->setGeometry(m_sheet);
    const QSize view = m_scroll->viewport()->size();
    // The holder is at least as large as the viewport and grows with the sheet, which is what
    // brings up the scroll bars. QRect::right is left + width - 1, hence the + 1.
    m_holder->resize(std::max(view.width(), m_sheet.right() + 1),
                     std::max(view.height(), m_sheet.bottom() + 1));
    m_sheetView->show();
}

// Takes the height from the scroll area and derives the width from the page's proportions. In a
// scroll area 643 high, a 2100 by 2970 page becomes 613 high and 433 wide; in a window 900 wide
// its left edge is 450 - 216 = 234.
void PrintPreview::fitWholeSheet() {
    const QSize physical = m_printer.PhysicalPageSize();
    if (physical.height() <= 0)
        return;
    m_keepWholeFit = true;
    const int top = 15;
    // Leaves 15 pixels above the sheet and 15 below it.
    const int height = m_scroll->height() - 30;
    // The product is taken in 64 bits, since page sizes in device units can be large, and it comes
    // before the division to keep precision.
    const int width = static_cast<int>(static_cast<long long>(physical.width()) * height / physical.height());
    const int left = this->width() / 2 - width / 2;
    placeSheet(QRect(left, top, width, height));
}

void PrintPreview::fitWidth() {
    const QSize physical = m_printer.PhysicalPageSize();
    if (physical.width() <= 0)
        return;
    // Otherwise the next resize would go back to the whole sheet.
    m_keepWholeFit = false;
    const int top = m_toolBar->height() + 15;
    const int left = 15;
    // Leaves 15 pixels on the left and 30 on the right. A window 900 wide gives a sheet 855 wide,
    // and a 2100 by 2970 page is then 1209 high.
    const int width = this->width() - 45;
    const int height = static_cast<int>(static_cast<long long>(physical.height()) * width / physical.width());
    placeSheet(QRect(left, top, width, height));
}

// The left button enlarges and the right one shrinks, each side by its own zoomStep; other buttons
// do nothing. The corner is worked out from the middle of the dialog and the clicked point.
void PrintPreview::sheetClicked(Qt::MouseButton button, int x, int y) {
    QRect r = m_sheet;
    int left = r.left(), top = r.top(), width = r.width(), height = r.height();
    const int stepW = zoomStep(width);
    const int stepH = zoomStep(height);
    if (button == Qt::LeftButton) {
        // In a 900 by 700 window, a click at (200, 300) on a 433 by 613 sheet first gives left 250
        // and top 50. The steps of 76 and 107 then make the sheet 509 by 720 at (174, -57).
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
    // A zoomed sheet must not be fitted again when the window is resized.
    m_keepWholeFit = false;
    placeSheet(QRect(left, top, width, height));
}

// Asks for a page number, with 1 as the default answer, and prints that page whichever one is
// shown. Without an input service, or when the user cancels, nothing happens.
void PrintPreview::printOne() {
    const Platform& platform = m_printer.platform();
    if (!platform.input)
        return;
    const int count = m_printer.PageCount();
    const auto entry =
        platform.input->inputBox(toCp(QString::fromUtf8("Напечатать страницу")),
                                 toCp(QString::fromUtf8("Номер страницы (от 1 до %1):").arg(count)), "1");
    if (!entry)
        return;
    const QString text = fromCp(*entry);
    // Checks the form of the number, not its range: a well-formed number outside 1 to count still
    // goes on to PrintPage.
    const auto n = strToInt(text);
    if (!n) {
        platform.message(toCp(QString::fromUtf8("«%1» — не номер страницы. Введите целое число от 1 до %2.")
                                  .arg(text)
                                  .arg(count)));
        return;
    }
    m_printer.PrintPage(*n);
}

namespace {

// Returns the chosen path, or an empty string when the user cancels.
QString askEmfFile(QWidget* parent) {
    QFileDialog dialog(parent, QString::fromUtf8("Сохранить страницы в файлы EMF"));
    dialog.setObjectName(QStringLiteral("EmfSaveDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QString::fromUtf8("Метафайлы EMF (*.emf)")});
    // A name typed without an extension gets this one; saveAll takes it off again.
    dialog.setDefaultSuffix(QStringLiteral("emf"));
    // The pages get numbered names; whether those exist is asked apart.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(documentsFolder());
    dialog.selectFile(QStringLiteral("REPORT.emf"));
    dialog.setLabelText(QFileDialog::FileName, QString::fromUtf8("Имя файлов:"));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return {};
    return dialog.selectedFiles().first();
}

} // namespace

// Splits the chosen path into a folder and a base name, asks before replacing files, then lets the
// printer write the pages. "/home/u/Act.emf" gives the folder "/home/u" and the base "Act".
void PrintPreview::saveAll() {
    const Platform& platform = m_printer.platform();
    // chooseEmfFile, when set, replaces the dialog entirely.
    const QString chosen = chooseEmfFile ? chooseEmfFile() : askEmfFile(this);
    if (chosen.isEmpty())
        return;
    const QFileInfo file(chosen);
    QString base = file.fileName();
    // Just the last ".emf" goes, in upper or lower case: "a.b.EMF" becomes "a.b".
    if (base.endsWith(QStringLiteral(".emf"), Qt::CaseInsensitive))
        base.chop(4);
    // Reached when the name was nothing but ".emf".
    if (base.isEmpty())
        base = QStringLiteral("REPORT");
    const QString folder = file.absolutePath();
    // The chosen file itself is not checked; the names derived from the base for the pages are.
    const QStringList names = m_printer.emfFileNames(base);
    QStringList existing;
    for (const QString& name : names)
        if (QFileInfo::exists(QDir(folder).filePath(name)))
            existing << name;
    // Without a confirm service existing files do not stop the saving.
    if (!existing.isEmpty() && platform.confirm) {
        const QString text =
            QString::fromUtf8("В папке %1 уже есть %2. Заменить?")
                .arg(folder, existing.size() == 1
                                 ? QString::fromUtf8("файл %1").arg(existing.first())
                                 : QString::fromUtf8("файлы %1 … %2").arg(existing.first(), existing.last()));
        if (!platform.confirm->confirm(toCp(text), toCp(QString::fromUtf8("Сохранение страниц"))))
            return;
    }
    const SaveResult saved = m_printer.SavePagesAs(folder, base);
    // After a failure the status line and message below are skipped, so neither reports pages as
    // saved.
    if (!saved.ok)
        return;
    const QString which =
        names.size() == 1 ? names.first() : QString::fromUtf8("%1 … %2").arg(names.first(), names.last());
    m_pageNumber->setText(QString::fromUtf8("Страницы сохранены: %1 в папке %2").arg(which, folder));
    platform.message(toCp(QString::fromUtf8("Сохранено страниц: %1.\nФайлы: %2\nПапка: %3")
                              .arg(names.size())
                              .arg(which, folder)),
                     toCp(QString::fromUtf8("Сохранение страниц")));
}

} // namespace snedar::ui
