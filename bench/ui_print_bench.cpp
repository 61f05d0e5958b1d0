// The print preview on a document of 1,000 pages, offscreen: a page flip, fit
// to width and to the whole sheet, and a zoom in and out, each with the sheet
// repainted; and the memory of 1,000 recipes in the print list, composed and
// laid out on pages. SNEDAR_BENCH_APP names the application folder.
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QTemporaryDir>
#include <cstdlib>
#include <memory>
#include <sys/resource.h>

#include "WindowBenchMain.h"
#include "common/Cp1251.h"
#include "recipes/CatalogTree.h"
#include "recipes/TitleIndex.h"
#include "recipes/VolumeTable.h"
#include "ui/print/PagePrinter.h"
#include "ui/print/PdfDevice.h"
#include "ui/print/PrintLayout.h"
#include "ui/print/PrintListController.h"
#include "ui/print/PrintPreview.h"

namespace {

using namespace snedar::ui;

std::string appFolder() {
    const char* dir = std::getenv("SNEDAR_BENCH_APP");
    return dir ? dir : "build-test/bench-app";
}

// Linux gives ru_maxrss in kilobytes, hence the division. It is the highest value of the whole
// process so far and never falls, so it includes what earlier benchmarks in the same run used.
double peakMb() {
    rusage u{};
    getrusage(RUSAGE_SELF, &u);
    return u.ru_maxrss / 1024.0;
}

// One long document and the window on it, laid out once and shared by the preview benchmarks. The
// member order matters: the frame is built on the printer and the printer on a file in dir, and
// destruction runs in reverse, so each goes before what it rests on.
struct Preview {
    QTemporaryDir dir;
    std::unique_ptr<PagePrinter> printer;
    std::unique_ptr<PrintPreview> frame;
    Preview() {
        printer = std::make_unique<PagePrinter>(std::make_unique<PdfDevice>(dir.filePath("x.pdf")));
        std::vector<std::string> lines;
        // 63 lines for each of the 1000 pages, 63,000 in all; the "pages" counter of the page flip
        // shows what the layout really gave.
        for (int i = 0; i < 1000 * 63; ++i)
            lines.push_back(snedar::cp1251("  Строка " + std::to_string(i) +
                                           " текста рецепта для печати, с ингредиентами"));
        layOutComposed(*printer, lines);
        printer->FinishPages();
        frame = std::make_unique<PrintPreview>(*printer);
        frame->resize(1280, 1000);
        frame->show();
        QApplication::processEvents();
    }
    void paint() { frame->m_sheetView->repaint(); }
};

// Kept at file level rather than as a static inside preview(), so that main can drop the window
// while the QApplication still exists.
std::unique_ptr<Preview> thePreview;

// Built on first use, because widgets need the QApplication that runWindowBenchmarks creates; a
// run filtered to other benchmarks never pays for it.
Preview& preview() {
    if (!thePreview)
        thePreview = std::make_unique<Preview>();
    return *thePreview;
}

void BM_PageFlip(benchmark::State& state) {
    Preview& p = preview();
    // The frame keeps its zoom from one benchmark to the next, so the starting view is set here.
    p.frame->fitWholeSheet();
    int page = 1;
    for (auto _ : state) {
        // Goes from 1 to 2 first, and from 1000 back to 1, so the number stays within 1 to 1000.
        page = page % 1000 + 1;
        p.frame->ShowPage(page);
        p.paint();
    }
    state.counters["pages"] = p.printer->PageCount();
}
BENCHMARK(BM_PageFlip)->Unit(benchmark::kMillisecond);

void BM_FitWidthThenWhole(benchmark::State& state) {
    Preview& p = preview();
    p.frame->ShowPage(500);
    for (auto _ : state) {
        p.frame->fitWidth();
        p.paint();
        p.frame->fitWholeSheet();
        p.paint();
    }
}
BENCHMARK(BM_FitWidthThenWhole)->Unit(benchmark::kMillisecond);

void BM_ZoomInThenOut(benchmark::State& state) {
    Preview& p = preview();
    p.frame->ShowPage(700);
    p.frame->fitWidth();
    for (auto _ : state) {
        // Left and right clicks at the same point form a pair, so that the zoom does not build up
        // from pass to pass.
        p.frame->sheetClicked(Qt::LeftButton, 300, 200);
        p.paint();
        p.frame->sheetClicked(Qt::RightButton, 300, 200);
        p.paint();
    }
}
BENCHMARK(BM_ZoomInThenOut)->Unit(benchmark::kMillisecond);

// 1,000 catalog titles on the print list, composed and laid out as "Печать" does.
void BM_ThousandRecipesOnTheList(benchmark::State& state) {
    const std::string app = appFolder();
    snedar::VolumeTable volumes;
    snedar::Platform none;
    snedar::LoadVolumeList(app, volumes, none);
    if (!snedar::titleIndexExists(app))
        snedar::createindex(app, volumes, none);
    snedar::CatalogTree tree;
    tree.loadFile(app + "/db/base.lst");
    // Takes childless entries whose index divides by 13. A full 1000 needs at least 12,988
    // entries; a smaller catalog gives fewer, which the "titles" counter shows.
    std::vector<std::string> titles;
    // Every 13th recipe, so that the titles come from every volume.
    for (int i = 0; i < tree.count() && titles.size() < 1000; ++i)
        if (!tree.hasChildren(i) && i % 13 == 0)
            titles.push_back(tree.entry(i).text);
    QListWidget list;
    PrintSavePanel panel;
    for (auto _ : state) {
        PrintListServices s;
        s.appFolder = [app] { return app; };
        s.volumes = &volumes;
        s.insertSecrets = [] { return true; };
        PrintListController controller(s, &list, &panel);
        for (const auto& t : titles)
            controller.addTitle(t);
        panel.m_fileName->setText(QString::fromStdString(app + "/bench-list"));
        controller.OutPrint(2); // composes and saves
        // Declared before the printer, so the folder is removed only after the printer and the
        // frame are gone.
        QTemporaryDir dir;
        PagePrinter printer(std::make_unique<PdfDevice>(dir.filePath("x.pdf")));
        // Must follow OutPrint, which composes the text that MemoPrint hands over here.
        layOutComposed(printer, controller.MemoPrint());
        printer.FinishPages();
        PrintPreview frame(printer);
        frame.resize(1280, 1000);
        frame.show();
        QApplication::processEvents();
        state.counters["titles"] = static_cast<double>(controller.list().size());
        state.counters["pages"] = printer.PageCount();
    }
    state.counters["peak_MB"] = peakMb();
}
// A single pass, as the peak memory is wanted as much as the time.
BENCHMARK(BM_ThousandRecipesOnTheList)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

int main(int argc, char** argv) {
    // When no preview was built, the pointer is null and reset() does nothing.
    return runWindowBenchmarks(argc, argv, [] { thePreview.reset(); });
}
