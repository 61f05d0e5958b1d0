#pragma once

class QObject;
class QWidget;

namespace snedar::ui {

// The control of a table that names controls by objectName. A name that finds
// none is the program's own fault: fatal in a debug build, otherwise a warning
// starting "wiring:" (on which the window tests fail), and null.
QWidget* namedControl(const QObject& root, const char* name);

} // namespace snedar::ui
