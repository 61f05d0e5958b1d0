#include "ui/MainWindow.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QFile>
#include <QGuiApplication>
#include <QLabel>
#include <QPixmap>
#include <QProxyStyle>
#include <QScreen>
#include <QSettings>
#include <QStatusBar>
#include <QStyleFactory>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>

#include "recipes/RecipeFetch.h"
#include "search/RandomSearch.h"
#include "ui/ColorMemo.h"
#include "ui/CommentEditor.h"
#include "ui/HelpWindow.h"
#include "ui/PictureWindow.h"
#include "ui/QtPlatform.h"
#include "ui/RatingDialog.h"
#include "ui/RecipePresenter.h"
#include "ui/StartupHost.h"
#include "ui/WaitWindow.h"
#include "ui/Wallpaper.h"
#include "ui/pages/AboutCopyrightPage.h"
#include "ui/pages/AboutLinksPage.h"
#include "ui/pages/AboutProgramPage.h"
#include "ui/pages/AdditivesPage.h"
#include "ui/pages/BarcodePage.h"
#include "ui/pages/CaloriesPage.h"
#include "ui/pages/CatalogPage.h"
#include "ui/pages/DictionaryPage.h"
#include "ui/pages/FullSearchPage.h"
#include "ui/pages/IngredientPage.h"
#include "ui/pages/OldTablesPage.h"
#include "ui/pages/OtherTablesPage.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/PersonalPage.h"
#include "ui/pages/PrintPage.h"
#include "ui/pages/QuickPage.h"
#include "ui/pages/RandomPage.h"
#include "ui/pages/RatedPage.h"
#include "ui/pages/RatingsPage.h"
#include "ui/pages/SecretsPage.h"
#include "ui/pages/SettingsPage.h"
#include "ui/pages/UpdatePage.h"
#include "ui/pages/WeightsPage.h"

using snedar::ui::u;

namespace {

// Tabs with less room around their text, so the seven top-level tabs fit in one row.
class CompactTabStyle : public QProxyStyle {
public:
    CompactTabStyle() : QProxyStyle(QApplication::style()->name()) {}
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        if (m == PM_TabBarTabHSpace)
            return 8;
        if (m == PM_TabBarIconSize)
            return 16;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

QTabWidget* pageControl(QWidget* parent, const char* name) {
    auto* t = new QTabWidget(parent);
    t->setObjectName(name);
    t->setDocumentMode(false);
    t->setUsesScrollButtons(true);
    return t;
}

} // namespace

TForm1::TForm1(const snedar::Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform) {
    setObjectName("Form1");
    setWindowTitle(u("Снедарь"));
    resize(snedar::ui::kDesignedWindowWidth, 523);
    buildPages();

    StatusBar1 = new QStatusBar(this);
    StatusBar1->setObjectName("StatusBar1");
    m_panel0 = new QLabel(StatusBar1);
    m_panel0->setObjectName("StatusBar1Panel0");
    m_panel0->setFixedWidth(200);
    m_panel1 = new QLabel(StatusBar1);
    m_panel1->setObjectName("StatusBar1Panel1");
    // The last panel runs to the right edge, as a status bar's last panel does.
    m_panel1->setMinimumWidth(50);
    StatusBar1->addWidget(m_panel0);
    StatusBar1->addWidget(m_panel1, 1);
    setStatusBar(StatusBar1);

    connectPages();
}

TForm1::~TForm1() = default;

void TForm1::buildPages() {
    PageControl1 = pageControl(this, "PageControl1");
    PageControl1->setTabPosition(QTabWidget::South);
    // Seven tabs with pictures must fit the window's 656 pixels.
    PageControl1->setIconSize(QSize(16, 16));
    // setStyle does not take the style. The window owns it; as a later child
    // than PageControl1 it is deleted after the tab bar that uses it.
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(this);
    PageControl1->tabBar()->setStyle(tabStyle);
    setCentralWidget(PageControl1);

    // "Рецепты"
    PageControl2 = pageControl(PageControl1, "PageControl2");
    m_catalog = new CatalogPage(*this, PageControl2);
    m_personal = new PersonalPage(*this, PageControl2);
    m_rated = new RatedPage(*this, PageControl2);
    PageControl3 = pageControl(PageControl2, "PageControl3");
    m_fullSearch = new FullSearchPage(*this, PageControl3);
    m_ingredient = new IngredientPage(*this, PageControl3);
    m_quick = new QuickPage(*this, PageControl3);
    m_random = new RandomPage(*this, PageControl3);
    PageControl3->addTab(m_fullSearch, u("Полный поиск по базе"));
    PageControl3->addTab(m_ingredient, u("Подбор по ингредиентам"));
    PageControl3->addTab(m_quick, u("Быстрый поиск"));
    PageControl3->addTab(m_random, u("Случайно"));
    m_print = new PrintPage(*this, PageControl2);
    m_dictionary = new DictionaryPage(*this, PageControl2);
    PageControl2->addTab(m_catalog, u("Каталог"));
    PageControl2->addTab(m_personal, u("Личные записи"));
    PageControl2->addTab(m_rated, u("Оцененные блюда"));
    PageControl2->addTab(PageControl3, u("Поиск"));
    PageControl2->addTab(m_print, u("Печать"));
    PageControl2->addTab(m_dictionary, u("Словарь"));
    PageControl1->addTab(PageControl2, u("Рецепты"));

    // "Таблицы"
    PageControl4 = pageControl(PageControl1, "PageControl4");
    m_additives = new AdditivesPage(*this, PageControl4);
    m_barcode = new BarcodePage(*this, PageControl4);
    m_oldTables = new OldTablesPage(*this, PageControl4);
    m_weights = new WeightsPage(*this, PageControl4);
    m_calories = new CaloriesPage(*this, PageControl4);
    m_otherTables = new OtherTablesPage(*this, PageControl4);
    PageControl4->addTab(m_additives, u("-номера"));
    PageControl4->addTab(m_barcode, u("Штрих-коды"));
    PageControl4->addTab(m_oldTables, u("Cтаринные таблицы")); // a Latin C, as the tab has always read
    PageControl4->addTab(m_weights, u("Совр. таблица весов"));
    PageControl4->addTab(m_calories, u("Калории"));
    PageControl4->addTab(m_otherTables, u("Другие"));
    PageControl1->addTab(PageControl4, u("Таблицы"));

    m_secrets = new SecretsPage(*this, PageControl1);
    PageControl1->addTab(m_secrets, u("Секреты"));
    m_settingsPage = new SettingsPage(*this, PageControl1);
    PageControl1->addTab(m_settingsPage, u("Настройки"));

    // "О программе"
    PageControl6 = pageControl(PageControl1, "PageControl6");
    m_aboutCopyright = new AboutCopyrightPage(*this, PageControl6);
    m_aboutLinks = new AboutLinksPage(*this, PageControl6);
    m_aboutProgram = new AboutProgramPage(*this, PageControl6);
    PageControl6->addTab(m_aboutCopyright, u("Копирайты"));
    PageControl6->addTab(m_aboutLinks, u("Ссылки"));
    PageControl6->addTab(m_aboutProgram, u("Программа"));
    PageControl1->addTab(PageControl6, u("О программе"));

    m_update = new UpdatePage(*this, PageControl1);
    PageControl1->addTab(m_update, u("Обновление"));
    m_ratings = new RatingsPage(*this, PageControl1);
    PageControl1->addTab(m_ratings, u("Рейтинги"));

    // The pages active at start.
    PageControl1->setCurrentIndex(0);
    PageControl2->setCurrentIndex(0);
    PageControl3->setCurrentIndex(0);
    PageControl4->setCurrentIndex(0);
    PageControl6->setCurrentIndex(2);
}

void TForm1::connectPages() {
    using snedar::ui::RecipeView;
    m_recipes.addView(RecipeView::Catalog, m_catalog->Memo1, m_catalog->Comm1);
    m_recipes.addView(RecipeView::Rated, m_rated->Memo5);
    m_recipes.addView(RecipeView::FullSearch, m_fullSearch->Memo9, m_fullSearch->Comm2);
    m_recipes.addView(RecipeView::Ingredients, m_ingredient->Memo10, m_ingredient->Comm3);
    m_recipes.addView(RecipeView::PrintBuffer, m_print->tempprint);
    m_recipes.addView(RecipeView::PrintList, m_print->Memo12, m_print->Comm5);
    m_recipes.addView(RecipeView::Quick, m_quick->QuickOut, m_quick->Comm4);
    m_recipes.addView(RecipeView::Dictionary, m_dictionary->ColorMemo2);
    m_recipes.addView(RecipeView::Ratings, m_ratings->ColorMemo1, m_ratings->Comm6);
    m_recipes.addView(RecipeView::Random, m_random->ColorMemo4, m_random->comm14);

    // The recipe texts with links; the plain views have none.
    for (ColorMemo* view : {m_catalog->Memo1, m_fullSearch->Memo9, m_ingredient->Memo10, m_quick->QuickOut,
                            m_dictionary->ColorMemo2, m_ratings->ColorMemo1, m_random->ColorMemo4})
        connect(view, &ColorMemo::hotSpotClick, this,
                [this](const QString& link) { snedar::ui::Memo1HotSpotClick(*this, link); });

    for (RecipePage* page : std::initializer_list<RecipePage*>{
             m_catalog, m_personal, m_fullSearch, m_ingredient, m_quick, m_random, m_dictionary, m_ratings}) {
        connect(page, &RecipePage::rateTitle, this, &TForm1::rateTitle);
        connect(page, &RecipePage::commentTitle, this, &TForm1::commentTitle);
        connect(page, &RecipePage::printTitle, m_print, &PrintPage::addTitle);
    }
    connect(m_aboutLinks, &AboutLinksPage::linkClicked, this, &TForm1::ColorMemo3HotSpotClick);
    connect(m_aboutCopyright, &AboutCopyrightPage::linkClicked, this, &TForm1::ColorMemo3HotSpotClick);

    connect(PageControl1, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(PageControl2, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });
    connect(PageControl6, &QTabWidget::currentChanged, this, [this] { PageControl6Change(); });
    connect(PageControl3, &QTabWidget::currentChanged, this, [this] { clearFinishedSearchStatus(); });
    wireHelpButtons();
}

void TForm1::rateTitle(const std::string& cp1251Title) {
    snedar::ui::RateDish(this, appFolder(), m_platform, cp1251Title);
}

void TForm1::commentTitle(const std::string& cp1251Title, snedar::ui::RecipeView shownIn) {
    // The page's comment area follows at once what was saved.
    if (snedar::ui::CreateComment(this, appFolder(), m_platform, cp1251Title))
        m_recipes.ShowComment(snedar::trimTrailingBlanks(cp1251Title), shownIn);
}

const snedar::CatalogTree& TForm1::catalogTree() const {
    return m_catalog->tree();
}

int TForm1::recipeCount() const {
    return static_cast<int>(snedar::catalogRecipes(catalogTree()).size());
}

QRect TForm1::pageArea() const {
    return centralWidget() ? centralWidget()->geometry() : rect();
}

void TForm1::setPagesEnabled(bool enabled) {
    PageControl1->setEnabled(enabled);
    PageControl2->setEnabled(enabled);
}

void TForm1::showRecipe(snedar::ui::RecipeView view, const std::string& cp1251Title) {
    m_recipes.OutMemo(cp1251Title, view);
}

void TForm1::showLines(snedar::ui::RecipeView view, const std::vector<std::string>& cp1251Lines) {
    m_recipes.showLines(view, cp1251Lines);
}

void TForm1::loadTabPictures() {
    m_aboutCopyright->Picture->setPixmap(QPixmap(QString::fromStdString(appFolder() + "/skins/sp1.bmp")));
    // One strip of 16 x 16 pictures, one per top-level tab; magenta is clear.
    QPixmap strip(QString::fromStdString(appFolder() + "/skins/tabs.bmp"));
    if (strip.isNull())
        return;
    QImage img = strip.toImage().convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < img.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(img.scanLine(y));
        for (int x = 0; x < img.width(); ++x) {
            if ((line[x] & 0xFFFFFF) == 0xFF00FF)
                line[x] = 0;
        }
    }
    for (int i = 0; i < PageControl1->count() && (i + 1) * 16 <= img.width(); ++i)
        PageControl1->setTabIcon(i, QIcon(QPixmap::fromImage(img.copy(i * 16, 0, 16, 16))));
}

snedar::app::StartupResult TForm1::FormCreate(TSplashF* splash, const std::string& appFolder) {
    m_state.appFolder = appFolder;
    loadTabPictures();
    snedar::ui::QtStartupHost host(*this, splash);
    m_startup = snedar::app::runStartup(host, m_state, m_platform);
    // The ingredient page has no picture of its own in the skin table.
    m_ingredient->setFallbackStripPicture(m_fullSearch->Wallpaper5->picture());
    // The window comes back as the user left it; the first time, centred.
    m_centred = restoreWindowPlacement();
    return m_startup;
}

void TForm1::applySettings(const snedar::app::Settings& s) {
    if (&s != &m_state.settings)
        m_state.settings = s;
    m_settingsPage->showSettings(m_state.settings);
}

void TForm1::setPictureWindow(std::unique_ptr<Timagout> w) {
    m_pictureWindow = std::move(w);
}
void TForm1::setWaitWindow(std::unique_ptr<TForm3> w) {
    m_waitWindow = std::move(w);
}

void TForm1::setPanelText(int panel, const QString& text) {
    if (panel == 0)
        m_panel0->setText(text);
    else if (panel == 1)
        m_panel1->setText(text);
}

QString TForm1::panelText(int panel) const {
    if (panel == 0)
        return m_panel0->text();
    if (panel == 1)
        return m_panel1->text();
    return {};
}

void TForm1::FormClose() {
    if (m_closed)
        return;
    m_closed = true;
    // An ini that cannot be written loses this run's settings, without a word.
    (void)snedar::app::writeSettingsFile(appFolder(), m_state.settings);
    WriteListBase();
    m_print->savePrintList();
    saveWindowPlacement();
}

namespace {
// Size, place and maximised state of the main window, in a file of the user's
// own beside snedar.ini, whose five lines stay as they always were.
QString placementFile(const std::string& appFolder) {
    return QString::fromStdString(appFolder + "/window.ini");
}
} // namespace

void TForm1::saveWindowPlacement() {
    if (appFolder().empty())
        return;
    QSettings placement(placementFile(appFolder()), QSettings::IniFormat);
    const QByteArray geometry = saveGeometry();
    if (placement.value(QStringLiteral("main/geometry")).toByteArray() == geometry)
        return; // as it was: the close waits for no disk
    placement.setValue(QStringLiteral("main/geometry"), geometry);
    placement.sync();
}

bool TForm1::restoreWindowPlacement() {
    if (appFolder().empty() || !QFile::exists(placementFile(appFolder())))
        return false;
    const QSettings placement(placementFile(appFolder()), QSettings::IniFormat);
    return restoreGeometry(placement.value(QStringLiteral("main/geometry")).toByteArray());
}

void TForm1::closeEvent(QCloseEvent* event) {
    FormClose();
    if (m_pictureWindow)
        m_pictureWindow->close();
    if (m_help)
        m_help->close();
    event->accept();
    // The program ends with its main window, whatever other window is still open.
    QCoreApplication::quit();
}

void TForm1::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void TForm1::showEvent(QShowEvent* event) {
    QMainWindow::showEvent(event);
    m_closed = false; // shown again after a restart that failed: the next close writes again
    if (m_introductionPending) {
        m_introductionPending = false;
        QTimer::singleShot(0, this, [this] { openHelpPage("index.htm"); });
    }
    if (m_centred)
        return;
    m_centred = true;
    if (QScreen* s = screen()) {
        QRect r = frameGeometry();
        r.moveCenter(s->availableGeometry().center());
        move(r.topLeft());
    }
}
