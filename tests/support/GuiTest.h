#pragma once

#include <QApplication>
#include <QObject>
#include <QString>
#include <QTest>
#include <QTimer>
#include <functional>

class QWidget;

namespace snedar::test {

// Program literals are UTF-8 in the source.
inline QString u(const char* utf8) {
    return QString::fromUtf8(utf8);
}

// Text typed into a widget as one key event carrying it: QTest::keyClicks
// asserts on Cyrillic.
void typeText(QWidget* w, const QString& text);
// The same one character at a time, the widget focused first, so that a
// field reacts to every key as it does under the fingers.
void typeKeys(QWidget* w, const QString& text);

// Runs fn on the dialog of type T once it is shown modally; the test fails
// when the modal window is not one.
template <typename T> void whenModal(std::function<void(T*)> fn) {
    QTimer::singleShot(0, [fn] {
        auto* d = qobject_cast<T*>(QApplication::activeModalWidget());
        QVERIFY(d);
        fn(d);
    });
}

// Runs action while a modal window may open; the modal window is handed to
// inspect and closed. Returns whether one opened.
bool withModal(const std::function<void()>& action, const std::function<void(QWidget*)>& inspect);

// The base of the window tests: a control that a table of the program names
// but the windows lack fails the test.
class GuiTest : public QObject {
    Q_OBJECT
protected slots:
    void init();
};

} // namespace snedar::test
