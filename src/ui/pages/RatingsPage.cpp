#include "ui/pages/RatingsPage.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ColorMemo.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"

using namespace snedar::ui;

RatingsPage::RatingsPage(snedar::ui::PageContext& context, QWidget* parent) : RecipePage(context, parent) {
    setObjectName("RatingsPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Wallpaper9 = makeStrip(this, "Wallpaper9");
    v->addWidget(Wallpaper9);
    SpeedButton41 = makeSpeedButton(Wallpaper9, "SpeedButton41", u("?"), u("Помощь по разделу"));
    addToStrip(Wallpaper9, SpeedButton41);
    Splitter13 = makeSplitter(Qt::Vertical, this, "Splitter13");
    ColorMemo1 = makeRecipeView(this, "ColorMemo1");
    Comm6 = makeCommentView(this, "Comm6");
    Splitter21 = makeViewWithComment(Splitter13, "Splitter21", ColorMemo1, Comm6);
    Splitter13->addWidget(Splitter21);
    v->addWidget(Splitter13, 1);
}
