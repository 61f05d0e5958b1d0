/*
 * Converts a recorded page into an enhanced metafile by replaying it through a Qt paint engine
 * that issues GDI calls. writeEmfPage opens a metafile on a memory stream, sets the mapping from
 * page pixels to paper, and lets a QPainter play the picture on an EmfDevice. The device hands the
 * painter its EmfEngine, which keeps the painter's state and turns text and shapes into records.
 * The finished bytes are then written to the target in one replacement. Engine and painter must be
 * gone before the metafile is closed, as the engine still uses the device context in its
 * destructor.
 */
#include "ui/print/EmfWriter.h"

#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QPainterPath>
#include <QPicture>
#include <QSaveFile>
#include <QTextItem>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <vector>

#include "ui/print/PagePrinter.h"

#include <libEMF/emf.h>
// The Windows headers define these as macros.
#undef min
#undef max

namespace snedar::ui {
namespace {

// Alpha is dropped: a COLORREF holds only red, green and blue.
COLORREF colorRef(const QColor& c) {
    return RGB(c.red(), c.green(), c.blue());
}

// A paint engine that turns what a page image draws into GDI records. Pages
// hold text and plain shapes; pictures are not drawn on them.
class EmfEngine : public QPaintEngine {
public:
    // Claiming all features makes QPainter pass on coordinates untransformed and emulate nothing,
    // so the draw methods map points through m_transform themselves.
    explicit EmfEngine(HDC dc) : QPaintEngine(QPaintEngine::AllFeatures), m_dc(dc) {
        SetBkMode(m_dc, TRANSPARENT);
        // Qt gives the position of a text item on its baseline, so GDI has to align text there as
        // well.
        SetTextAlign(m_dc, TA_BASELINE | TA_LEFT | TA_NOUPDATECP);
        m_nullPen = CreatePen(PS_NULL, 0, 0);
        LOGBRUSH hollow{BS_NULL, 0, 0};
        m_nullBrush = CreateBrushIndirect(&hollow);
    }
    // dropPen and dropBrush select the null objects, which is why those are deleted last.
    ~EmfEngine() override {
        for (auto& [key, font] : m_fonts)
            DeleteObject(font);
        dropPen();
        dropBrush();
        DeleteObject(m_nullPen);
        DeleteObject(m_nullBrush);
    }

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // Only remembers the state. GDI objects are made when a shape needs them, so a pen changed
    // several times before the next shape costs one object.
    void updateState(const QPaintEngineState& s) override {
        const auto f = s.state();
        if (f & DirtyTransform)
            m_transform = s.transform();
        if (f & DirtyPen) {
            m_pen = s.pen();
            m_penDirty = true;
        }
        if (f & DirtyBrush) {
            m_brush = s.brush();
            m_brushDirty = true;
        }
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override {
        const QString text = item.text();
        if (text.isEmpty())
            return;
        const QFont& f = item.font();
        // The square root of the determinant is the mean scale: doubling both axes gives a
        // determinant of 4 and a scale of 2. A rotation leaves it at 1.
        const double scale = std::sqrt(std::abs(m_transform.determinant()));
        // pixelSize() is -1 for a font set in points; the size is then taken at 96 dots per inch,
        // so 12 points make 16 pixels.
        const double px = (f.pixelSize() > 0 ? f.pixelSize() : f.pointSizeF() * 96.0 / 72.0) * scale;
        // At least 1, because a height of 0 would ask GDI for its default size.
        const int height = std::max(1, static_cast<int>(std::lround(px)));
        SelectObject(m_dc, fontFor(height, f.weight() >= QFont::DemiBold, f.italic()));
        // Text takes its colour from the stored pen directly, so it needs no GDI pen and leaves
        // m_penDirty alone.
        SetTextColor(m_dc, colorRef(m_pen.color()));
        const QPointF at = m_transform.map(p);
        // The length passed on counts UTF-16 units, not characters: one outside the basic plane
        // counts as two.
        const std::u16string wide(reinterpret_cast<const char16_t*>(text.utf16()), text.size());
        ExtTextOutW(m_dc, static_cast<INT>(std::lround(at.x())), static_cast<INT>(std::lround(at.y())), 0,
                    nullptr, reinterpret_cast<LPCWSTR>(wide.c_str()), static_cast<UINT>(wide.size()),
                    nullptr);
    }

    void drawRects(const QRectF* rects, int count) override {
        selectPenAndBrush();
        for (int i = 0; i < count; ++i) {
            // QRect's right() is the last pixel inside, while GDI leaves out the right and bottom
            // edge, hence the +1. A rectangle at x 10 and 20 wide has right() 29 and is passed as
            // 10 to 30.
            const QRect r = m_transform.mapRect(rects[i]).toRect();
            Rectangle(m_dc, r.left(), r.top(), r.right() + 1, r.bottom() + 1);
        }
    }

    void drawLines(const QLineF* lines, int count) override {
        selectPenAndBrush();
        for (int i = 0; i < count; ++i) {
            const QPoint a = m_transform.map(lines[i].p1()).toPoint();
            const QPoint b = m_transform.map(lines[i].p2()).toPoint();
            MoveToEx(m_dc, a.x(), a.y(), nullptr);
            LineTo(m_dc, b.x(), b.y());
        }
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        selectPenAndBrush();
        std::vector<POINT> pts;
        pts.reserve(count);
        for (int i = 0; i < count; ++i) {
            const QPoint q = m_transform.map(points[i]).toPoint();
            pts.push_back(POINT{q.x(), q.y()});
        }
        // A polyline stays open and unfilled; the other modes are closed and filled with the
        // current brush.
        if (mode == PolylineMode)
            Polyline(m_dc, pts.data(), count);
        else
            Polygon(m_dc, pts.data(), count);
    }

    void drawPath(const QPainterPath& path) override {
        // Curves arrive here already flattened to straight pieces, and each subpath is drawn as a
        // polygon of its own.
        for (const QPolygonF& poly : path.toSubpathPolygons())
            drawPolygon(poly.constData(), static_cast<int>(poly.size()), OddEvenMode);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}

private:
    HFONT fontFor(int height, bool bold, bool italic) {
        // Height times 4 leaves the two low bits for the styles, so no two combinations collide:
        // 33 bold gives 134, 33 bold italic 135.
        const int key = height * 4 + (bold ? 2 : 0) + (italic ? 1 : 0);
        auto it = m_fonts.find(key);
        if (it != m_fonts.end())
            return it->second;
        // Pages are laid out in Liberation Sans, metric-twin of the Arial that
        // readers of the file on Windows will have.
        static const char16_t face[] = u"Arial";
        // A negative height asks for the size of the characters without internal leading, which is
        // what a Qt pixel size means.
        HFONT font = CreateFontW(-height, 0, 0, 0, bold ? FW_BOLD : FW_NORMAL, italic, FALSE, FALSE,
                                 DEFAULT_CHARSET, OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                                 DEFAULT_PITCH | FF_SWISS, reinterpret_cast<LPCWSTR>(face));
        m_fonts.emplace(key, font);
        return font;
    }

    // GDI does not delete a pen that is selected, so the null pen takes its place first. dropBrush
    // does the same for brushes.
    void dropPen() {
        if (m_penObject) {
            SelectObject(m_dc, m_nullPen);
            DeleteObject(m_penObject);
            m_penObject = 0;
        }
    }
    void dropBrush() {
        if (m_brushObject) {
            SelectObject(m_dc, m_nullBrush);
            DeleteObject(m_brushObject);
            m_brushObject = 0;
        }
    }

    // Called before each shape is drawn; it replaces only what updateState has marked as changed.
    void selectPenAndBrush() {
        if (m_penDirty) {
            dropPen();
            if (m_pen.style() == Qt::NoPen) {
                SelectObject(m_dc, m_nullPen);
            } else {
                // The width is scaled like the text. Qt's width 0 and anything that rounds to 0
                // become 1, and styles other than NoPen come out solid.
                const double w = m_pen.widthF() * std::sqrt(std::abs(m_transform.determinant()));
                m_penObject = CreatePen(PS_SOLID, std::max(1, static_cast<int>(std::lround(w))),
                                        colorRef(m_pen.color()));
                SelectObject(m_dc, m_penObject);
            }
            m_penDirty = false;
        }
        if (m_brushDirty) {
            dropBrush();
            if (m_brush.style() == Qt::NoBrush) {
                SelectObject(m_dc, m_nullBrush);
            } else {
                // Patterns and gradients are reduced to the brush's plain colour.
                m_brushObject = CreateSolidBrush(colorRef(m_brush.color()));
                SelectObject(m_dc, m_brushObject);
            }
            m_brushDirty = false;
        }
    }

    HDC m_dc;
    QTransform m_transform;
    QPen m_pen;
    QBrush m_brush;
    // Both flags start as true so that the first shape selects a pen and a brush even if no state
    // change came before it.
    bool m_penDirty = true;
    bool m_brushDirty = true;
    HPEN m_penObject = 0;
    HBRUSH m_brushObject = 0;
    HPEN m_nullPen = 0;
    HBRUSH m_nullBrush = 0;
    std::map<int, HFONT> m_fonts;
};

// The paint device that QPainter requires. It owns the engine and answers questions about size and
// resolution from the page's pixels and the sheet's millimetres.
class EmfDevice : public QPaintDevice {
public:
    EmfDevice(HDC dc, QSize pixels, QSizeF mm) : m_engine(dc), m_pixels(pixels), m_mm(mm) {}
    // Qt declares this method const yet wants a pointer it can change, hence the cast.
    QPaintEngine* paintEngine() const override { return const_cast<EmfEngine*>(&m_engine); }

protected:
    int metric(PaintDeviceMetric m) const override {
        switch (m) {
        case PdmWidth:
            return m_pixels.width();
        case PdmHeight:
            return m_pixels.height();
        case PdmWidthMM:
            return static_cast<int>(m_mm.width());
        case PdmHeightMM:
            return static_cast<int>(m_mm.height());
        case PdmDpiX:
        case PdmPhysicalDpiX:
            // A width of 4960 pixels on 210 mm gives 599.9, rounded to 600 dots per inch. The
            // lower limit of 1 mm avoids a division by zero. playPicture relies on this value to
            // cancel Qt's own scaling.
            return static_cast<int>(std::lround(m_pixels.width() * 25.4 / std::max(1.0, m_mm.width())));
        case PdmDpiY:
        case PdmPhysicalDpiY:
            return static_cast<int>(std::lround(m_pixels.height() * 25.4 / std::max(1.0, m_mm.height())));
        case PdmDepth:
            return 24;
        case PdmNumColors:
            return 1 << 24;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            // Qt expects the ratio as an integer in its own fixed scale; this is the value for a
            // ratio of 1.
            return static_cast<int>(devicePixelRatioFScale());
        default:
            return 0;
        }
    }

private:
    EmfEngine m_engine;
    QSize m_pixels;
    QSizeF m_mm;
};

} // namespace

bool writeEmfPage(const QString& path, const QPicture& image, QSize pagePixels, QSizeF sheetMm) {
    char* buffer = nullptr;
    size_t length = 0;
    // The metafile is built in memory, so the target file is not touched until the bytes are
    // complete. The stream's buffer belongs to this function and is freed on the failure path too.
    FILE* memory = open_memstream(&buffer, &length);
    if (!memory)
        return false;
    // The frame is in hundredths of a millimetre: 210 mm become 21000.
    const RECT frame{0, 0, static_cast<LONG>(std::lround(sheetMm.width() * 100)),
                     static_cast<LONG>(std::lround(sheetMm.height() * 100))};
    // GDI wants two strings, each ended by a null, and one more null after them; the literal's own
    // terminator is that last one.
    static const char16_t description[] = u"Снедарь\0Page\0";
    HDC dc = CreateEnhMetaFileWithFILEW(0, memory, &frame, reinterpret_cast<LPCWSTR>(description));
    if (!dc) {
        std::fclose(memory);
        std::free(buffer);
        return false;
    }
    // Logical units are the printer's pixels; the reference device's pixels
    // cover the same piece of paper.
    const double refPerMmX = double(GetDeviceCaps(dc, HORZRES)) / std::max(1, GetDeviceCaps(dc, HORZSIZE));
    const double refPerMmY = double(GetDeviceCaps(dc, VERTRES)) / std::max(1, GetDeviceCaps(dc, VERTSIZE));
    // Must precede the two extents, which the fixed mapping modes ignore.
    SetMapMode(dc, MM_ANISOTROPIC);
    SetWindowExtEx(dc, pagePixels.width(), pagePixels.height(), nullptr);
    SetViewportExtEx(dc, static_cast<INT>(std::lround(sheetMm.width() * refPerMmX)),
                     static_cast<INT>(std::lround(sheetMm.height() * refPerMmY)), nullptr);
    {
        // The inner block ends painter and engine while the device context is still open.
        EmfDevice device(dc, pagePixels, sheetMm);
        QPainter painter(&device);
        playPicture(painter, image);
        painter.end();
    }
    HENHMETAFILE metafile = CloseEnhMetaFileWithFILE(dc);
    DeleteEnhMetaFile(metafile);
    // buffer and length are valid only once the stream has been flushed or closed, so this has to
    // come before they are used below.
    std::fclose(memory);
    QSaveFile out(path);
    // Unbuffered, so a failed write is seen here and commit() keeps the old file.
    bool ok = out.open(QIODevice::WriteOnly | QIODevice::Unbuffered) &&
              out.write(buffer, static_cast<qint64>(length)) == qint64(length) && out.commit();
    std::free(buffer);
    return ok;
}

} // namespace snedar::ui
