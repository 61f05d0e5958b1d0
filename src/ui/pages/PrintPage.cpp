#include "ui/pages/PrintPage.h"

#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "ui/ColorMemo.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"

using namespace snedar::ui;

PrintPage::PrintPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("PrintPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Wallpaper8 = makeStrip(this, "Wallpaper8");
    v->addWidget(Wallpaper8);
    // The help button is the only working one until this page's commands land.
    SpeedButton50 =
        makeSpeedButton(Wallpaper8, "SpeedButton50", QStringLiteral("?"), QString::fromUtf8("Подсказка"));
    addToStrip(Wallpaper8, SpeedButton50);
    Memo12 = makeRecipeView(this, "Memo12", false);
    Comm5 = makeCommentView(this, "Comm5");
    Splitter18 = makeViewWithComment(this, "Splitter18", Memo12, Comm5);
    v->addWidget(Splitter18, 1);
    tempprint = makeRecipeView(this, "tempprint", false);
    tempprint->hide();
}

void PrintPage::clearPrintList() {}
