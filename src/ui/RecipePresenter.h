#pragma once

#include <QString>
#include <string>

class TForm1;

namespace snedar::ui {

// Shows a recipe (Windows-1251 title) in the text view of a page by its view
// number: 1 catalog, 2 rated dishes, 3 full search, 4 ingredient search,
// 5 the print buffer, 6 print list, 10 quick search, 11 dictionary,
// 12 ratings, 14 random; any other number fills no view. The catalog's
// recipe view is emptied whatever the number.
void OutMemo(TForm1& form, const std::string& title, int view);

// Shows all comment views when the title has a comment file (filling the one
// of the view), hides them all otherwise.
void ShowComment(TForm1& form, const std::string& trimmedTitle, int view);

// A click on a link of a recipe text (Memo1HotSpotClick): a web address opens in the browser, any
// other link shows the cook's secrets whose title contains it.
void openLink(TForm1& form, const QString& linkText);

// The "..." of the pictures folder (SpeedButton30Click): a folder picker whose choice goes to cdpath.
void choosePictureFolder(TForm1& form);

// Connects the links of the seven coloured recipe views and the pictures
// folder picker; run once at the end of TForm1's construction.
void wireRecipePresentation(TForm1& form);

} // namespace snedar::ui
