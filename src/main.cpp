#include <QApplication>
#include <QLabel>
#include <QMainWindow>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setApplicationName(QString::fromUtf8("Снедарь"));
    QMainWindow w;
    w.setWindowTitle(QString::fromUtf8("Снедарь"));
    w.resize(656, 523);
    w.setCentralWidget(new QLabel(QString::fromUtf8("Снедарь"), &w));
    w.show();
    return app.exec();
}
