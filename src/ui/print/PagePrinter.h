#pragma once

#include <QFont>
#include <QRect>
#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

#include "common/Platform.h"
#include "ui/print/PrintDevice.h"

class QPainter;
class QPicture;
class QWidget;

namespace snedar::ui {

// What the page printer asks of the preview while it is shown.
class PreviewStatus {
public:
    virtual ~PreviewStatus() = default;
    virtual QString statusText() const = 0;
    virtual void setStatusText(const QString& text) = 0;
};

struct SaveResult {
    bool ok = false;
    QStringList files; // in page order, those written
    QString folder;    // absolute folder they went to
};

// Lays text out on printer pages recorded as vector page images, shows them in
// the preview, prints them and saves them as Enhanced Metafiles.
class PagePrinter {
public:
    PagePrinter(std::unique_ptr<PrintDevice> device, Platform platform = {});
    ~PagePrinter(); // an open job that never printed is aborted
    PagePrinter(const PagePrinter&) = delete;
    PagePrinter& operator=(const PagePrinter&) = delete;

    void StartReport();
    int NewPage();
    int XInches(float inches) const;
    int YInches(float inches) const;
    // rect in printer pixels from the corner of the sheet; the height of the
    // text, 0 when nothing was drawn (no page, or finished).
    int WriteText(const QRect& rect, const QString& text, bool measureOnly);
    // The same in another font (a title's); the page font stays the canvas's.
    int WriteText(const QRect& rect, const QString& text, bool measureOnly, const QFont& font);
    // The same height unrounded, for laying pages out by adding lines up.
    qreal measureText(const QRect& rect, const QString& text) const;
    qreal measureText(const QRect& rect, const QString& text, const QFont& font) const;
    int PageCount() const { return static_cast<int>(m_images.size()); }
    QPainter* PageCanvas(int n) const;
    const QPicture* PageImage(int n) const;
    void FinishPages();
    QSize PhysicalPageSize() const;
    void ShowPreview(QWidget* parent = nullptr);
    bool PrintPage(int n);
    bool PrintAllPages();
    SaveResult SavePages(const QString& baseName);
    // The pages as folder/<base>01.emf, <base>02.emf..., the name as given.
    SaveResult SavePagesAs(const QString& folder, const QString& baseName);
    // The file names SavePagesAs writes, in page order.
    QStringList emfFileNames(const QString& baseName) const;

    void setDocumentTitle(const QString& title) { m_title = title; }
    bool finished() const { return m_finished; }
    int currentPage() const { return m_current; }
    PrintDevice& device() { return *m_device; }
    const PrintDevice& device() const { return *m_device; }
    const Platform& platform() const { return m_platform; }
    // The printable area when the document began: the size of every page image.
    QSize pageSize() const { return m_pageSize; }
    QFont pageFont() const { return m_font; }
    void setPreview(PreviewStatus* preview) { m_preview = preview; }

    // Draws page image n stretched into target on painter.
    void drawPage(QPainter& painter, int n, const QRectF& target) const;

private:
    bool printPages(int first, int last);
    SaveResult savePages(const QStringList& paths);
    void tell(const QString& what) const;

    std::unique_ptr<PrintDevice> m_device;
    Platform m_platform;
    int m_current = 0;
    std::vector<std::unique_ptr<QPainter>> m_canvases;
    bool m_finished = false;
    std::vector<std::unique_ptr<QPicture>> m_images;
    PreviewStatus* m_preview = nullptr;
    int m_resX = 0;
    int m_resY = 0;
    QPoint m_offset;
    QSize m_pageSize;
    QString m_title;
    QFont m_font;
};

// Plays a page image in the painter's coordinates, one picture pixel to one unit.
void playPicture(QPainter& painter, const QPicture& picture);

// "%6s%.2d": the name right-aligned in six characters (never cut), the page
// number in at least two digits.
QString emfPageName(const QString& baseName, int page);

// Tabs to blanks up to the next multiple of eight columns, line by line.
QString expandTabs(const QString& text);

} // namespace snedar::ui
