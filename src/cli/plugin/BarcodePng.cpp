// Loaded by snedar-cli only for its barcode command, so that no other command
// pays for starting Qt.
#include <QGuiApplication>
#include <QImage>

#include "ui/BarcodeRenderer.h"

extern "C" __attribute__((visibility("default"))) int snedarWriteBarcodePng(const char* code,
                                                                            const char* path) {
    // Drawing text needs a font database, and so a GUI application, not a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    int argc = 1;
    char name[] = "snedar-cli";
    char* argv[] = {name, nullptr};
    QGuiApplication app(argc, argv);
    QImage image = snedar::ui::renderUpca(QString::fromLatin1(code));
    return image.save(QString::fromUtf8(path), "PNG") ? 0 : 1;
}
