#pragma once

#include <QDialog>
#include <QRect>
#include <functional>

#include "ui/print/PagePrinter.h"

class QLabel;
class QScrollArea;
class QToolButton;

namespace snedar::ui {

class PreviewSheet;

// The print preview: one page at a time on a white sheet, paging, fitting,
// zoom by clicks, printing and saving the pages as EMF files.
class PrintPreview : public QDialog, public PreviewStatus {
    Q_OBJECT
public:
    explicit PrintPreview(PagePrinter& printer, QWidget* parent = nullptr);
    ~PrintPreview() override;

    // Shows page n: status line, enabling, remembered page; out of range does nothing.
    void ShowPage(int n);
    int shownPage() const { return m_page; }

    void fitWholeSheet(); // m_wholePageButton
    void fitWidth();      // m_fitWidthButton
    // A click on the sheet at (x, y) in sheet coordinates.
    void sheetClicked(Qt::MouseButton button, int x, int y);
    void printOne(); // m_printThisButton
    void saveAll();  // m_saveEmfButton

    // Where "Сохранить" puts the pages: a file path chosen in the save dialog
    // (its name without ".emf" is the base of the page names), empty when
    // cancelled. Tests put their own answer here.
    std::function<QString()> chooseEmfFile;

    QRect sheetGeometry() const { return m_sheet; }
    QString statusText() const override;
    void setStatusText(const QString& text) override;

    QWidget* m_toolBar = nullptr;
    QToolButton* m_firstButton = nullptr;
    QToolButton* m_previousButton = nullptr;
    QToolButton* m_nextButton = nullptr;
    QToolButton* m_lastButton = nullptr;
    QToolButton* m_printButton = nullptr;
    QToolButton* m_printThisButton = nullptr;
    QToolButton* m_fitWidthButton = nullptr;
    QToolButton* m_wholePageButton = nullptr;
    QToolButton* m_saveEmfButton = nullptr;
    QScrollArea* m_scroll = nullptr;
    PreviewSheet* m_sheetView = nullptr;
    QLabel* m_pageNumber = nullptr;

protected:
    void showEvent(QShowEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    friend class PreviewSheet;
    void placeSheet(const QRect& r);
    void paintSheet(QPainter& painter);

    PagePrinter& m_printer;
    int m_page = 1;
    QRect m_sheet;
    QWidget* m_holder = nullptr;
    bool m_fitted = false;
    // The whole sheet stays fitted as the window changes size until the user
    // zooms or fits the width.
    bool m_keepWholeFit = true;
};

// The white sheet a page is drawn on.
class PreviewSheet : public QWidget {
    Q_OBJECT
public:
    PreviewSheet(PrintPreview& frame, QWidget* parent);

protected:
    void paintEvent(QPaintEvent*) override;
    void mousePressEvent(QMouseEvent* e) override;

private:
    PrintPreview& m_frame;
};

// Delphi's StrToInt: optional leading blanks and sign, decimal digits, in range.
std::optional<int> strToInt(const QString& text);

} // namespace snedar::ui
