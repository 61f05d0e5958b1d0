// libEMF, loaded when pages are first saved as EMF files: the window shows
// and prints without it.
#include <libEMF/emf.h>

#include "lazy/LazyLibrary.h"

namespace {
// One loader shared by all the wrappers below. They carry libEMF's own names and C linkage, so the
// calling code is written against emf.h as usual and arrives here.
snedar::lazy::LazyLibrary emf("libEMF.so.1");
} // namespace

extern "C" {

// The call that opens a file comes first and reports a missing library as its failure.
HDC CreateEnhMetaFileWithFILEW(HDC context, FILE* fp, const RECT* size, LPCWSTR description) {
    // HDC{} is the null handle returned when the library is missing. The caller has to test for it
    // before drawing, because the calls below use the required form, which has no failure value to
    // give.
    SNEDAR_LAZY_CALL(emf, CreateEnhMetaFileWithFILEW, HDC{}, context, fp, size, description);
}
// Ends the recording; the handle it returns is the one to pass to DeleteEnhMetaFile.
HENHMETAFILE CloseEnhMetaFileWithFILE(HDC context) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, CloseEnhMetaFileWithFILE, context);
}
BOOL WINAPI DeleteEnhMetaFile(HENHMETAFILE metafile) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, DeleteEnhMetaFile, metafile);
}
HBRUSH WINAPI CreateBrushIndirect(const LOGBRUSH* brush) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, CreateBrushIndirect, brush);
}
// Five INT and then eight DWORD arguments are passed on by position, so two swapped ones would
// still compile.
HFONT WINAPI CreateFontW(INT height, INT width, INT escapement, INT orientation, INT weight, DWORD italic,
                         DWORD underline, DWORD strikeOut, DWORD charSet, DWORD precision, DWORD clip,
                         DWORD quality, DWORD pitch, LPCWSTR face) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, CreateFontW, height, width, escapement, orientation, weight, italic,
                              underline, strikeOut, charSet, precision, clip, quality, pitch, face);
}
HPEN WINAPI CreatePen(INT style, INT width, COLORREF color) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, CreatePen, style, width, color);
}
HBRUSH WINAPI CreateSolidBrush(COLORREF color) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, CreateSolidBrush, color);
}
// An object still selected into a context should be replaced there through SelectObject first.
BOOL WINAPI DeleteObject(HGDIOBJ object) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, DeleteObject, object);
}
BOOL WINAPI ExtTextOutW(HDC dc, INT x, INT y, UINT options, const RECT* rect, LPCWSTR text, UINT count,
                        const INT* dx) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, ExtTextOutW, dc, x, y, options, rect, text, count, dx);
}
INT WINAPI GetDeviceCaps(HDC dc, INT index) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, GetDeviceCaps, dc, index);
}
// Draws from the current position, which MoveToEx sets, and moves it to the end point.
BOOL WINAPI LineTo(HDC dc, INT x, INT y) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, LineTo, dc, x, y);
}
BOOL WINAPI MoveToEx(HDC dc, INT x, INT y, LPPOINT old) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, MoveToEx, dc, x, y, old);
}
BOOL WINAPI Polygon(HDC dc, const POINT* points, INT count) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, Polygon, dc, points, count);
}
BOOL WINAPI Polyline(HDC dc, const POINT* points, INT count) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, Polyline, dc, points, count);
}
BOOL WINAPI Rectangle(HDC dc, INT left, INT top, INT right, INT bottom) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, Rectangle, dc, left, top, right, bottom);
}
// Returns the object that was selected before, needed to put it back.
HGDIOBJ WINAPI SelectObject(HDC dc, HGDIOBJ object) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, SelectObject, dc, object);
}
INT WINAPI SetBkMode(HDC dc, INT mode) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, SetBkMode, dc, mode);
}
// The two extents below take effect only in the isotropic and anisotropic modes, so the mode is
// set first.
INT WINAPI SetMapMode(HDC dc, INT mode) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, SetMapMode, dc, mode);
}
UINT WINAPI SetTextAlign(HDC dc, UINT align) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, SetTextAlign, dc, align);
}
// Red is in the low byte: pure red is 0x0000FF.
COLORREF WINAPI SetTextColor(HDC dc, COLORREF color) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, SetTextColor, dc, color);
}
BOOL WINAPI SetViewportExtEx(HDC dc, INT x, INT y, LPSIZE old) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, SetViewportExtEx, dc, x, y, old);
}
// Scale is viewport over window: with extents 500 and 1000, a length of 200 becomes 100.
BOOL WINAPI SetWindowExtEx(HDC dc, INT x, INT y, LPSIZE old) {
    SNEDAR_LAZY_CALL_REQUIRED(emf, SetWindowExtEx, dc, x, y, old);
}

} // extern "C"
