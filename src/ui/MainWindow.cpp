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
    // Given a style name, the proxy creates a base style of its own. Given the application's style
    // object, it would take ownership of it.
    CompactTabStyle() : QProxyStyle(QApplication::style()->name()) {}
    int pixelMetric(PixelMetric m, const QStyleOption* o, const QWidget* w) const override {
        if (m == PM_TabBarTabHSpace)
            return 8;
        if (m == PM_TabBarIconSize)
            return 16;
        return QProxyStyle::pixelMetric(m, o, w);
    }
};

// The scroll buttons keep tabs reachable when a row is wider than the window.
QTabWidget* pageControl(QWidget* parent, const char* name) {
    auto* t = new QTabWidget(parent);
    t->setObjectName(name);
    t->setDocumentMode(false);
    t->setUsesScrollButtons(true);
    return t;
}

} // namespace

MainWindow::MainWindow(const snedar::Platform& platform, QWidget* parent)
    : QMainWindow(parent), m_platform(platform) {
    setObjectName("Form1");
    setWindowTitle(u("Снедарь"));
    resize(snedar::ui::kDesignedWindowWidth, 523);
    buildPages();

    m_statusBar = new QStatusBar(this);
    m_statusBar->setObjectName("StatusBar1");
    m_statusLeft = new QLabel(m_statusBar);
    m_statusLeft->setObjectName("StatusBar1Panel0");
    m_statusLeft->setFixedWidth(200);
    m_statusRight = new QLabel(m_statusBar);
    m_statusRight->setObjectName("StatusBar1Panel1");
    // The last panel runs to the right edge, as a status bar's last panel does.
    m_statusRight->setMinimumWidth(50);
    m_statusBar->addWidget(m_statusLeft);
    m_statusBar->addWidget(m_statusRight, 1);
    setStatusBar(m_statusBar);

    connectPages();
}

MainWindow::~MainWindow() = default;

void MainWindow::buildPages() {
    m_pages = pageControl(this, "PageControl1");
    m_pages->setTabPosition(QTabWidget::South);
    // Seven tabs with pictures must fit the window's 656 pixels.
    m_pages->setIconSize(QSize(16, 16));
    // setStyle does not take the style. The window owns it; as a later child
    // than m_pages it is deleted after the tab bar that uses it.
    auto* tabStyle = new CompactTabStyle;
    tabStyle->setParent(this);
    m_pages->tabBar()->setStyle(tabStyle);
    setCentralWidget(m_pages);

    m_recipePages = pageControl(m_pages, "PageControl2");
    m_searchPages = pageControl(m_recipePages, "PageControl3");
    m_tablePages = pageControl(m_pages, "PageControl4");
    m_aboutPages = pageControl(m_pages, "PageControl6");

    addPageTab(m_recipePages, PageId::Catalog, "Каталог");
    addPageTab(m_recipePages, PageId::Personal, "Личные записи");
    addPageTab(m_recipePages, PageId::Rated, "Оцененные блюда");
    m_recipePages->addTab(m_searchPages, u("Поиск"));
    addPageTab(m_searchPages, PageId::FullSearch, "Полный поиск по базе");
    addPageTab(m_searchPages, PageId::Ingredient, "Подбор по ингредиентам");
    addPageTab(m_searchPages, PageId::Quick, "Быстрый поиск");
    addPageTab(m_searchPages, PageId::Random, "Случайно");
    addPageTab(m_recipePages, PageId::Print, "Печать");
    addPageTab(m_recipePages, PageId::Dictionary, "Словарь");
    m_pages->addTab(m_recipePages, u("Рецепты"));

    addPageTab(m_tablePages, PageId::Additives, "-номера");
    addPageTab(m_tablePages, PageId::Barcode, "Штрих-коды");
    addPageTab(m_tablePages, PageId::OldTables, "Cтаринные таблицы"); // a Latin C, as the tab has always read
    addPageTab(m_tablePages, PageId::Weights, "Совр. таблица весов");
    addPageTab(m_tablePages, PageId::Calories, "Калории");
    addPageTab(m_tablePages, PageId::OtherTables, "Другие");
    m_pages->addTab(m_tablePages, u("Таблицы"));

    addPageTab(m_pages, PageId::Secrets, "Секреты");
    addPageTab(m_pages, PageId::Settings, "Настройки");
    addPageTab(m_aboutPages, PageId::AboutCopyright, "Копирайты");
    addPageTab(m_aboutPages, PageId::AboutLinks, "Ссылки");
    addPageTab(m_aboutPages, PageId::AboutProgram, "Программа");
    m_pages->addTab(m_aboutPages, u("О программе"));
    addPageTab(m_pages, PageId::Update, "Обновление");
    addPageTab(m_pages, PageId::Ratings, "Рейтинги");

    // The pages active at start.
    m_pages->setCurrentIndex(0);
    m_recipePages->setCurrentIndex(0);
    m_searchPages->setCurrentIndex(0);
    m_tablePages->setCurrentIndex(0);
    m_aboutPages->setCurrentIndex(2);
    // Connected before the window's own page-change handlers, so those find the page made.
    for (QTabWidget* tabs : {m_pages, m_recipePages, m_searchPages, m_tablePages, m_aboutPages})
        connect(tabs, &QTabWidget::currentChanged, this, &MainWindow::buildShownPages);
    buildShownPages();
}

void MainWindow::connectPages() {
    connect(m_pages, &QTabWidget::currentChanged, this, [this] { PageControl1Change(); });
    connect(m_recipePages, &QTabWidget::currentChanged, this, [this] { PageControl2Change(); });
    connect(m_aboutPages, &QTabWidget::currentChanged, this, [this] { PageControl6Change(); });
    connect(m_searchPages, &QTabWidget::currentChanged, this, [this] { clearFinishedSearchStatus(); });
}

void MainWindow::rateTitle(const std::string& cp1251Title) {
    snedar::ui::RateDish(this, appFolder(), m_platform, cp1251Title);
}

void MainWindow::commentTitle(const std::string& cp1251Title, snedar::ui::RecipeView shownIn) {
    // The page's comment area follows at once what was saved.
    if (snedar::ui::CreateComment(this, appFolder(), m_platform, cp1251Title))
        m_recipes.ShowComment(snedar::trimTrailingBlanks(cp1251Title), shownIn);
}

const snedar::CatalogTree& MainWindow::catalogTree() const {
    // The catalog page is made with the window.
    return static_cast<const CatalogPage*>(m_pageSlots[std::size_t(PageId::Catalog)].page)->tree();
}

int MainWindow::recipeCount() const {
    return catalogTree().recipeCount();
}

QRect MainWindow::pageArea() const {
    return centralWidget() ? centralWidget()->geometry() : rect();
}

void MainWindow::setPagesEnabled(bool enabled) {
    m_pages->setEnabled(enabled);
    m_recipePages->setEnabled(enabled);
}

void MainWindow::showRecipe(snedar::ui::RecipeView view, const std::string& cp1251Title) {
    m_recipes.OutMemo(cp1251Title, view);
}

void MainWindow::showLines(snedar::ui::RecipeView view, const std::vector<std::string>& cp1251Lines) {
    m_recipes.showLines(view, cp1251Lines);
}

void MainWindow::loadTabPictures() {
    whenBuilt<AboutCopyrightPage>(PageId::AboutCopyright, [this](AboutCopyrightPage& page) {
        page.m_picture->setPixmap(QPixmap(QString::fromStdString(appFolder() + "/skins/sp1.bmp")));
    });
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
    for (int i = 0; i < m_pages->count() && (i + 1) * 16 <= img.width(); ++i)
        m_pages->setTabIcon(i, QIcon(QPixmap::fromImage(img.copy(i * 16, 0, 16, 16))));
}

snedar::app::StartupResult MainWindow::loadAtStartup(SplashWindow* splash, const std::string& appFolder) {
    m_state.appFolder = appFolder;
    loadTabPictures();
    snedar::ui::QtStartupHost host(*this, splash);
    m_startup = snedar::app::runStartup(host, m_state, m_platform);
    // The ingredient page has no picture of its own in the skin table.
    whenBuilt<IngredientPage>(PageId::Ingredient, [this](IngredientPage& page) {
        page.setFallbackStripPicture(skinPicture("Wallpaper5")); // the full search's strip
    });
    // The window comes back as the user left it; the first time, centred.
    m_centred = restoreWindowPlacement();
    return m_startup;
}

void MainWindow::applySettings(const snedar::app::Settings& s) {
    if (&s != &m_state.settings)
        m_state.settings = s;
    // A page made later shows the settings of that moment.
    if (auto* page = builtOrNull<SettingsPage>(PageId::Settings))
        page->showSettings(m_state.settings);
}

void MainWindow::setPictureWindow(std::unique_ptr<PictureWindow> w) {
    m_pictureWindow = std::move(w);
}
WaitWindow* MainWindow::waitWindow() {
    if (!m_waitWindow)
        m_waitWindow = std::make_unique<WaitWindow>(*this);
    return m_waitWindow.get();
}

void MainWindow::setPanelText(int panel, const QString& text) {
    if (panel == 0)
        m_statusLeft->setText(text);
    else if (panel == 1)
        m_statusRight->setText(text);
}

QString MainWindow::panelText(int panel) const {
    if (panel == 0)
        return m_statusLeft->text();
    if (panel == 1)
        return m_statusRight->text();
    return {};
}

void MainWindow::closeDown() {
    if (m_closed)
        return;
    m_closed = true;
    // An ini that cannot be written loses this run's settings, without a word.
    (void)snedar::app::writeSettingsFile(appFolder(), m_state.settings);
    WriteListBase();
    // A print list never shown stays on disk as it was read.
    if (auto* print = builtOrNull<PrintPage>(PageId::Print))
        print->savePrintList();
    saveWindowPlacement();
}

namespace {
// Size, place and maximised state of the main window, in a file of the user's
// own beside snedar.ini, whose five lines stay as they always were.
QString placementFile(const std::string& appFolder) {
    return QString::fromStdString(appFolder + "/window.ini");
}
} // namespace

void MainWindow::saveWindowPlacement() {
    if (appFolder().empty())
        return;
    QSettings placement(placementFile(appFolder()), QSettings::IniFormat);
    const QByteArray geometry = saveGeometry();
    if (placement.value(QStringLiteral("main/geometry")).toByteArray() == geometry)
        return; // as it was: the close waits for no disk
    placement.setValue(QStringLiteral("main/geometry"), geometry);
    placement.sync();
}

bool MainWindow::restoreWindowPlacement() {
    if (appFolder().empty() || !QFile::exists(placementFile(appFolder())))
        return false;
    const QSettings placement(placementFile(appFolder()), QSettings::IniFormat);
    return restoreGeometry(placement.value(QStringLiteral("main/geometry")).toByteArray());
}

void MainWindow::closeEvent(QCloseEvent* event) {
    FormClose();
    if (m_pictureWindow)
        m_pictureWindow->close();
    if (m_help)
        m_help->close();
    event->accept();
    // The program ends with its main window, whatever other window is still open.
    QCoreApplication::quit();
}

void MainWindow::resizeEvent(QResizeEvent* event) {
    QMainWindow::resizeEvent(event);
    FormResize();
}

void MainWindow::showEvent(QShowEvent* event) {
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
