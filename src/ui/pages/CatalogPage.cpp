#include "ui/pages/CatalogPage.h"

#include <QAction>
#include <QGuiApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPainterPath>
#include <QPlainTextEdit>
#include <QResizeEvent>
#include <QSplitter>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <sys/stat.h>

#include "common/Cp1251.h"
#include "ui/CatalogModel.h"
#include "ui/CatalogPictures.h"
#include "ui/ColorMemo.h"
#include "ui/ElidedTips.h"
#include "ui/QtPlatform.h"
#include "ui/Wallpaper.h"
#include "ui/pages/PageKit.h"
#include "userdata/Marks.h"

using namespace snedar::ui;

namespace {

constexpr int kStripWidth = 34;
constexpr int kIconSize = 22;

// The strip's button faces, drawn like the catalog's own pictures.
QIcon stripIcon(const char* kind) {
    const int s = kIconSize * 2;
    QPixmap pm(s, s);
    pm.fill(Qt::transparent);
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(2, 2);
    const QString k = QString::fromLatin1(kind);
    const QPen ink(QColor(0x30, 0x20, 0x10), 1.2);
    if (k == "print") {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 2.5, 9, 6));
        p.setBrush(QColor(0x8A, 0x8F, 0x99));
        p.drawRoundedRect(QRectF(2.5, 8.5, 17, 8), 1.5, 1.5);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(6.5, 13.5, 9, 6));
        p.setPen(QPen(QColor(0x60, 0x60, 0x60), 0.8));
        p.drawLine(QPointF(8, 16), QPointF(14, 16));
        p.drawLine(QPointF(8, 18), QPointF(13, 18));
    } else if (k == "rate") {
        QPainterPath star;
        for (int i = 0; i < 10; ++i) {
            const double r = i % 2 ? 4.0 : 9.0;
            const double a = -M_PI / 2 + i * M_PI / 5;
            const QPointF pt(11 + r * std::cos(a), 11.5 + r * std::sin(a));
            i ? star.lineTo(pt) : star.moveTo(pt);
        }
        star.closeSubpath();
        p.setPen(QPen(QColor(0x9A, 0x60, 0x00), 1.0));
        p.setBrush(QColor(0xFF, 0xC8, 0x20));
        p.drawPath(star);
    } else if (k == "collapse" || k == "expand") {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRoundedRect(QRectF(3.5, 3.5, 15, 15), 2, 2);
        p.setPen(QPen(QColor(0x1F, 0x5F, 0xA8), 2.0));
        p.drawLine(QPointF(7, 11), QPointF(15, 11));
        if (k == "expand")
            p.drawLine(QPointF(11, 7), QPointF(11, 15));
    } else if (k == "mark") {
        p.drawPixmap(QRectF(3, 3, 16, 16), ImageList2(snedar::kPictureMarked), QRectF(0, 0, 32, 32));
    } else if (k == "marked") {
        p.setPen(ink);
        p.setBrush(Qt::white);
        p.drawRect(QRectF(2.5, 3.5, 17, 15));
        for (int i = 0; i < 3; ++i) {
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xE8, 0x1C, 0x1C));
            p.drawRect(QRectF(4.5, 6 + i * 4, 2.5, 2.5));
            p.setPen(QPen(QColor(0x50, 0x50, 0x50), 1.0));
            p.drawLine(QPointF(9, 7.2 + i * 4), QPointF(17, 7.2 + i * 4));
        }
    } else if (k == "comment") {
        QPainterPath bubble;
        bubble.addRoundedRect(QRectF(2.5, 3.5, 17, 11), 3, 3);
        QPainterPath tail;
        tail.moveTo(6, 14);
        tail.lineTo(5, 19);
        tail.lineTo(11, 14);
        tail.closeSubpath();
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 1.0));
        p.setBrush(QColor(0xC8, 0xE6, 0xFF));
        p.drawPath(bubble.united(tail));
        p.setPen(QPen(QColor(0x40, 0x40, 0x40), 0.9));
        p.drawLine(QPointF(6, 7.5), QPointF(16, 7.5));
        p.drawLine(QPointF(6, 10.5), QPointF(13, 10.5));
    } else if (k == "help") {
        p.setPen(QPen(QColor(0x10, 0x40, 0x90), 1.0));
        p.setBrush(QColor(0x3C, 0x7E, 0xD8));
        p.drawEllipse(QRectF(2.5, 2.5, 17, 17));
        QFont f;
        f.setBold(true);
        f.setPixelSize(13);
        p.setFont(f);
        p.setPen(Qt::white);
        p.drawText(QRectF(2.5, 2.5, 17, 17), Qt::AlignCenter, QStringLiteral("?"));
    }
    p.end();
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

QToolButton* stripButton(QWidget* strip, const char* name, const char* hint, const char* icon) {
    QToolButton* b = makeSpeedButton(strip, name, QString(), u(hint));
    b->setIcon(stripIcon(icon));
    b->setIconSize(QSize(kIconSize, kIconSize));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    b->setFixedSize(kStripWidth - 4, kStripWidth - 4);
    strip->layout()->addWidget(b);
    return b;
}

} // namespace

CatalogPage::CatalogPage(snedar::ui::PageContext& context, QWidget* parent) : RecipePage(context, parent) {
    auto* row = pageRow(this, "TabSheet6");

    Splitter1 = makeSplitter(Qt::Horizontal, this, "Splitter1");

    Splitter11 = makeSplitter(Qt::Vertical, Splitter1, "Splitter11");
    m_model = new CatalogModel(this);
    TV = new QTreeView(Splitter11);
    TV->setObjectName("TV");
    TV->setModel(m_model);
    TV->setHeaderHidden(true);
    TV->setEditTriggers(QAbstractItemView::NoEditTriggers);
    TV->setIndentation(19);
    TV->setRootIsDecorated(false);
    TV->setUniformRowHeights(true);
    TV->setIconSize(QSize(kCatalogPictureSize, kCatalogPictureSize));
    TV->setSelectionMode(QAbstractItemView::SingleSelection);
    TV->setExpandsOnDoubleClick(true);
    TV->setContextMenuPolicy(Qt::CustomContextMenu);
    TV->setMinimumWidth(120);
    TV->setItemDelegate(new snedar::ui::ElidedTips(TV));
    TV->installEventFilter(this);
    Chrec = new QListWidget(Splitter11);
    Chrec->setObjectName("Chrec");
    Chrec->hide();
    Splitter11->addWidget(TV);
    Splitter11->addWidget(Chrec);
    Splitter11->setStretchFactor(0, 1);
    Splitter11->setStretchFactor(1, 0);

    addRecipePane(Splitter1, this, Splitter11, {Memo1, "Memo1", Comm1, "Comm1", Splitter14, "Splitter14"},
                  {{203, 420}, 0, 1});
    Splitter1->installEventFilter(this);
    row->addWidget(Splitter1, 1);

    Wallpaper1 = new Wallpaper(this, Wallpaper::Mode::Tile);
    Wallpaper1->setObjectName("Wallpaper1");
    Wallpaper1->setFixedWidth(kStripWidth);
    auto* strip = new QVBoxLayout(Wallpaper1);
    strip->setContentsMargins(2, 4, 2, 4);
    strip->setSpacing(2);
    buildStrip();
    strip->addStretch(1);
    row->addWidget(Wallpaper1);
    buildMenu();

    connect(TV, &QTreeView::clicked, this, [this] { TVClick(); });
    connect(TV, &QTreeView::doubleClicked, this, [this] { TVDblClick(); });
    // The selected picture belongs to a selected entry: focus alone makes the
    // first section current at start, and it kept the recipe picture 0 then.
    auto followSelection = [this] {
        const QModelIndex current = TV->currentIndex();
        const bool selected = current.isValid() && TV->selectionModel()->isSelected(current);
        m_model->setCurrentEntry(selected ? m_model->entryOf(current) : -1);
    };
    connect(TV->selectionModel(), &QItemSelectionModel::currentChanged, this, followSelection);
    connect(TV->selectionModel(), &QItemSelectionModel::selectionChanged, this, followSelection);
    connect(TV, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { PopupMenu2->popup(TV->viewport()->mapToGlobal(pos)); });
    connect(Chrec, &QListWidget::itemClicked, this, [this] { ChrecClick(); });
    // Arrow keys move the list's line too; a mouse press is left to itemClicked,
    // so a click opens the recipe once.
    connect(Chrec, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0 && Chrec->hasFocus() && QGuiApplication::mouseButtons() == Qt::NoButton)
            ChrecClick();
    });
    connect(SpeedButton7, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(SpeedButton8, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton36, &QToolButton::clicked, this, [this] { N14Click(); });
    connect(SpeedButton37, &QToolButton::clicked, this, [this] { SpeedButton37Click(); });
    connect(N14, &QAction::triggered, this, [this] { N14Click(); });
    connect(N6, &QAction::triggered, this, [this] { SpeedButton7Click(); });
    connect(N7, &QAction::triggered, this, [this] { SpeedButton8Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, [this] { printSelected(); });
    connect(N3, &QAction::triggered, this, [this] { printSelected(); });
    connect(SpeedButton6, &QToolButton::clicked, this, [this] { AutorbuttonClick(); });
    connect(N4, &QAction::triggered, this, [this] { AutorbuttonClick(); });
    connect(SpeedButton43, &QToolButton::clicked, this, [this] { SpeedButton43Click(); });
    connect(N15, &QAction::triggered, this, [this] { SpeedButton43Click(); });
}

void CatalogPage::buildStrip() {
    SpeedButton5 = stripButton(Wallpaper1, "SpeedButton5", "Выбрать для печати", "print");
    SpeedButton6 = stripButton(Wallpaper1, "SpeedButton6", "Оценить", "rate");
    SpeedButton7 = stripButton(Wallpaper1, "SpeedButton7", "Свернуть список", "collapse");
    SpeedButton8 = stripButton(Wallpaper1, "SpeedButton8", "Развернуть список", "expand");
    SpeedButton36 = stripButton(Wallpaper1, "SpeedButton36", "Пометить", "mark");
    SpeedButton37 = stripButton(Wallpaper1, "SpeedButton37", "Вывести помеченные", "marked");
    SpeedButton37->setCheckable(true);
    SpeedButton43 = stripButton(Wallpaper1, "SpeedButton43", "Комментарий к рецепту", "comment");
    SpeedButton3 = stripButton(Wallpaper1, "SpeedButton3", "Помощь по разделу", "help");
}

void CatalogPage::buildMenu() {
    PopupMenu2 = new QMenu(this);
    PopupMenu2->setObjectName("PopupMenu2");
    auto add = [this](const char* name, const char* text) {
        QAction* a = PopupMenu2->addAction(u(text));
        a->setObjectName(name);
        return a;
    };
    N3 = add("N3", "Напечатать");
    N4 = add("N4", "Оценить");
    PopupMenu2->addSeparator();
    N14 = add("N14", "Пометить");
    N15 = add("N15", "Комментарий");
    PopupMenu2->addSeparator();
    N6 = add("N6", "Свернуть");
    N7 = add("N7", "Развернуть");
}

snedar::CatalogTree& CatalogPage::tree() {
    return m_model->tree();
}

const snedar::CatalogTree& CatalogPage::tree() const {
    return m_model->tree();
}

namespace {

// Size, time and file of path: what says that a prefetched reading is still the file's.
std::string fileStamp(const std::string& path) {
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

} // namespace

void CatalogPage::prefetchCatalog(const std::string& appFolder) {
    m_prefetchPath = appFolder + "/db/base.lst";
    m_prefetch = std::async(std::launch::async, [path = m_prefetchPath] {
        Prefetched p;
        p.stamp = fileStamp(path);
        p.load = p.tree.loadFile(path);
        return p;
    });
}

snedar::app::CatalogLoad CatalogPage::loadCatalog(const std::string& appFolder) {
    const std::string path = appFolder + "/db/base.lst";
    m_model->beginReload();
    snedar::CatalogLoad load;
    bool taken = false;
    if (m_prefetch.valid()) {
        Prefetched p = m_prefetch.get();
        if (m_prefetchPath == path && !p.stamp.empty() && p.stamp == fileStamp(path)) {
            tree() = std::move(p.tree);
            load = std::move(p.load);
            taken = true;
        }
    }
    if (!taken)
        load = tree().loadFile(path);
    m_model->endReload();
    snedar::app::CatalogLoad out;
    out.ok = load.ok;
    out.count = tree().count();
    out.error = load.error;
    return out;
}

void CatalogPage::assignCatalogPicture(int entry) {
    if (!tree().valid(entry))
        return;
    tree().assignPicture(entry);
    // The view reads the pictures as it paints: one repaint after the last.
    if (entry == tree().count() - 1)
        TV->viewport()->update();
}

void CatalogPage::LoadListBase() {
    snedar::LoadListBase(m_context.appFolder(), tree());
    m_marksLoaded = true;
    TV->viewport()->update();
}

void CatalogPage::WriteListBase() {
    if (m_marksLoaded && !snedar::WriteListBase(m_context.appFolder(), tree()))
        m_context.platform().message(
            snedar::cp1251("Пометки рецептов не сохранены: не удалось записать файл ") +
            snedar::cp1251(snedar::marksFilePath(m_context.appFolder())));
}

int CatalogPage::selectedEntry() const {
    return m_model->entryOf(TV->currentIndex());
}

std::optional<std::string> CatalogPage::selectedText() const {
    const int entry = selectedEntry();
    if (entry < 0)
        return std::nullopt;
    return m_model->tree().entry(entry).text;
}

std::optional<std::string> CatalogPage::selectedNode() const {
    const QModelIndex current = TV->currentIndex();
    if (!current.isValid() || !TV->selectionModel()->isSelected(current))
        return std::nullopt;
    return selectedText();
}

void CatalogPage::showSelectedAgain() {
    // Any other page's recipe empties this view; the entry still selected comes back with the page.
    if (!Memo1->document()->isEmpty())
        return;
    if (auto text = selectedNode())
        m_context.showRecipe(snedar::ui::RecipeView::Catalog, *text);
}

void CatalogPage::selectEntry(int entry) {
    const QModelIndex at = m_model->indexOf(entry);
    if (!at.isValid())
        return;
    TV->setCurrentIndex(at);
    TV->scrollTo(at);
}

void CatalogPage::repaintEntry(int entry) {
    m_model->picturesChanged(entry, entry);
}

void CatalogPage::openSelected(snedar::OpenGesture gesture) {
    const int entry = selectedEntry();
    if (entry < 0)
        return;
    tree().markOpened(entry, gesture);
    repaintEntry(entry);
    const std::string text = tree().entry(entry).text;
    m_context.showRecipe(RecipeView::Catalog, text);
    tree().leaveTrace(entry, m_context.settings().leaveTraces);
    repaintEntry(entry);
}

void CatalogPage::TVClick() {
    if (!m_context.settings().doubleClick)
        openSelected(snedar::OpenGesture::Click);
}

void CatalogPage::TVDblClick() {
    if (m_context.settings().doubleClick) {
        openSelected(snedar::OpenGesture::DoubleClick);
        return;
    }
    const int entry = selectedEntry();
    if (entry < 0 || !tree().toggleMark(entry))
        return;
    repaintEntry(entry);
    // Marks are kept at once, not only at a clean close.
    WriteListBase();
    RefreshCheck();
}

void CatalogPage::TVKeyPress(char key) {
    if (key == '\r')
        openSelected(snedar::OpenGesture::Enter);
}

bool CatalogPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Splitter1 && event->type() == QEvent::Resize) {
        // Of width the window gains or loses, the tree takes a third: deep
        // titles need it. Until the window changes size it keeps its 203
        // pixels, whatever sizes the page passes through while being laid out.
        const int windowWidth = window()->width();
        const QVariant before = Splitter1->property("windowWidth");
        Splitter1->setProperty("windowWidth", windowWidth);
        const int delta = before.isValid() ? windowWidth - before.toInt() : 0;
        const QList<int> sizes = Splitter1->sizes();
        if (delta != 0 && sizes.size() == 2) {
            const int width = static_cast<QResizeEvent*>(event)->size().width();
            const int tree = std::max(TV->minimumWidth(), sizes[0] + delta / 3);
            Splitter1->setSizes({tree, std::max(1, width - tree - Splitter1->handleWidth())});
        }
        return false;
    }
    if (watched == TV && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            TVKeyPress('\r');
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CatalogPage::showChosenMark() {
    const int row = Chrec->currentRow();
    if (row < 0 || row >= static_cast<int>(m_chrecTexts.size()))
        return;
    const std::string text = m_chrecTexts[static_cast<std::size_t>(row)];
    const int entry = tree().findText(text);
    if (entry >= 0)
        selectEntry(entry);
    m_context.platform().pumpEvents();
    m_context.showRecipe(RecipeView::Catalog, text);
}

void CatalogPage::expandAll() {
    TV->setUpdatesEnabled(false);
    TV->expandAll();
    TV->setUpdatesEnabled(true);
}

void CatalogPage::collapseAll() {
    TV->setUpdatesEnabled(false);
    TV->collapseAll();
    TV->setUpdatesEnabled(true);
}

void CatalogPage::toggleMark() {
    const int entry = selectedEntry();
    if (entry >= 0 && tree().toggleMark(entry)) {
        repaintEntry(entry);
        WriteListBase();
    }
    RefreshCheck();
}

void CatalogPage::fillChrec() {
    Chrec->clear();
    m_chrecTexts = snedar::markedTitles(tree());
    QStringList items;
    items.reserve(static_cast<qsizetype>(m_chrecTexts.size()));
    for (const auto& t : m_chrecTexts)
        items << QString::fromStdString(snedar::toUtf8(t));
    Chrec->addItems(items);
}

void CatalogPage::RefreshCheck() {
    if (!Chrec->isHidden())
        fillChrec();
}

void CatalogPage::toggleMarkedList() {
    if (!Chrec->isHidden()) {
        Chrec->hide();
        SpeedButton37->setChecked(false);
        return;
    }
    fillChrec();
    Chrec->show();
    SpeedButton37->setChecked(true);
    Splitter11->setSizes({qMax(1, Splitter11->height() - 85), 85});
}

// The node may be a section heading as well as a recipe: no check is made.
void CatalogPage::rateSelected() {
    if (auto title = selectedNode())
        emit rateTitle(*title);
}

void CatalogPage::commentOnSelected() {
    if (auto title = selectedNode())
        emit commentTitle(*title, RecipeView::Catalog);
}

void CatalogPage::printSelected() {
    if (auto title = selectedNode(); title && !title->empty())
        emit printTitle(*title);
    else
        nothingToPrint();
}
