/*
 * Records a report page by page as QPictures in printer pixels, then prints, previews or saves
 * those recordings. StartReport reads the printer's geometry and opens a job and the first page;
 * text is then written to the current page until FinishPages ends the painters. Only after that
 * does PageImage give out pictures, so the print methods finish the pages themselves before
 * drawing them, while saving requires that it has been done. Page numbers start at 1 throughout,
 * and the index into the vectors is one less.
 */
#include "ui/print/PagePrinter.h"

#include <QDir>
#include <QFileInfo>
#include <QFontMetrics>
#include <QPainter>
#include <QPicture>
#include <cmath>

#include "common/Cp1251.h"
#include "ui/print/EmfWriter.h"

namespace snedar::ui {
namespace {

// Drawing and measuring share these flags; with different ones a measured height would not match
// the text as drawn.
constexpr int kTextFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap | Qt::TextDontClip;

// The platform's messages are passed as Windows-1251, while Qt's strings are Unicode.
std::string cp(const QString& s) {
    return cp1251(s.toStdString());
}

} // namespace

void playPicture(QPainter& painter, const QPicture& picture) {
    // A picture plays scaled by the device's resolution over its own; its
    // pixels are printer pixels already.
    const QPaintDevice* device = painter.device();
    painter.save();
    // On a 600 dpi device a 96 dpi picture is scaled here by 0.16; drawPicture then scales it by
    // 6.25, and the two cancel to 1. A device that reports no resolution gets no correction.
    if (device && device->logicalDpiX() > 0 && device->logicalDpiY() > 0)
        painter.scale(qreal(picture.logicalDpiX()) / device->logicalDpiX(),
                      qreal(picture.logicalDpiY()) / device->logicalDpiY());
    painter.drawPicture(0, 0, picture);
    painter.restore();
}

// "abc" and page 3 give three spaces, "abc" and "03". Neither part is cut: a longer name or a page
// number above 99 is kept whole.
QString emfPageName(const QString& baseName, int page) {
    return baseName.rightJustified(6, QLatin1Char(' ')) +
           QString::number(page).rightJustified(2, QLatin1Char('0'));
}

QString expandTabs(const QString& text) {
    if (!text.contains(QLatin1Char('\t')))
        return text;
    QString out;
    out.reserve(text.size() + 16);
    int column = 0;
    for (QChar c : text) {
        if (c == QLatin1Char('\t')) {
            // Fills up to the next multiple of 8: at column 3 a tab becomes 5 spaces, at column 8
            // it becomes 8.
            const int n = 8 - column % 8;
            out += QString(n, QLatin1Char(' '));
            column += n;
        } else {
            out += c;
            column = (c == QLatin1Char('\n')) ? 0 : column + 1;
        }
    }
    return out;
}

// Takes ownership of the device, which must not be null: it is used without a check from here on,
// even in the destructor.
PagePrinter::PagePrinter(std::unique_ptr<PrintDevice> device, Platform platform)
    : m_device(std::move(device)), m_platform(platform) {
    m_font.setFamilies({QStringLiteral("Liberation Sans"), QStringLiteral("Arial")});
    // Hinting would fit letter widths to the pixels of one resolution, and line breaks could then
    // differ from one device to another.
    m_font.setHintingPreference(QFont::PreferNoHinting);
}

// The painters are ended explicitly while their pictures still exist, and a job left open is
// aborted, not printed.
PagePrinter::~PagePrinter() {
    for (auto& c : m_canvases)
        if (c->isActive())
            c->end();
    if (m_device->jobOpen())
        m_device->abortJob();
}

void PagePrinter::StartReport() {
    for (auto& c : m_canvases)
        if (c->isActive())
            c->end();
    // Painters go before the pictures they draw into, since a QPainter must not outlive its
    // device.
    m_canvases.clear();
    m_images.clear();
    m_current = 0;
    m_finished = false;
    // The geometry is read once per report. Layout, page scaling and the size of saved sheets all
    // use these values until the next StartReport.
    m_offset = m_device->printingOffset();
    m_resX = m_device->resolutionX();
    m_resY = m_device->resolutionY();
    m_pageSize = m_device->printableSize();
    // "Arial" 10 points at the printer's vertical resolution.
    m_font.setPixelSize(std::max(1, qRound(10.0 * m_resY / 72.0)));
    if (m_device->jobOpen())
        m_device->abortJob();
    // The result is not needed here: printPages tries again if no job is open by then.
    m_device->beginJob(m_title);
    NewPage();
}

// Returns the number of the new page, or 0 once the pages are finished. Painters of earlier pages
// stay active, so PageCanvas can still be used to add to them.
int PagePrinter::NewPage() {
    if (m_finished)
        return 0;
    auto image = std::make_unique<QPicture>();
    // Without this the picture would report only the area that was drawn on, not the whole page.
    image->setBoundingRect(QRect(QPoint(0, 0), m_pageSize));
    auto canvas = std::make_unique<QPainter>(image.get());
    canvas->setBrush(Qt::NoBrush);
    canvas->setBackgroundMode(Qt::TransparentMode);
    canvas->setPen(Qt::black);
    canvas->setFont(m_font);
    m_images.push_back(std::move(image));
    m_canvases.push_back(std::move(canvas));
    m_current = PageCount();
    return m_current;
}

int PagePrinter::XInches(float inches) const {
    return static_cast<int>(std::lround(inches * m_resX));
}
int PagePrinter::YInches(float inches) const {
    return static_cast<int>(std::lround(inches * m_resY));
}

namespace {

QString plainText(const QString& text) {
    QString plain = text;
    // Pairs go first; replacing single carriage returns first would turn each pair into two line
    // breaks.
    plain.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    plain.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return expandTabs(plain);
}

} // namespace

int PagePrinter::WriteText(const QRect& rect, const QString& text, bool measureOnly) {
    return WriteText(rect, text, measureOnly, m_font);
}

// Returns the height of the wrapped text, or 0 when there is no open page. With measureOnly the
// page is left unchanged, so a caller can test whether a text fits before writing it.
int PagePrinter::WriteText(const QRect& rect, const QString& text, bool measureOnly, const QFont& font) {
    if (m_current < 1 || m_finished)
        return 0;
    // Removes the printer's offset: with an offset of 100 by 100, a rectangle at 300, 300 lands at
    // 200, 200 on the canvas.
    const QRect shifted = rect.translated(-m_offset);
    const QString plain = plainText(text);
    QPainter& canvas = *m_canvases[m_current - 1];
    if (measureOnly)
        return QFontMetrics(font, canvas.device()).boundingRect(shifted, kTextFlags, plain).height();
    const bool other = font != m_font;
    // The canvas goes back to m_font after drawing, because a call with m_font sets no font and
    // relies on finding it there.
    if (other)
        canvas.setFont(font);
    QRect drawn;
    canvas.drawText(shifted, kTextFlags, plain, &drawn);
    if (other)
        canvas.setFont(m_font);
    return drawn.height();
}

qreal PagePrinter::measureText(const QRect& rect, const QString& text) const {
    return measureText(rect, text, m_font);
}

// Works like the measuring branch of WriteText but keeps fractions of a pixel, so adding up many
// heights gathers no rounding error.
qreal PagePrinter::measureText(const QRect& rect, const QString& text, const QFont& font) const {
    if (m_current < 1 || m_finished)
        return 0;
    QPainter& canvas = *m_canvases[m_current - 1];
    return QFontMetricsF(font, canvas.device())
        .boundingRect(QRectF(rect.translated(-m_offset)), kTextFlags, plainText(text))
        .height();
}

// The painter still belongs to this object and is destroyed by the next StartReport, so the
// pointer must not be kept beyond that.
QPainter* PagePrinter::PageCanvas(int n) const {
    if (n < 1 || n > static_cast<int>(m_canvases.size()))
        return nullptr;
    return m_canvases[n - 1].get();
}

// A picture is complete only when its painter has ended, hence null before FinishPages.
const QPicture* PagePrinter::PageImage(int n) const {
    if (!m_finished || n < 1 || n > PageCount())
        return nullptr;
    return m_images[n - 1].get();
}

// Can be called repeatedly. Afterwards NewPage and WriteText return 0 until StartReport begins a
// new report.
void PagePrinter::FinishPages() {
    if (m_finished)
        return;
    for (auto& c : m_canvases)
        if (c->isActive())
            c->end();
    m_finished = true;
}

QSize PagePrinter::PhysicalPageSize() const {
    return m_device->physicalSize();
}

void PagePrinter::drawPage(QPainter& painter, int n, const QRectF& target) const {
    const QPicture* image = PageImage(n);
    if (!image || m_pageSize.isEmpty())
        return;
    painter.save();
    painter.translate(target.topLeft());
    // A page of 4800 by 6600 pixels in a target of 480 by 660 is scaled by 0.1 both ways. The axes
    // are independent, so a target of other proportions stretches the page.
    painter.scale(target.width() / m_pageSize.width(), target.height() / m_pageSize.height());
    playPicture(painter, *image);
    painter.restore();
}

void PagePrinter::tell(const QString& what) const {
    m_platform.message(cp(what));
}

bool PagePrinter::printPages(int first, int last) {
    const QString remembered = m_preview ? m_preview->statusText() : QString();
    const int count = PageCount();
    // The first printing uses the job opened by StartReport; a later one finds it closed and
    // begins another.
    bool ok = m_device->jobOpen() || m_device->beginJob(m_title);
    QPainter* painter = nullptr;
    for (int k = first; ok && k <= last; ++k) {
        if (m_preview)
            m_preview->setStatusText(QString::fromUtf8("Печать страницы %1 из %2").arg(k).arg(count));
        // The job already starts with a sheet, so newSheet is asked for only from the second page
        // on. The painter is fetched once and serves the whole job.
        if (k == first) {
            painter = m_device->painter();
            if (!painter) {
                ok = false;
                tell(QString::fromUtf8("Не удается начать печать на \"%1\"").arg(m_device->description()));
                break;
            }
        } else if (!m_device->newSheet()) {
            ok = false;
            tell(QString::fromUtf8("Ошибка печати на \"%1\"").arg(m_device->description()));
            break;
        }
        drawPage(*painter, k, QRectF(QPointF(0, 0), QSizeF(m_device->printableSize())));
    }
    // In every case the job is closed and the status line comes back.
    if (m_device->jobOpen()) {
        if (ok) {
            // Failure can still show up on closing the job, and then the whole printing counts as
            // failed.
            if (!m_device->endJob()) {
                ok = false;
                tell(QString::fromUtf8("Ошибка печати на \"%1\"").arg(m_device->description()));
            }
        } else {
            m_device->abortJob();
        }
    }
    if (m_preview)
        m_preview->setStatusText(remembered);
    // A non-empty name means the pages went to a file. The user is asked whether to open it or,
    // where no question can be asked, is told its path; the answer does not change the result.
    if (ok && !m_device->outputFile().isEmpty()) {
        const QString file = QFileInfo(m_device->outputFile()).absoluteFilePath();
        const QString text =
            QString::fromUtf8("Принтер не установлен, поэтому страницы записаны в файл\n%1\n\n"
                              "Открыть этот файл?")
                .arg(file);
        if (m_platform.confirm &&
            m_platform.confirm->confirm(cp(text), cp(QString::fromUtf8("Печать в файл")))) {
            if (m_platform.shell)
                m_platform.shell->openDocument(file.toStdString());
        } else if (!m_platform.confirm) {
            tell(QString::fromUtf8("Принтер не установлен, поэтому страницы записаны в файл %1").arg(file));
        }
    }
    return ok;
}

bool PagePrinter::PrintPage(int n) {
    // Must come before drawing, as drawPage silently skips pages that are not finished. Printing
    // therefore ends the writing of the report.
    FinishPages();
    if (n < 1 || n > PageCount())
        return false;
    return printPages(n, n);
}

bool PagePrinter::PrintAllPages() {
    FinishPages();
    if (PageCount() == 0)
        return false;
    return printPages(1, PageCount());
}

// The names carry no folder unless baseName does, so savePages resolves them against the current
// directory.
SaveResult PagePrinter::SavePages(const QString& baseName) {
    QStringList paths;
    for (int i = 1; i <= PageCount(); ++i)
        paths << emfPageName(baseName, i);
    return savePages(paths);
}

QStringList PagePrinter::emfFileNames(const QString& baseName) const {
    QStringList names;
    // "menu" and page 3 give "menu03.emf".
    for (int i = 1; i <= PageCount(); ++i)
        names << baseName + QString::number(i).rightJustified(2, QLatin1Char('0')) + QStringLiteral(".emf");
    return names;
}

SaveResult PagePrinter::SavePagesAs(const QString& folder, const QString& baseName) {
    QStringList paths;
    for (const QString& name : emfFileNames(baseName))
        paths << QDir(folder).filePath(name);
    return savePages(paths);
}

SaveResult PagePrinter::savePages(const QStringList& paths) {
    SaveResult result;
    if (!m_finished)
        return result;
    // The size on paper follows from pixels and resolution: 4800 pixels at 600 dots per inch are 8
    // inches, or 203.2 mm. It is the printable area, not the full sheet.
    const QSizeF sheetMm(m_pageSize.width() * 25.4 / std::max(1, m_resX),
                         m_pageSize.height() * 25.4 / std::max(1, m_resY));
    for (int i = 1; i <= PageCount() && i <= paths.size(); ++i) {
        const QString& name = paths[i - 1];
        const QString path = QFileInfo(name).absoluteFilePath();
        // The first failure stops the loop. Pages saved before it stay on disk and are listed in
        // the result, whose ok is set to true only at the end.
        if (!writeEmfPage(path, *m_images[i - 1], m_pageSize, sheetMm)) {
            tell(QString::fromUtf8("Не удается создать файл \"%1\"").arg(path));
            return result;
        }
        result.files << name;
        result.folder = QFileInfo(path).absolutePath();
    }
    result.ok = true;
    return result;
}

} // namespace snedar::ui
