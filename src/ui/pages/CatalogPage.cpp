/*
 * Joins the catalog tree, a list of marked titles, the recipe pane and a button strip, and carries
 * user actions to the CatalogTree held by m_model. The catalog file can be read on another thread
 * beforehand; loadCatalog takes that result if the file is unchanged, or else reads it directly.
 * LoadListBase then puts the saved marks on the tree, and only after that does WriteListBase write
 * them. Opening or marking an entry changes the tree first and then repaints the entry, while
 * rating, commenting and printing leave the page as signals.
 */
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

// The first pane's width at the window's designed width.
constexpr int kTreeWidth = 203;

using namespace snedar::ui;

namespace {

constexpr int kStripWidth = 34;
constexpr int kIconSize = 22;

// The strip's button faces, drawn like the catalog's own pictures.
QIcon stripIcon(const char* kind) {
    // The pixmap has 44 pixels for a 22-unit face, so it stays sharp on dense screens. The painter
    // is scaled by 2, which lets the shapes below use coordinates from 0 to 22.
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
        // Ten points 36 degrees apart, alternating radius 9 and 4, starting straight up: point 0
        // is (11, 2.5), point 1 about (13.35, 8.26). The first must be a moveTo, or the outline
        // would begin at the origin.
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
        // Both faces share the box and the horizontal bar; the vertical bar turns the minus into a
        // plus.
        if (k == "expand")
            p.drawLine(QPointF(11, 7), QPointF(11, 15));
    } else if (k == "mark") {
        // The target is 16 units, which is 32 pixels after the painter's scaling, so the 32-pixel
        // source is copied without resampling.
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
        // Uniting the two paths drops the line where the tail meets the bubble.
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
    // Set only after painting: a painter opened on a pixmap with ratio 2 scales by itself, and
    // together with scale(2, 2) the face would come out twice too large.
    pm.setDevicePixelRatio(2);
    return QIcon(pm);
}

// The strip must already have its layout, because the button is added through strip->layout().
QToolButton* stripButton(QWidget* strip, const char* name, const char* hint, const char* icon) {
    QToolButton* b = makeSpeedButton(strip, name, QString(), u(hint));
    b->setIcon(stripIcon(icon));
    b->setIconSize(QSize(kIconSize, kIconSize));
    b->setToolButtonStyle(Qt::ToolButtonIconOnly);
    // 34 - 4 gives a 30-pixel button, which fills the strip between its side margins of 2.
    b->setFixedSize(kStripWidth - 4, kStripWidth - 4);
    strip->layout()->addWidget(b);
    return b;
}

} // namespace

CatalogPage::CatalogPage(snedar::ui::PageContext& context, QWidget* parent) : RecipePage(context, parent) {
    auto* row = pageRow(this, "TabSheet6");

    m_treeAndRecipe = makeSplitter(Qt::Horizontal, this, "Splitter1");

    m_treeAndMarks = makeSplitter(Qt::Vertical, m_treeAndRecipe, "Splitter11");
    m_model = new CatalogModel(this);
    m_tree = new QTreeView(m_treeAndMarks);
    m_tree->setObjectName("TV");
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tree->setIndentation(19);
    m_tree->setRootIsDecorated(false);
    m_tree->setUniformRowHeights(true);
    m_tree->setIconSize(QSize(kCatalogPictureSize, kCatalogPictureSize));
    m_tree->setSelectionMode(QAbstractItemView::SingleSelection);
    m_tree->setExpandsOnDoubleClick(true);
    m_tree->setContextMenuPolicy(Qt::CustomContextMenu);
    m_tree->setMinimumWidth(120);
    m_tree->setItemDelegate(new snedar::ui::ElidedTips(m_tree));
    // Return and Enter on the tree are handled in eventFilter.
    m_tree->installEventFilter(this);
    m_marked = new QListWidget(m_treeAndMarks);
    m_marked->setObjectName("Chrec");
    m_marked->hide();
    m_treeAndMarks->addWidget(m_tree);
    m_treeAndMarks->addWidget(m_marked);
    m_treeAndMarks->setStretchFactor(0, 1);
    m_treeAndMarks->setStretchFactor(1, 0);

    addRecipePane(m_treeAndRecipe, this, m_treeAndMarks,
                  {m_recipe, "Memo1", m_comment, "Comm1", m_recipeAndComment, "Splitter14"},
                  {{kTreeWidth, 420}, 0, 1});
    m_treeAndRecipe->installEventFilter(this);
    row->addWidget(m_treeAndRecipe, 1);

    m_buttonStrip = new Wallpaper(this, Wallpaper::Mode::Tile);
    m_buttonStrip->setObjectName("Wallpaper1");
    m_buttonStrip->setFixedWidth(kStripWidth);
    auto* strip = new QVBoxLayout(m_buttonStrip);
    strip->setContentsMargins(2, 4, 2, 4);
    strip->setSpacing(2);
    // Called after the strip has its layout and before the stretch, which pushes the buttons to
    // the top. This and buildMenu must both run before the connects below, which use the buttons
    // and actions they create.
    buildStrip();
    strip->addStretch(1);
    row->addWidget(m_buttonStrip);
    buildMenu();

    connect(m_tree, &QTreeView::clicked, this, [this] { TVClick(); });
    connect(m_tree, &QTreeView::doubleClicked, this, [this] { TVDblClick(); });
    // The selected picture belongs to a selected entry: focus alone makes the
    // first section current at start, and it kept the recipe picture 0 then.
    auto followSelection = [this] {
        // An entry that is current but not selected counts as none and is passed on as -1.
        const QModelIndex current = m_tree->currentIndex();
        const bool selected = current.isValid() && m_tree->selectionModel()->isSelected(current);
        m_model->setCurrentEntry(selected ? m_model->entryOf(current) : -1);
    };
    // Both signals are needed. Qt changes the selection before it moves the current index, so
    // during selectionChanged the old entry may still be current, and currentChanged then puts
    // that right; a cleared selection is reported by selectionChanged alone. The selection model
    // is created by setModel, so these connections must come after it.
    connect(m_tree->selectionModel(), &QItemSelectionModel::currentChanged, this, followSelection);
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this, followSelection);
    connect(m_tree, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& pos) { m_menu->popup(m_tree->viewport()->mapToGlobal(pos)); });
    connect(m_marked, &QListWidget::itemClicked, this, [this] { ChrecClick(); });
    // Arrow keys move the list's line too; a mouse press is left to itemClicked,
    // so a click opens the recipe once.
    connect(m_marked, &QListWidget::currentRowChanged, this, [this](int line) {
        // Clearing the list reports line -1, and code can move the line while the focus is
        // elsewhere; neither should open a recipe.
        if (line >= 0 && m_marked->hasFocus() && QGuiApplication::mouseButtons() == Qt::NoButton)
            ChrecClick();
    });
    connect(m_collapseButton, &QToolButton::clicked, this, [this] { SpeedButton7Click(); });
    connect(m_expandButton, &QToolButton::clicked, this, [this] { SpeedButton8Click(); });
    connect(m_markButton, &QToolButton::clicked, this, [this] { N14Click(); });
    connect(m_markedButton, &QToolButton::clicked, this, [this] { SpeedButton37Click(); });
    connect(m_markAction, &QAction::triggered, this, [this] { N14Click(); });
    connect(m_collapseAction, &QAction::triggered, this, [this] { SpeedButton7Click(); });
    connect(m_expandAction, &QAction::triggered, this, [this] { SpeedButton8Click(); });
    connect(m_printButton, &QToolButton::clicked, this, [this] { printSelected(); });
    connect(m_printAction, &QAction::triggered, this, [this] { printSelected(); });
    connect(m_rateButton, &QToolButton::clicked, this, [this] { AutorbuttonClick(); });
    connect(m_rateAction, &QAction::triggered, this, [this] { AutorbuttonClick(); });
    connect(m_commentButton, &QToolButton::clicked, this, [this] { SpeedButton43Click(); });
    connect(m_commentAction, &QAction::triggered, this, [this] { SpeedButton43Click(); });
}

void CatalogPage::buildStrip() {
    m_printButton = stripButton(m_buttonStrip, "SpeedButton5", "Выбрать для печати", "print");
    m_rateButton = stripButton(m_buttonStrip, "SpeedButton6", "Оценить", "rate");
    m_collapseButton = stripButton(m_buttonStrip, "SpeedButton7", "Свернуть список", "collapse");
    m_expandButton = stripButton(m_buttonStrip, "SpeedButton8", "Развернуть список", "expand");
    m_markButton = stripButton(m_buttonStrip, "SpeedButton36", "Пометить", "mark");
    m_markedButton = stripButton(m_buttonStrip, "SpeedButton37", "Вывести помеченные", "marked");
    m_markedButton->setCheckable(true);
    m_commentButton = stripButton(m_buttonStrip, "SpeedButton43", "Комментарий к рецепту", "comment");
    m_helpButton = stripButton(m_buttonStrip, "SpeedButton3", "Помощь по разделу", "help");
}

void CatalogPage::buildMenu() {
    m_menu = new QMenu(this);
    m_menu->setObjectName("PopupMenu2");
    auto add = [this](const char* name, const char* text) {
        QAction* a = m_menu->addAction(u(text));
        a->setObjectName(name);
        return a;
    };
    m_printAction = add("N3", "Напечатать");
    m_rateAction = add("N4", "Оценить");
    m_menu->addSeparator();
    m_markAction = add("N14", "Пометить");
    m_commentAction = add("N15", "Комментарий");
    m_menu->addSeparator();
    m_collapseAction = add("N6", "Свернуть");
    m_expandAction = add("N7", "Развернуть");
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
    // Nanoseconds and the inode catch a file replaced by one of equal size within the same second.
    // A 1200-byte file changed at 50 s and 7 ns with inode 42 gives "1200:50.7:42". An empty
    // string means the file could not be examined.
    struct stat st {};
    if (::stat(path.c_str(), &st) != 0)
        return {};
    return std::to_string(st.st_size) + ":" + std::to_string(st.st_mtim.tv_sec) + "." +
           std::to_string(st.st_mtim.tv_nsec) + ":" + std::to_string(st.st_ino);
}

} // namespace

CatalogPage::ReadAhead& CatalogPage::readAhead() {
    // One object shared by the whole class, made on first use, so a reading can start before a
    // page exists. Its fields have no lock: readCatalogAhead and prefetchCatalog must be called
    // from the same thread.
    static ReadAhead r;
    return r;
}

std::future<CatalogPage::Prefetched> CatalogPage::startReading(const std::string& path) {
    // The path is captured by value because the thread may outlive the caller's string. A future
    // from std::async waits in its destructor, so dropping or replacing an unfinished reading
    // blocks until the thread ends.
    return std::async(std::launch::async, [path] {
        Prefetched p;
        // The stamp is taken before the file is read. If the file changes during the reading, the
        // stamp is already out of date and loadCatalog rejects the result; taken afterwards, it
        // could vouch for old contents.
        p.stamp = fileStamp(path);
        p.load = p.tree.loadFile(path);
        (void)p.tree.recipeCount(); // counted here, off the window's thread; the tree keeps it
        return p;
    });
}

void CatalogPage::readCatalogAhead(const std::string& appFolder) {
    ReadAhead& r = readAhead();
    r.path = appFolder + "/db/base.lst";
    r.reading = startReading(r.path);
}

void CatalogPage::prefetchCatalog(const std::string& appFolder) {
    m_prefetchPath = appFolder + "/db/base.lst";
    // A reading begun before the window was built is taken; loadCatalog checks it is still the file's.
    ReadAhead& r = readAhead();
    // Moving the future out leaves the shared one invalid, so an early reading is taken once. One
    // started for another folder is not used, and a new reading begins.
    if (r.reading.valid() && r.path == m_prefetchPath) {
        m_prefetch = std::move(r.reading);
        return;
    }
    m_prefetch = startReading(m_prefetchPath);
}

snedar::app::CatalogLoad CatalogPage::loadCatalog(const std::string& appFolder) {
    const std::string path = appFolder + "/db/base.lst";
    // The tree's contents are replaced between beginReload and endReload, whichever way they
    // arrive, so both paths must stay inside the pair.
    m_model->beginReload();
    snedar::CatalogLoad load;
    bool taken = false;
    if (m_prefetch.valid()) {
        // get() waits for the thread if it is still reading and leaves m_prefetch invalid, so a
        // later loadCatalog without a new prefetch reads the disk.
        Prefetched p = m_prefetch.get();
        // The result counts only if it is for the same path and the file still has the same stamp.
        // The empty check is needed because two failed stat calls would give equal, empty stamps.
        if (m_prefetchPath == path && !p.stamp.empty() && p.stamp == fileStamp(path)) {
            tree() = std::move(p.tree);
            load = std::move(p.load);
            taken = true;
        }
    }
    // Without a usable prefetch the file is read here, and the calling thread waits for it.
    if (!taken)
        load = tree().loadFile(path);
    m_model->endReload();
    snedar::app::CatalogLoad out;
    out.ok = load.ok;
    out.count = tree().count();
    out.error = load.error;
    return out;
}

// Meant to be called for the entries in ascending order up to the last. With 500 entries, 0 to 498
// change without a repaint and 499 repaints the view; a run that stops earlier shows nothing new
// until something else repaints it.
void CatalogPage::assignCatalogPicture(int entry) {
    if (!tree().valid(entry))
        return;
    tree().assignPicture(entry);
    // The view reads the pictures as it paints: one repaint after the last.
    if (entry == tree().count() - 1)
        m_tree->viewport()->update();
}

// Call this after loadCatalog, which replaces the tree that carries the marks.
void CatalogPage::LoadListBase() {
    snedar::LoadListBase(m_context.appFolder(), tree());
    m_marksLoaded = true;
    m_tree->viewport()->update();
}

void CatalogPage::WriteListBase() {
    // Until the saved marks have been loaded, the tree does not hold them, and writing it would
    // replace the user's file with an incomplete set. The flag makes such a call do nothing,
    // without a message.
    if (m_marksLoaded && !snedar::WriteListBase(m_context.appFolder(), tree()))
        m_context.platform().message(
            snedar::cp1251("Пометки рецептов не сохранены: не удалось записать файл ") +
            snedar::cp1251(snedar::marksFilePath(m_context.appFolder())));
}

// This is the current entry, which need not be selected; callers treat a negative number as no
// entry.
int CatalogPage::selectedEntry() const {
    return m_model->entryOf(m_tree->currentIndex());
}

std::optional<std::string> CatalogPage::selectedText() const {
    const int entry = selectedEntry();
    if (entry < 0)
        return std::nullopt;
    return m_model->tree().entry(entry).text;
}

// Stricter than selectedText: the current entry must be selected too, since focus alone can make
// one current. Rating, commenting and printing rely on this, so they do not act on an entry the
// user never chose.
std::optional<std::string> CatalogPage::selectedNode() const {
    const QModelIndex current = m_tree->currentIndex();
    if (!current.isValid() || !m_tree->selectionModel()->isSelected(current))
        return std::nullopt;
    return selectedText();
}

void CatalogPage::showSelectedAgain() {
    // Any other page's recipe empties this view; the entry still selected comes back with the page.
    if (!m_recipe->document()->isEmpty())
        return;
    // Goes straight to showRecipe and not through openSelected, so coming back to the page does
    // not count as another opening of the entry.
    if (auto text = selectedNode())
        m_context.showRecipe(snedar::ui::RecipeView::Catalog, *text);
}

void CatalogPage::selectEntry(int entry) {
    const QModelIndex at = m_model->indexOf(entry);
    if (!at.isValid())
        return;
    // For this view, setting the current index also selects the entry, and the selection handlers
    // then update its picture. No recipe is opened, because opening hangs on clicks and keys.
    m_tree->setCurrentIndex(at);
    m_tree->scrollTo(at);
}

void CatalogPage::repaintEntry(int entry) {
    m_model->picturesChanged(entry, entry);
}

// The order is visible to the user: the entry is marked as opened and repainted before the recipe
// is shown, and the trace setting is applied afterwards. Each step can change the entry's picture,
// so each is followed by its own repaint.
void CatalogPage::openSelected(snedar::OpenGesture gesture) {
    const int entry = selectedEntry();
    if (entry < 0)
        return;
    tree().markOpened(entry, gesture);
    repaintEntry(entry);
    // A copy, so the text does not depend on the tree's storage while the recipe is being shown.
    const std::string text = tree().entry(entry).text;
    m_context.showRecipe(RecipeView::Catalog, text);
    tree().leaveTrace(entry, m_context.settings().leaveTraces);
    repaintEntry(entry);
}

void CatalogPage::openOnClick() {
    if (!m_context.settings().doubleClick)
        openSelected(snedar::OpenGesture::Click);
}

// The doubleClick setting divides the gestures. When it is on, a double click opens the entry and
// openOnClick does nothing; when it is off, a single click opens and a double click toggles the
// mark.
void CatalogPage::openOnDoubleClick() {
    if (m_context.settings().doubleClick) {
        openSelected(snedar::OpenGesture::DoubleClick);
        return;
    }
    const int entry = selectedEntry();
    // toggleMark returning false means nothing changed, so there is nothing to repaint or write.
    if (entry < 0 || !tree().toggleMark(entry))
        return;
    repaintEntry(entry);
    // Marks are kept at once, not only at a clean close.
    WriteListBase();
    RefreshCheck();
}

void CatalogPage::openOnKey(char key) {
    if (key == '\r')
        openSelected(snedar::OpenGesture::Enter);
}

bool CatalogPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_treeAndRecipe && event->type() == QEvent::Resize) {
        // Of width the window gains or loses, the tree takes a third: deep
        // titles need it. At the designed width it has 203 pixels,
        // whatever sizes the page passes through while being laid out.
        const int windowWidth = window()->width();
        const QVariant before = m_treeAndRecipe->property("windowWidth");
        // Remembered even when nothing is resized below. A resize of the splitter at an unchanged
        // window width then has a delta of 0 and keeps the division the user dragged.
        m_treeAndRecipe->setProperty("windowWidth", windowWidth);
        // The first resize is measured from the designed width, later ones from the previous
        // width. A window first seen 90 pixels wider gives the tree 203 + 30 = 233; if it then
        // loses 30, the tree goes to 223. Division by 3 truncates, so a change of 1 or 2 pixels
        // leaves the tree's width alone.
        const int delta = windowWidth - (before.isValid() ? before.toInt() : kDesignedWindowWidth);
        const QList<int> sizes = m_treeAndRecipe->sizes();
        if (delta != 0 && sizes.size() == 2) {
            const int width = static_cast<QResizeEvent*>(event)->size().width();
            const int tree =
                std::max(m_tree->minimumWidth(), (before.isValid() ? sizes[0] : kTreeWidth) + delta / 3);
            // The recipe side gets what remains after the tree and the handle, but at least 1
            // pixel.
            m_treeAndRecipe->setSizes({tree, std::max(1, width - tree - m_treeAndRecipe->handleWidth())});
        }
        return false;
    }
    if (watched == m_tree && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // Both Enter keys arrive as '\r', the one character openOnKey acts on. Returning true
            // keeps the tree from handling the key as well.
            TVKeyPress('\r');
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void CatalogPage::showChosenMark() {
    const int row = m_marked->currentRow();
    // Rows of the list match m_chrecTexts by position, since fillChrec fills both in the same
    // order.
    if (row < 0 || row >= static_cast<int>(m_chrecTexts.size()))
        return;
    // Copied because pumpEvents below can run handlers that refill m_chrecTexts, which would leave
    // a reference dangling.
    const std::string text = m_chrecTexts[static_cast<std::size_t>(row)];
    const int entry = tree().findText(text);
    // A title no longer found in the tree moves no selection, but its recipe is still requested by
    // text.
    if (entry >= 0)
        selectEntry(entry);
    m_context.platform().pumpEvents();
    m_context.showRecipe(RecipeView::Catalog, text);
}

void CatalogPage::expandAll() {
    // Updates are off while the nodes open, so the view repaints once at the end.
    m_tree->setUpdatesEnabled(false);
    m_tree->expandAll();
    m_tree->setUpdatesEnabled(true);
}

void CatalogPage::collapseAll() {
    m_tree->setUpdatesEnabled(false);
    m_tree->collapseAll();
    m_tree->setUpdatesEnabled(true);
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
    m_marked->clear();
    m_chrecTexts = snedar::markedTitles(tree());
    QStringList items;
    items.reserve(static_cast<qsizetype>(m_chrecTexts.size()));
    // The titles are kept in Cp1251 for lookups in the tree; only the copies shown in the list are
    // converted.
    for (const auto& t : m_chrecTexts)
        items << QString::fromStdString(snedar::toUtf8(t));
    m_marked->addItems(items);
}

void CatalogPage::refreshMarkedList() {
    // isHidden tells whether the list itself was hidden. isVisible would also be false while the
    // whole page is out of sight, and an opened list would then miss the refresh.
    if (!m_marked->isHidden())
        fillChrec();
}

void CatalogPage::toggleMarkedList() {
    if (!m_marked->isHidden()) {
        m_marked->hide();
        // A checkable button flips itself on each click; setting it from the list's state here and
        // below keeps the two in step even when this is called without a click.
        m_markedButton->setChecked(false);
        return;
    }
    fillChrec();
    m_marked->show();
    m_markedButton->setChecked(true);
    // The list gets 85 pixels and the tree the rest: at a height of 500 that is 415 and 85. qMax
    // keeps the tree's share positive in a very low window.
    m_treeAndMarks->setSizes({qMax(1, m_treeAndMarks->height() - 85), 85});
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
    // No selection and an empty title both end in nothingToPrint; the first test must come before
    // the dereference.
    if (auto title = selectedNode(); title && !title->empty())
        emit printTitle(*title);
    else
        nothingToPrint();
}
