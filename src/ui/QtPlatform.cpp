#include "ui/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QInputDialog>
#include <QLibraryInfo>
#include <QMessageBox>
#include <QProcess>
#include <QRandomGenerator>
#include <QScreen>
#include <QSettings>
#include <QStandardPaths>
#include <QTime>
#include <QTranslator>
#include <QUrl>
#include <QWidget>

#include "common/Cp1251.h"

namespace snedar::ui {

QString fromCp(const std::string& cp1251) {
    return QString::fromStdString(toUtf8(cp1251));
}

QString fromCpLines(const std::vector<std::string>& cp1251Lines) {
    QStringList lines;
    for (const auto& l : cp1251Lines)
        lines << fromCp(l);
    return lines.join('\n');
}

void centreOnScreen(QWidget* window, const QScreen* screen) {
    if (screen)
        window->move(screen->availableGeometry().center() - window->rect().center());
}

QtPlatform::QtPlatform() {
    m_clock.start();
    // Seeded once for the whole run; the random choice never seeds again.
    randomize(QRandomGenerator::system()->generate64());
}

namespace {

// Qt's Russian texts keep "OK" in Latin letters; the buttons of this program
// have always read "ОК", as the system's own boxes do.
class CyrillicOk : public QTranslator {
public:
    using QTranslator::QTranslator;
    QString translate(const char* context, const char* source, const char*, int) const override {
        if (qstrcmp(context, "QPlatformTheme") == 0 && qstrcmp(source, "OK") == 0)
            return QString::fromUtf8("ОК");
        return {};
    }
    bool isEmpty() const override { return false; }
};

} // namespace

bool installQtTranslation() {
    static bool installed = false;
    if (installed)
        return true;
    auto* qt = new QTranslator(QCoreApplication::instance());
    if (!qt->load(QStringLiteral("qtbase_ru"), QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete qt;
        return false;
    }
    QCoreApplication::installTranslator(qt);
    QCoreApplication::installTranslator(new CyrillicOk(QCoreApplication::instance()));
    installed = true;
    return true;
}

Platform QtPlatform::platform() {
    Platform p;
    p.messages = this;
    p.confirm = this;
    p.input = this;
    p.shell = this;
    p.registry = this;
    p.pump = this;
    p.clock = this;
    p.random = this;
    return p;
}

void QtPlatform::showMessage(const std::string& text, const std::string& caption) {
    QString title = caption.empty() ? QApplication::applicationName() : fromCp(caption);
    QMessageBox::information(m_parent, title, fromCp(text));
}

bool QtPlatform::confirm(const std::string& text, const std::string& caption) {
    QString title = caption.empty() ? QApplication::applicationName() : fromCp(caption);
    return QMessageBox::question(m_parent, title, fromCp(text), QMessageBox::Ok | QMessageBox::Cancel) ==
           QMessageBox::Ok;
}

std::optional<std::string> QtPlatform::inputBox(const std::string& caption, const std::string& prompt,
                                                const std::string& initial) {
    QInputDialog box(m_parent);
    box.setObjectName("InputBox");
    box.setInputMode(QInputDialog::TextInput);
    box.setWindowTitle(fromCp(caption));
    box.setLabelText(fromCp(prompt));
    box.setTextValue(fromCp(initial));
    // The window manager cuts a caption to the window's width: leave room for
    // the caption in a bold title font and for the title bar's buttons.
    QFont titleFont = box.font();
    titleFont.setBold(true);
    int wanted = QFontMetrics(titleFont).horizontalAdvance(box.windowTitle()) + 160;
    if (QScreen* screen = box.screen())
        wanted = std::min(wanted, screen->availableGeometry().width() * 9 / 10);
    box.adjustSize(); // lays the box out, so its layout does not reset the width below
    box.setMinimumWidth(std::max(box.minimumSizeHint().width(), wanted));
    box.resize(box.minimumWidth(), box.height());
    if (box.exec() != QDialog::Accepted)
        return std::nullopt;
    const QString s = box.textValue();
    auto conv = fromUtf8(s.toStdString());
    if (!conv.ok()) {
        QMessageBox::warning(m_parent, QApplication::applicationName(), fromCp(unencodableMessage(conv)));
        return std::nullopt;
    }
    return conv.text;
}

void QtPlatform::openDocument(const std::string& utf8Target) {
    const QString t = QString::fromStdString(utf8Target);
    const bool file = t.startsWith('/');
    const QUrl url = file ? QUrl::fromLocalFile(t) : QUrl::fromUserInput(t);
    if (file && !QFileInfo::exists(t)) {
        notOpened(t, u("Такого файла нет."));
        return;
    }
    const QString launcher = QStandardPaths::findExecutable(QStringLiteral("xdg-open"));
    if (launcher.isEmpty()) {
        if (!QDesktopServices::openUrl(url))
            notOpened(t, {});
        return;
    }
    // xdg-open tells by its exit code whether the desktop found a program for
    // the address. It may also stay as the viewer it started; once it has run
    // a while, its end says nothing more. No parent: a viewer still running
    // when the program ends is not killed with it.
    auto* open = new QProcess;
    auto* clock = new QElapsedTimer;
    clock->start();
    auto done = [open, clock] {
        delete clock;
        open->deleteLater();
    };
    QObject::connect(open, &QProcess::finished, &m_context,
                     [this, t, clock, done](int code, QProcess::ExitStatus status) {
                         if (clock->elapsed() < 10000 && (status != QProcess::NormalExit || code != 0))
                             notOpened(t, {});
                         done();
                     });
    QObject::connect(open, &QProcess::errorOccurred, &m_context,
                     [this, t, open, done](QProcess::ProcessError e) {
                         if (e != QProcess::FailedToStart)
                             return;
                         if (!QDesktopServices::openUrl(open->property("url").toUrl()))
                             notOpened(t, {});
                         done();
                     });
    open->setProperty("url", url);
    open->setProcessChannelMode(QProcess::ForwardedErrorChannel);
    open->setStandardOutputFile(QProcess::nullDevice());
    open->start(launcher, {file ? t : url.toString(QUrl::FullyEncoded)});
}

void QtPlatform::notOpened(const QString& target, const QString& why) {
    QString text = u("Не удалось открыть ") + target;
    if (!why.isEmpty())
        text += '\n' + why;
    else if (target.startsWith('/'))
        text += u("\nНа компьютере не нашлось программы, которая открывает такие файлы.");
    else
        text +=
            u("\nНа компьютере не нашлось программы, которая открывает такие адреса (браузера или почты).");
    showMessage(cp1251(text.toStdString()), {});
}

void QtPlatform::setValue(const std::string& key, const std::string& utf8Value) {
    QSettings s("ortvel", "snedar");
    const QString k = QString::fromStdString(key), v = QString::fromStdString(utf8Value);
    // As it was (every start records the same folder): no locked rewrite of the file.
    if (s.value(k) == v)
        return;
    s.setValue(k, v);
}

void QtPlatform::processEvents() {
    // Called after every line of a long loop: let the windows run about four
    // times a frame, not every time, so the loop keeps its speed; at twice a
    // frame a timer of 10 ms already waited 16 ms and more between its ticks.
    qint64 now = m_clock.elapsed();
    if (now - m_lastPump < 4)
        return;
    m_lastPump = now;
    QApplication::processEvents();
}

std::uint64_t QtPlatform::tickMs() {
    return static_cast<std::uint64_t>(m_clock.elapsed());
}

std::uint64_t QtPlatform::timeOfDayMs() {
    return static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay());
}

void QtPlatform::randomize(std::uint64_t seed) {
    m_state = seed * 0x9E3779B97F4A7C15ull + 1;
}

int QtPlatform::random(int range) {
    if (range <= 0)
        return 0;
    // splitmix64: small, good enough for picking a tip or a recipe.
    std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    z ^= z >> 31;
    return static_cast<int>(z % static_cast<std::uint64_t>(range));
}

} // namespace snedar::ui
