// Loaded by snedar-cli only for its print and emf commands: laying pages out
// needs Qt's fonts, which the other commands do without.
#include <QDir>
#include <QGuiApplication>
#include <cstdio>
#include <string>
#include <vector>

#include "common/Cp1251.h"
#include "ui/print/PagePrinter.h"
#include "ui/print/PdfDevice.h"
#include "ui/print/PrintLayout.h"

namespace {

class StderrMessages : public snedar::MessageSeam {
public:
    void showMessage(const std::string& text, const std::string&) override {
        std::fprintf(stderr, "%s\n", snedar::toUtf8(text).c_str());
    }
};

// Qt's own notes (a missing runtime folder and the like) are not the user's business here.
void quietQt(QtMsgType type, const QMessageLogContext&, const QString& text) {
    if (type == QtCriticalMsg || type == QtFatalMsg)
        std::fprintf(stderr, "%s\n", text.toLocal8Bit().constData());
}

} // namespace

using Report = void (*)(const char* utf8Name, void* context);

// lines are Windows-1251. kind 0: every page into the PDF file target;
// kind 1: the pages as EMF files under the base name target, each name
// reported. 0 when everything was written.
extern "C" __attribute__((visibility("default"))) int snedarPrintComposed(const char* const* lines, int count,
                                                                          int kind, const char* target,
                                                                          Report report, void* context) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(quietQt);
    int argc = 1;
    char name[] = "snedar-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);

    std::vector<std::string> text(lines, lines + count);
    StderrMessages messages;
    snedar::Platform platform;
    platform.messages = &messages;
    const QString where = QString::fromUtf8(target);
    snedar::ui::PagePrinter printer(std::make_unique<snedar::ui::PdfDevice>(kind == 0 ? where : QString()),
                                    platform);
    snedar::ui::layOutComposed(printer, text);
    if (kind == 0) {
        if (!printer.PrintAllPages())
            return 1;
        report(QDir(where).absolutePath().toUtf8().constData(), context);
        return 0;
    }
    printer.FinishPages();
    const auto saved = printer.SavePages(where);
    for (const QString& file : saved.files)
        report(file.toUtf8().constData(), context);
    return saved.ok ? 0 : 1;
}
