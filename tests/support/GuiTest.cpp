/*
 * Feeds text to widgets as hand-made key events, and runs an action while a timer watches for the
 * modal window that the action may open.
 */
#include "support/GuiTest.h"

#include <QKeyEvent>
#include <QRegularExpression>
#include <QWidget>

namespace snedar::test {

void typeText(QWidget* w, const QString& text) {
    QKeyEvent press(QEvent::KeyPress, Qt::Key_unknown, Qt::NoModifier, text);
    QApplication::sendEvent(w, &press);
}

void typeKeys(QWidget* w, const QString& text) {
    w->setFocus();
    for (QChar c : text) {
        QKeyEvent press(QEvent::KeyPress, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &press);
        QKeyEvent release(QEvent::KeyRelease, 0, Qt::NoModifier, QString(c));
        QApplication::sendEvent(w, &release);
    }
}

bool withModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inspect) {
    bool seen = false;
    // A modal dialog keeps action blocked in an event loop of its own. The timer fires inside that
    // loop, and close() is what lets action return.
    QTimer poll;
    poll.setInterval(10);
    QObject::connect(&poll, &QTimer::timeout, [&] {
        if (QWidget* w = QApplication::activeModalWidget()) {
            seen = true;
            inspect(w);
            w->close();
        }
    });
    poll.start();
    action();
    poll.stop();
    return seen;
}

void GuiTest::init() {
    QTest::failOnWarning(QRegularExpression(QStringLiteral("^wiring: ")));
}

} // namespace snedar::test
