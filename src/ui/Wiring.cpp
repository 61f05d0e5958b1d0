/*
 * Looks up a widget by object name at all levels below the root, and reports a name that finds
 * none.
 */
#include "ui/Wiring.h"

#include <QWidget>
#include <QtGlobal>

namespace snedar::ui {

QWidget* namedControl(const QObject& root, const char* name) {
    auto* control = root.findChild<QWidget*>(QString::fromLatin1(name));
    if (!control) {
#ifdef QT_NO_DEBUG
        qWarning("wiring: no control named %s", name);
#else
        qFatal("wiring: no control named %s", name);
#endif
    }
    return control;
}

} // namespace snedar::ui
