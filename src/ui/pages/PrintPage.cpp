#include "ui/pages/PrintPage.h"

#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "import/RecipeJson.h"
#include "printing/PrintComposer.h"
#include "ui/ColorMemo.h"
#include "ui/PageContext.h"
#include "ui/PictureWindow.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "ui/print/PrintListController.h"

using namespace snedar::ui;

PrintPage::PrintPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("PrintPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    Wallpaper8 = makeStrip(this, "Wallpaper8");
    SpeedButton18 = makeSpeedButton(Wallpaper8, "SpeedButton18", u("Печать"), u("Печать выбранных рецептов"));
    SpeedButton28 = makeSpeedButton(Wallpaper8, "SpeedButton28", u("В файл"), u("В файл"));
    SpeedButton19 = makeSpeedButton(Wallpaper8, "SpeedButton19", u("Удалить"), u("Удалить"));
    SpeedButton20 = makeSpeedButton(Wallpaper8, "SpeedButton20", u("Очистить"), u("Очистить список"));
    SpeedButton50 = makeSpeedButton(Wallpaper8, "SpeedButton50", u("?"), u("Подсказка"));
    SaveJsonButton = makeSpeedButton(Wallpaper8, "SaveJsonButton", u("Сохранить как JSON…"),
                                     u("Сохранить рецепты списка как JSON для других программ"));
    for (QToolButton* b : {SpeedButton18, SpeedButton28, SpeedButton19, SpeedButton20, SaveJsonButton})
        addToStrip(Wallpaper8, b);
    stripLayout(Wallpaper8)->addWidget(SpeedButton50);
    v->addWidget(Wallpaper8);

    Splitter19 = makeSplitter(Qt::Horizontal, this, "Splitter19");
    auto* left = new QWidget(Splitter19);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    Panel29 = new QLabel(u("Выбраны рецепты"), left);
    Panel29->setObjectName("Panel29");
    Panel29->setAlignment(Qt::AlignCenter);
    Panel29->setFrameShape(QFrame::StyledPanel);
    Panel29->setFixedHeight(24);
    QFont bold = Panel29->font();
    bold.setBold(true);
    Panel29->setFont(bold);
    PrintList = new QListWidget(left);
    PrintList->setObjectName("PrintList");
    PrintList->setUniformItemSizes(true);
    lv->addWidget(Panel29);
    lv->addWidget(PrintList, 1);
    Memo12 = makeRecipeView(this, "Memo12", false);
    Comm5 = makeCommentView(this, "Comm5");
    Splitter18 = makeViewWithComment(Splitter19, "Splitter18", Memo12, Comm5);
    Splitter19->addWidget(left);
    Splitter19->addWidget(Splitter18);
    Splitter19->setStretchFactor(1, 1);
    Splitter19->setSizes({224, 430});
    v->addWidget(Splitter19, 1);

    Panel34 = new PrintSavePanel(this);
    v->addWidget(Panel34);
    tempprint = makeRecipeView(this, "tempprint", false);
    tempprint->hide();

    PrintListServices s;
    s.appFolder = [&context] { return context.appFolder(); };
    s.volumes = &context.volumes();
    s.insertSecrets = [&context] { return context.settings().insertSecrets; };
    s.platform = context.platform();
    // Each fetch empties the catalog's recipe view and brings up the picture
    // of a recipe that has one; the window ends on the last such picture,
    // which is shown once rather than every picture in turn.
    auto lastPicture = std::make_shared<snedar::ComposedRecipe>();
    s.onFetched = [lastPicture](const snedar::ComposedRecipe& r) {
        if (r.fetched.found && r.hasPicture())
            lastPicture->fetched = r.fetched;
    };
    s.afterCompose = [&context, lastPicture] {
        context.showLines(RecipeView::Catalog, {});
        if (lastPicture->hasPicture() && context.pictureWindow())
            context.pictureWindow()->outimage(lastPicture->fetched.picture1, lastPicture->fetched.picture2,
                                              lastPicture->fetched.trimmedTitle);
        *lastPicture = {};
    };
    s.showEntry = [&context](const std::string& title) { context.showRecipe(RecipeView::PrintList, title); };
    s.window = &context.mainWindow();
    m_controller = std::make_unique<PrintListController>(s, PrintList, Panel34);

    connect(SpeedButton18, &QToolButton::clicked, this, [this] { m_controller->OutPrint(1); });
    connect(SpeedButton28, &QToolButton::clicked, this, [this] { m_controller->openSavePanel(); });
    connect(SpeedButton19, &QToolButton::clicked, this, [this] { m_controller->removeSelected(); });
    connect(SpeedButton20, &QToolButton::clicked, this, [this] { m_controller->clearList(); });
    connect(SaveJsonButton, &QToolButton::clicked, this, [this] {
        if (PrintList->count() == 0) {
            m_context.platform().message(snedar::emptyListMessage());
            return;
        }
        const QString path = QFileDialog::getSaveFileName(&m_context.mainWindow(), u("Сохранить как JSON"),
                                                          u("рецепты.json"), u("JSON (*.json)"));
        if (!path.isEmpty())
            saveListAsJson(path);
    });
}

PrintPage::~PrintPage() = default;

void PrintPage::saveListAsJson(const QString& path) {
    std::vector<std::string> titles;
    for (int i = 0; i < PrintList->count(); ++i)
        titles.push_back(snedar::cp1251(PrintList->item(i)->text().toStdString()));
    const auto out =
        snedar::import::exportRecipes(m_context.appFolder(), m_context.volumes(), titles, path.toStdString());
    if (out.writeFailed)
        m_context.platform().message(snedar::cp1251("Не удалось записать файл ") +
                                     snedar::cp1251(path.toStdString()));
    else if (!out.missing.empty())
        m_context.platform().message(snedar::cp1251("Не найдены рецепты: ") + out.missing.front() +
                                     (out.missing.size() > 1 ? snedar::cp1251(" и другие") : std::string()));
}

void PrintPage::clearPrintList() {
    m_controller->clearList();
}

void PrintPage::addTitle(const std::string& cp1251Title) {
    m_controller->addTitle(cp1251Title);
}
