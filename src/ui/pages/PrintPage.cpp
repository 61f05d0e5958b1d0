/*
 * Builds the page that holds the recipes picked for printing and sends that list to its outputs:
 * paper, a text file, JSON and a shopping list. Printing, the save panel and changes to the list
 * go through the controller, while the JSON export and the shopping list are started here. Titles
 * are shown as Unicode in the list widget and converted to CP1251 for the recipe code. Each change
 * of the list's model starts a timer that ends in savePrintList(), which writes nothing until
 * restorePrintList() has run.
 */
#include "ui/pages/PrintPage.h"

#include <QApplication>
#include <QFileDialog>
#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QToolButton>
#include <QVBoxLayout>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "common/TextFile.h"
#include "cooking/ShoppingSources.h"
#include "import/RecipeJson.h"
#include "printing/PrintComposer.h"
#include "ui/ColorMemo.h"
#include "ui/ElidedTips.h"
#include "ui/PageContext.h"
#include "ui/PictureWindow.h"
#include "ui/QtPlatform.h"
#include "ui/ShoppingListWindow.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "ui/print/PrintListController.h"
#include "ui/print/SystemPrinter.h"

using namespace snedar::ui;

// The order matters: the controller is given the list and the save panel, so both are made before
// it, and the buttons are connected once it exists. The closures handed out here keep a reference
// to the context, which therefore has to outlive the page.
PrintPage::PrintPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("PrintPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);
    m_buttonStrip = makeStrip(this, "Wallpaper8");
    m_printButton =
        makeSpeedButton(m_buttonStrip, "SpeedButton18", u("Печать"), u("Печать выбранных рецептов"));
    m_toFileButton = makeSpeedButton(m_buttonStrip, "SpeedButton28", u("В файл"), u("В файл"));
    m_removeButton = makeSpeedButton(m_buttonStrip, "SpeedButton19", u("Удалить"), u("Удалить"));
    m_clearButton = makeSpeedButton(m_buttonStrip, "SpeedButton20", u("Очистить"), u("Очистить список"));
    m_helpButton = makeSpeedButton(m_buttonStrip, "SpeedButton50", u("?"), u("Подсказка"));
    m_shoppingListButton = makeSpeedButton(m_buttonStrip, "ShoppingListButton", u("Список покупок"),
                                           u("Список покупок по выбранным рецептам"));
    m_saveJsonButton = makeSpeedButton(m_buttonStrip, "SaveJsonButton", u("Сохранить как JSON…"),
                                       u("Сохранить рецепты списка как JSON для других программ"));
    for (QToolButton* b : {m_printButton, m_toFileButton, m_removeButton, m_clearButton, m_shoppingListButton,
                           m_saveJsonButton})
        addToStrip(m_buttonStrip, b);
    stripLayout(m_buttonStrip)->addWidget(m_helpButton);
    v->addWidget(m_buttonStrip);

    m_listAndRecipe = makeSplitter(Qt::Horizontal, this, "Splitter19");
    auto* left = new QWidget(m_listAndRecipe);
    auto* lv = new QVBoxLayout(left);
    lv->setContentsMargins(0, 0, 0, 0);
    lv->setSpacing(0);
    m_listHeading = new QLabel(u("Выбраны рецепты"), left);
    m_listHeading->setObjectName("Panel29");
    m_listHeading->setAlignment(Qt::AlignCenter);
    m_listHeading->setFrameShape(QFrame::StyledPanel);
    m_listHeading->setFixedHeight(24);
    QFont bold = m_listHeading->font();
    bold.setBold(true);
    m_listHeading->setFont(bold);
    m_printList = new QListWidget(left);
    m_printList->setObjectName("PrintList");
    // With rows of equal height Qt measures one item instead of each, which keeps a long list
    // quick to lay out.
    m_printList->setUniformItemSizes(true);
    // Long titles end in "…" with the whole title as a tip, as in the other lists.
    m_printList->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_printList->setTextElideMode(Qt::ElideRight);
    m_printList->setItemDelegate(new snedar::ui::ElidedTips(m_printList, true));
    lv->addWidget(m_listHeading);
    lv->addWidget(m_printList, 1);
    m_recipe = makeRecipeView(this, "Memo12", false);
    m_comment = makeCommentView(this, "Comm5");
    m_recipeAndComment = makeViewWithComment(m_listAndRecipe, "Splitter18", m_recipe, m_comment);
    // addWidget() moves a widget to the end of the splitter even when it is already a child of it.
    // These two calls therefore fix the list at index 0 and the recipe at index 1, the indexes
    // that the stretch factors and sizes below rely on.
    m_listAndRecipe->addWidget(left);
    m_listAndRecipe->addWidget(m_recipeAndComment);
    // The list widens with the window too, by a third of what it gains.
    m_listAndRecipe->setStretchFactor(0, 1);
    // With factors 1 and 2, a window that grows by 300 pixels gives about 100 to the list and 200
    // to the recipe.
    m_listAndRecipe->setStretchFactor(1, 2);
    m_listAndRecipe->setSizes({224, 430});
    v->addWidget(m_listAndRecipe, 1);

    m_savePanel = new PrintSavePanel(this);
    v->addWidget(m_savePanel);
    // A child of the page that is never put into the layout, so it takes no room and stays hidden.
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
    // Both closures share this record through the shared pointer, as they live on after the
    // constructor returns. A recipe without a picture leaves it alone: after A with a picture and
    // B without one, A is still what gets shown.
    s.onFetched = [lastPicture](const snedar::ComposedRecipe& r) {
        if (r.fetched.found && r.hasPicture())
            lastPicture->fetched = r.fetched;
    };
    // Runs once the fetches are over. The record is emptied at the end, otherwise a later run
    // without pictures would bring up the picture of this one again.
    s.afterCompose = [&context, lastPicture] {
        context.showLines(RecipeView::Catalog, {});
        if (lastPicture->hasPicture() && context.pictureWindow())
            context.pictureWindow()->outimage(lastPicture->fetched.picture1, lastPicture->fetched.picture2,
                                              lastPicture->fetched.trimmedTitle);
        *lastPicture = {};
    };
    s.showEntry = [&context](const std::string& title) { context.showRecipe(RecipeView::PrintList, title); };
    s.window = &context.mainWindow();
    m_controller = std::make_unique<PrintListController>(s, m_printList, m_savePanel);

    connect(m_printButton, &QToolButton::clicked, this, [this] { m_controller->OutPrint(1); });
    connect(m_toFileButton, &QToolButton::clicked, this, [this] { m_controller->openSavePanel(); });
    connect(m_removeButton, &QToolButton::clicked, this, [this] { m_controller->removeSelected(); });
    connect(m_clearButton, &QToolButton::clicked, this, [this] { m_controller->clearList(); });
    connect(m_shoppingListButton, &QToolButton::clicked, this, &PrintPage::openShoppingList);
    connect(m_saveJsonButton, &QToolButton::clicked, this, [this] {
        // Checked before the file dialog, so the user is not asked for a name when there is
        // nothing to save.
        if (m_printList->count() == 0) {
            m_context.platform().message(snedar::emptyListMessage());
            return;
        }
        const QString path = QFileDialog::getSaveFileName(&m_context.mainWindow(), u("Сохранить как JSON"),
                                                          u("рецепты.json"), u("JSON (*.json)"));
        // The path is empty when the dialog was cancelled.
        if (!path.isEmpty())
            saveListAsJson(path);
    });
    followListChanges();
}

// Works from the controller's titles. Recipes that cannot be found are named in a message, and the
// window still opens with the products of the others.
void PrintPage::openShoppingList() {
    const auto& titles = m_controller->list().titles();
    if (titles.empty()) {
        m_context.platform().message(snedar::emptyListMessage());
        return;
    }
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto outcome = snedar::shoppingListFor(m_context.appFolder(), m_context.volumes(), titles);
    // Override cursors are stacked, so each one set needs its restore. It is taken off before the
    // message below, which would otherwise appear under the wait cursor.
    QApplication::restoreOverrideCursor();
    if (!outcome.unknownTitles.empty()) {
        std::string text = snedar::cp1251("Эти рецепты не найдены, их продуктов нет в списке:");
        for (const auto& t : outcome.unknownTitles)
            text += "\r\n" + t;
        m_context.platform().message(text);
    }
    ShoppingListWindow::Services services;
    services.platform = m_context.platform();
    // The window is a child of the main window and not of this page, so the closure holds the
    // context itself rather than the page. The print device is asked for when the window calls
    // this, not when the window is made.
    services.printer = [&context = m_context] {
        return systemPrintDevice(QString::fromStdString(context.appFolder()));
    };
    auto* window = new ShoppingListWindow(outcome.list, std::move(services), &m_context.mainWindow());
    window->show();
}

// Defined here because the header only forward-declares PrintListController, and unique_ptr needs
// the complete type to delete it. Members go before the child widgets, so the controller is
// destroyed while the list and the save panel still exist.
PrintPage::~PrintPage() = default;

// Reports one problem at most, and a failed write comes before missing recipes. Of the missing
// titles only the first is named: with three missing, the message gives the first and adds that
// there are others.
void PrintPage::saveListAsJson(const QString& path) {
    std::vector<std::string> titles;
    for (int i = 0; i < m_printList->count(); ++i)
        titles.push_back(snedar::cp1251(m_printList->item(i)->text().toStdString()));
    const auto out =
        snedar::import::exportRecipes(m_context.appFolder(), m_context.volumes(), titles, path.toStdString());
    if (out.writeFailed)
        m_context.platform().message(snedar::cp1251("Не удалось записать файл ") +
                                     snedar::cp1251(path.toStdString()));
    else if (!out.missing.empty())
        m_context.platform().message(snedar::cp1251("Не найдены рецепты: ") + out.missing.front() +
                                     (out.missing.size() > 1 ? snedar::cp1251(" и другие") : std::string()));
}

void PrintPage::followListChanges() {
    // Each change reaches print.lst once the event in hand is done: a refill of
    // the list writes once, and a program killed later keeps the list.
    m_saveSoon.setSingleShot(true);
    m_saveSoon.setInterval(0);
    connect(&m_saveSoon, &QTimer::timeout, this, [this] { savePrintList(); });
    QAbstractItemModel* model = m_printList->model();
    // QTimer::start has an overload that takes an interval, so the one without arguments has to be
    // picked by hand. The model's signals then simply drop their arguments. Starting a timer that
    // is already running restarts it, so 50 rows inserted in one go still end in a single timeout.
    auto start = qOverload<>(&QTimer::start);
    connect(model, &QAbstractItemModel::rowsInserted, &m_saveSoon, start);
    connect(model, &QAbstractItemModel::rowsRemoved, &m_saveSoon, start);
    connect(model, &QAbstractItemModel::rowsMoved, &m_saveSoon, start);
    connect(model, &QAbstractItemModel::modelReset, &m_saveSoon, start);
    connect(model, &QAbstractItemModel::dataChanged, &m_saveSoon, start);
}

void PrintPage::clearPrintList() {
    m_controller->clearList();
}

namespace {
std::string printListFile(const std::string& appFolder) {
    return appFolder + "/print.lst";
}
} // namespace

// Titles go in through the controller, as those added by the user do, and blank lines are skipped.
// The flag is set even when the file could not be read, so that a first run can save its list. The
// additions start the save timer, which fires only after this returns; the comparison in
// savePrintList() then avoids rewriting an unchanged file.
void PrintPage::restorePrintList() {
    const auto lines = snedar::readLines(printListFile(m_context.appFolder()));
    if (lines) {
        for (const std::string& title : *lines) {
            if (!title.empty())
                m_controller->addTitle(title);
        }
    }
    m_restored = true;
}

void PrintPage::savePrintList() const {
    // Clearing the list at start-up also starts the timer; without the flag that save could
    // replace the stored list with an empty one. An empty folder would turn the path into
    // "/print.lst", at the root of the disk.
    if (!m_restored || m_context.appFolder().empty())
        return;
    std::vector<std::string> titles;
    for (int i = 0; i < m_printList->count(); ++i) {
        // A title that cannot be converted is left out of the file, and the others are still
        // written.
        const auto title = snedar::fromUtf8(m_printList->item(i)->text().toStdString());
        if (title.ok())
            titles.push_back(title.text);
    }
    const std::string file = printListFile(m_context.appFolder());
    const auto before = snedar::readLines(file);
    // A missing file counts as an empty list. No file and no titles: nothing is created. A file
    // holding A and a list now empty: the two differ, so an empty list is written and A does not
    // return at the next start.
    if (before ? *before == titles : titles.empty())
        return; // nothing changed: the disk is left alone
    // A list that cannot be written is lost with the run, as the settings are.
    (void)snedar::atomicWriteLines(file, titles);
}

void PrintPage::addTitle(const std::string& cp1251Title) {
    m_controller->addTitle(cp1251Title);
}
