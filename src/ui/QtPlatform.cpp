#include "ui/QtPlatform.h"

#include <QApplication>
#include <QDesktopServices>
#include <QInputDialog>
#include <QMessageBox>
#include <QSettings>
#include <QTime>
#include <QUrl>

#include "common/Cp1251.h"

namespace snedar::ui {

QString fromCp(const std::string& cp1251) { return QString::fromStdString(toUtf8(cp1251)); }

QtPlatform::QtPlatform() { m_clock.start(); }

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
    bool ok = false;
    QString s = QInputDialog::getText(m_parent, fromCp(caption), fromCp(prompt), QLineEdit::Normal,
                                      fromCp(initial), &ok);
    if (!ok)
        return std::nullopt;
    auto conv = fromUtf8(s.toStdString());
    if (!conv.ok()) {
        QMessageBox::warning(m_parent, QApplication::applicationName(), fromCp(unencodableMessage(conv)));
        return std::nullopt;
    }
    return conv.text;
}

void QtPlatform::openDocument(const std::string& utf8Target) {
    QString t = QString::fromStdString(utf8Target);
    QUrl url = t.startsWith('/') ? QUrl::fromLocalFile(t) : QUrl::fromUserInput(t);
    QDesktopServices::openUrl(url);
}

void QtPlatform::setValue(const std::string& key, const std::string& utf8Value) {
    QSettings s("ortvel", "snedar");
    s.setValue(QString::fromStdString(key), QString::fromStdString(utf8Value));
}

void QtPlatform::processEvents() {
    // Called after every line of a long loop: let the windows run now and then,
    // not every time, so the loop keeps its speed.
    qint64 now = m_clock.elapsed();
    if (now - m_lastPump < 15)
        return;
    m_lastPump = now;
    QApplication::processEvents();
}

std::uint64_t QtPlatform::tickMs() { return static_cast<std::uint64_t>(m_clock.elapsed()); }

std::uint64_t QtPlatform::timeOfDayMs() { return static_cast<std::uint64_t>(QTime::currentTime().msecsSinceStartOfDay()); }

void QtPlatform::randomize(std::uint64_t seed) { m_state = seed * 0x9E3779B97F4A7C15ull + 1; }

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
