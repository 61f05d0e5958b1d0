#pragma once

#include <QString>
#include <initializer_list>
#include <string>

#include "ui/QtPlatform.h"

class QHBoxLayout;
class QLabel;
class QPixmap;
class QPushButton;
class QWidget;

// The widgets the update window's pages are made of, so that they look alike.
namespace snedar::ui::update_window {

using snedar::ui::fromCp;
using snedar::ui::u;

// A page by its object name, without a parent until the window's stack takes it.
QWidget* newPage(const char* name);

QPushButton* button(QWidget* parent, const char* name, const QString& text);
QLabel* label(QWidget* parent, const QString& text, const char* name = nullptr);
// A text that wraps at the width it is given.
QLabel* paragraph(QWidget* parent, const QString& text);
QLabel* redLabel(QWidget* parent, const QString& text);
// The page's own buttons at the right of a row.
QHBoxLayout* rightButtonRow(std::initializer_list<QPushButton*> buttons);

// The end pages' text, wrapped, centred and larger, and their large buttons centred in a row.
QLabel* endPageText(QWidget* page, const char* name);
QHBoxLayout* endButtonRow(std::initializer_list<QPushButton*> buttons);

// Lines of UTF-8 literals joined by line breaks.
QString lines(std::initializer_list<const char*> l);

// The stage icons: done, running, (unused), failed.
QPixmap stagePicture(int image);

std::string cp(const QString& s);

// The progress bar counts the script's lines, each in this many parts, so
// that it moves while a file of a line comes in.
inline constexpr int kProgressStep = 100;

// A probe time, counted in ticks of 5 ms, in milliseconds; empty stays empty.
QString probeTime(const QString& ticks);

// The local update folder lives for the rest of the run, past this window.
QString& lastLocalFolder();

} // namespace snedar::ui::update_window
