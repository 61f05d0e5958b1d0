/*
 * Lists the user's own recipes beside a coloured view of one of them, and lets them be created,
 * changed, deleted, imported and sent to print. Titles are Windows-1251 towards storage and
 * Unicode in the widgets, converted where the two meet. newRecipe and changeSelected fill the
 * editor panel and note in m_newRecord and m_oldTitle what is being edited; saveEdit checks the
 * input, closes the panel and stores the recipe by those two. After a save, a deletion or an
 * import, loadPersonalList reads the titles afresh.
 */
#include "ui/pages/PersonalPage.h"

#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QSyntaxHighlighter>
#include <QTabWidget>
#include <QTextBlock>
#include <QTextLayout>
#include <QToolButton>
#include <QVBoxLayout>
#include <algorithm>

#include "common/Cp1251.h"
#include "recipes/TextSpans.h"
#include "ui/QtPlatform.h"
#include "ui/UserActions.h"
#include "ui/Wallpaper.h"
#include "ui/import/ImportDialog.h"
#include "ui/pages/PageKit.h"
#include "userdata/PersonalRecipes.h"
#include "userdata/UserGroupFile.h"

using namespace snedar::ui;

namespace {

const QColor kRed(0xFF, 0, 0);
const QColor kGrey(0x80, 0x80, 0x80);
const QColor kBlue(0, 0, 0xFF);
const QColor kGreen(0, 0x80, 0);
const QColor kBlack(0, 0, 0);

struct Keyword {
    QString text;
    QColor colour;
};

// Longest first, so that "стакана" is not taken for "стакан" nor "банках" for "банка".
const std::vector<Keyword>& keywords() {
    // Built on the first call and shared from then on, since keywordHits asks for the list at
    // nearly every word start.
    static const std::vector<Keyword> all = [] {
        std::vector<Keyword> k;
        // An entry that ends in a dot or a blank carries its own end of word; for one that ends in
        // a letter keywordHits checks the letter after it.
        for (const char* w :
             {"ст. ложка", "ст. ложки", "ч. ложка", "ч. ложки", "ст.ложка",   "ст.ложки", "ч.ложка",
              "ч.ложки",   "шт.",       "гр.",      "кг.",      "кг ",        "часов",    "часа",
              "головка",   "головки",   "ст. л.",   "ст.л.",    "ч. л.",      "ч.л.",     "банка",
              "банки",     "кочан",     "стакан",   "стакана",  "полстакана", "грамм",    "зубчиков",
              "литр",      "литру",     "литра",    "литров",   "г.",         "мл.",      "мл "})
            k.push_back({u(w), kBlue});
        for (const char* w : {"ккал", "мин.", "мин ", "минут", "минуты"})
            k.push_back({u(w), kGreen});
        for (const char* w : {"банках", "стаканы"})
            k.push_back({u(w), kBlack});
        // keywordHits takes the first entry that fits, so this order decides which one wins.
        // Entries of equal length keep the order above.
        std::stable_sort(k.begin(), k.end(),
                         [](const Keyword& a, const Keyword& b) { return a.text.size() > b.text.size(); });
        return k;
    }();
    return all;
}

QColor spanColour(snedar::SpanKind kind) {
    switch (kind) {
    case snedar::SpanKind::Angle:
    case snedar::SpanKind::Quote:
        return kRed;
    case snedar::SpanKind::Paren:
        return kGrey;
    // An invalid colour means the span is left as it is; highlightBlock tests for that.
    default:
        return {};
    }
}

} // namespace

// The spans of the recipe views without links, then the keywords over them;
// a span open at a line's end goes on in the block state.
class PersonalHighlighter : public QSyntaxHighlighter {
public:
    explicit PersonalHighlighter(QTextDocument* doc) : QSyntaxHighlighter(doc) {}

protected:
    void highlightBlock(const QString& text) override {
        // Qt gives -1 for the first block and after a block with no state; other values are a
        // SpanKind stored as a number by the call for the block before.
        const int prev = previousBlockState();
        auto open = prev < 0 ? snedar::SpanKind::None : static_cast<snedar::SpanKind>(prev);
        m_spans.clear();
        // The view points into text without copying it. Positions count UTF-16 units, the same as
        // setFormat does, so spans need no conversion.
        open = snedar::scanSpans(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                     static_cast<std::size_t>(text.size())),
                                 open, m_spans, false);
        // When this value differs from the one stored before, Qt highlights the next block too, so
        // opening or closing a span in one line recolours the lines below it.
        setCurrentBlockState(static_cast<int>(open));
        for (const auto& sp : m_spans) {
            const QColor c = spanColour(sp.kind);
            if (c.isValid())
                setFormat(static_cast<int>(sp.start), static_cast<int>(sp.length), c);
        }
        // Set after the spans, a keyword's colour replaces the span's wherever the two overlap.
        for (const auto& h : PersonalMemo::keywordHits(text))
            setFormat(h.start, h.length, h.colour);
    }

private:
    std::vector<snedar::TextSpan> m_spans;
};

PersonalMemo::PersonalMemo(QWidget* parent) : ColorMemo(parent) {
    // A plain view with a colouring of its own: the recipe views' one knows no
    // word boundaries, and "г." would light up at the end of every "творог.".
    setDecorated(false);
    QPalette p = palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    setPalette(p);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    // The document owns the highlighter and deletes it, so no pointer is kept.
    new PersonalHighlighter(document());
}

// Walks the line once and returns hits that are in order and never overlap. In "200 г. соли" the
// digits give three hits of length 1 at 0, 1 and 2, then "г." gives one of length 2 at 4, and the
// search goes on at 6.
QVector<PersonalMemo::Hit> PersonalMemo::keywordHits(const QString& line) {
    QVector<Hit> hits;
    const int n = static_cast<int>(line.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = line[i];
        if ((c >= u'0' && c <= u'9') || c == u'%') {
            hits.push_back({i, 1, kBlue});
            continue;
        }
        // A keyword may start only where no letter stands before it. A digit before it is fine, so
        // "г." is still found in "100г.".
        if (i > 0 && line[i - 1].isLetter())
            continue;
        for (const auto& k : keywords()) {
            const int len = static_cast<int>(k.text.size());
            // Near the end of the line mid returns fewer than len characters, which simply
            // compares unequal, so no bounds check is needed.
            if (QStringView(line).mid(i, len).compare(k.text, Qt::CaseInsensitive) != 0)
                continue;
            // Keeps "стакан" from matching inside "стаканчик", where a letter follows it.
            if (k.text.back().isLetter() && i + len < n && line[i + len].isLetter())
                continue;
            hits.push_back({i, len, k.colour});
            // The loop adds one more, which puts i on the first character after the keyword.
            i += len - 1;
            break;
        }
    }
    return hits;
}

// Reads the colour from the block layout, because a syntax highlighter leaves the document's own
// character formats untouched. The position counts from the start of the document and must lie
// inside it; text without a colour of its own gets the palette's.
QColor PersonalMemo::colourAt(int position) const {
    const QTextBlock b = document()->findBlock(position);
    const int offset = position - b.position();
    for (const auto& r : b.layout()->formats()) {
        if (offset >= r.start && offset < r.start + r.length &&
            r.format.hasProperty(QTextFormat::ForegroundBrush))
            return r.format.foreground().color();
    }
    return palette().color(QPalette::Text);
}

PersonalPage::PersonalPage(snedar::ui::PageContext& context, QWidget* parent) : RecipePage(context, parent) {
    setObjectName("PersonalPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(0);

    m_buttonStrip = makeStrip(this, "Wallpaper4");
    m_newButton = makeSpeedButton(m_buttonStrip, "SpeedButton10", u("Создать"), u("Создать новый рецепт"));
    m_changeButton = makeSpeedButton(m_buttonStrip, "SpeedButton11", u("Изменить"), u("Изменить рецепт"));
    m_deleteButton = makeSpeedButton(m_buttonStrip, "SpeedButton12", u("Удалить"), u("Удалить рецепт"));
    m_printButton = makeSpeedButton(m_buttonStrip, "SpeedButton9", u("В печать"), u("Выбрать для печати"));
    m_helpButton = makeSpeedButton(m_buttonStrip, "SpeedButton4", u("?"), u("Помощь по разделу"));
    m_importButton = makeSpeedButton(m_buttonStrip, "ImportButton", u("Импорт…"),
                                     u("Импорт рецептов из файлов и со страниц в интернете"));
    for (auto* b : {m_newButton, m_changeButton, m_deleteButton, m_importButton})
        addToStrip(m_buttonStrip, b);
    addStripSpacing(m_buttonStrip, 16);
    addToStrip(m_buttonStrip, m_printButton);
    // Added behind the trailing stretch, not through addToStrip, so the help button stands at the
    // right end. It has to come last: addToStrip inserts before the last item, which is now this
    // button.
    stripLayout(m_buttonStrip)->addWidget(m_helpButton);
    v->addWidget(m_buttonStrip);

    auto* split = makeSplitter(Qt::Horizontal, this, "PersonalSplitter");
    m_titleList = new QListWidget(split);
    m_titleList->setObjectName("LB");
    m_titleList->setContextMenuPolicy(Qt::CustomContextMenu);
    m_recipe = new PersonalMemo(split);
    m_recipe->setObjectName("Memo7");
    split->addWidget(m_titleList);
    split->addWidget(m_recipe);
    // The list widens with the window too, by a third of what it gains.
    split->setStretchFactor(0, 1);
    split->setStretchFactor(1, 2);
    split->setSizes({200, 440});
    v->addWidget(split, 1);

    m_titlesMenu = new QMenu(m_titleList);
    m_titlesMenu->setObjectName("PopupMenuLB");
    QAction* add = m_titlesMenu->addAction(u("Добавить рецепт"));
    QAction* change = m_titlesMenu->addAction(u("Изменить рецепт"));
    QAction* remove = m_titlesMenu->addAction(u("Удалить рецепт"));
    // The numbers in the handler names do not match the buttons' object names: SpeedButton9Click
    // serves the button named SpeedButton10, and so on. Menu entries and strip buttons share the
    // same handlers.
    connect(add, &QAction::triggered, this, &PersonalPage::SpeedButton9Click);
    connect(change, &QAction::triggered, this, &PersonalPage::SpeedButton10Click);
    connect(remove, &QAction::triggered, this, &PersonalPage::SpeedButton11Click);
    // Item views report this position relative to the viewport, so it is mapped from there and not
    // from the list itself.
    connect(m_titleList, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { m_titlesMenu->popup(m_titleList->viewport()->mapToGlobal(p)); });

    connect(m_newButton, &QToolButton::clicked, this, &PersonalPage::SpeedButton9Click);
    connect(m_changeButton, &QToolButton::clicked, this, &PersonalPage::SpeedButton10Click);
    connect(m_deleteButton, &QToolButton::clicked, this, &PersonalPage::SpeedButton11Click);
    connect(m_printButton, &QToolButton::clicked, this, [this] { printSelected(); });
    connect(m_importButton, &QToolButton::clicked, this, &PersonalPage::openImport);
    connect(m_titleList, &QListWidget::itemSelectionChanged, this, &PersonalPage::LBClick);
    connect(m_titleList, &QListWidget::itemDoubleClicked, this, [this] { SpeedButton10Click(); });

    buildEditor();
}

// Runs once, from the constructor. The panel then stays in memory, hidden, and is filled anew for
// each edit; being a child of the main window, it is deleted by that window and not by this page.
void PersonalPage::buildEditor() {
    // On the main window itself, so that it stays usable while the page
    // controls around the page are disabled.
    m_editor = new QWidget(&m_context.mainWindow());
    m_editor->setObjectName("Panel7");
    m_editor->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(m_editor);
    pv->setContentsMargins(1, 1, 1, 1);
    pv->setSpacing(0);

    m_editorHeading = new Wallpaper(m_editor, Wallpaper::Mode::Stretch);
    m_editorHeading->setObjectName("Image12");
    m_editorHeading->setFixedHeight(kStripHeight);
    auto* head = new QHBoxLayout(m_editorHeading);
    head->setContentsMargins(6, 0, 4, 0);
    auto* heading = makeStripCaption(m_editorHeading, u("           Создание  рецепта"));
    heading->setObjectName("Panel7Caption");
    m_closeButton = makeSpeedButton(m_editorHeading, "SpeedButton35", u("✕"), u("Закрыть"));
    QFont closeFont = m_closeButton->font();
    closeFont.setBold(true);
    m_closeButton->setFont(closeFont);
    head->addWidget(heading, 1);
    head->addWidget(m_closeButton);

    m_editorBody = new Wallpaper(m_editor, Wallpaper::Mode::Stretch);
    m_editorBody->setObjectName("Image13");
    auto* body = new QVBoxLayout(m_editorBody);
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(u("Название:"), m_editorBody);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    m_titleEdit = new QLineEdit(m_editorBody);
    m_titleEdit->setObjectName("Edit1");
    nameLabel->setBuddy(m_titleEdit);
    titleRow->addWidget(nameLabel);
    titleRow->addWidget(m_titleEdit, 1);
    body->addLayout(titleRow);
    m_textEdit = new QPlainTextEdit(m_editorBody);
    m_textEdit->setObjectName("Memo8");
    m_textEdit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    body->addWidget(m_textEdit, 1);
    auto* buttons = new QHBoxLayout;
    m_saveButton = new QToolButton(m_editorBody);
    m_saveButton->setObjectName("SpeedButton13");
    m_saveButton->setText(u("Создать"));
    m_cancelButton = new QToolButton(m_editorBody);
    m_cancelButton->setObjectName("SpeedButton1");
    m_cancelButton->setText(u("Отменить"));
    for (auto* b : {m_saveButton, m_cancelButton}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(100, 26);
        b->setFont(bold);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    body->addLayout(buttons);

    pv->addWidget(m_editorHeading);
    pv->addWidget(m_editorBody, 1);
    QPalette p = m_editor->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x60, 0x40));
    m_editor->setPalette(p);
    // Hidden explicitly, or the panel would appear when the main window is first shown.
    m_editor->hide();

    connect(m_saveButton, &QToolButton::clicked, this, &PersonalPage::SpeedButton13Click);
    // Cancel and the ✕ button take the same way out as Escape in the title field.
    connect(m_cancelButton, &QToolButton::clicked, this, &PersonalPage::OkrestoreMy);
    connect(m_closeButton, &QToolButton::clicked, this, &PersonalPage::OkrestoreMy);
    m_titleEdit->installEventFilter(this);
    // eventFilter asks m_editor whether it is visible, so the panel must exist before the window's
    // events start to arrive.
    m_context.mainWindow().installEventFilter(this);
}

bool PersonalPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_titleEdit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            m_textEdit->setFocus();
            // True stops the key here, so the line edit does not handle Enter as well.
            return true;
        }
        if (key == Qt::Key_Escape) {
            OkrestoreMy();
            return true;
        }
    }
    // No layout manages the panel, so it is centred by hand at each resize. The event still goes
    // on to the window, which needs it for its own layout.
    if (watched == &m_context.mainWindow() && event->type() == QEvent::Resize && m_editor->isVisible())
        placeEditor();
    return QWidget::eventFilter(watched, event);
}

// Centres the panel in the page area, at most 600 by 440, with at least 12 pixels free on each
// side. An area of 656 by 400 gives a panel of 600 by 376, set in by 28 and 12.
void PersonalPage::placeEditor() {
    const QRect area = m_context.pageArea();
    const int w = std::min(area.width() - 24, 600);
    const int h = std::min(area.height() - 24, 440);
    m_editor->setGeometry(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
}

void PersonalPage::loadPersonalList() {
    m_titleList->clear();
    m_recipe->clearLines();
    const auto titles = snedar::LoadPersonalList(m_context.appFolder());
    {
        // With the list's signals blocked, filling it and dropping the selection does not run
        // LBClick.
        const QSignalBlocker quiet(m_titleList);
        for (const auto& t : titles)
            m_titleList->addItem(fromCp(t));
        m_titleList->setCurrentRow(-1);
        m_titleList->clearSelection();
    }
    // The first recipe is shown though no row is selected, so changing, deleting and printing find
    // no title until the user picks one. An empty list leaves the view blank.
    if (!titles.empty())
        Outrecept(titles.front(), Target::Page);
}

void PersonalPage::Outrecept(const std::string& cp1251Title, Target target) {
    // Cleared before the lookup and for either target, so a title that is not found leaves the
    // page's view empty and not showing the previous recipe.
    m_recipe->clearLines();
    const auto found = snedar::Outrecept(m_context.appFolder(), cp1251Title);
    if (!found)
        return;
    const std::vector<std::string>& lines = *found;
    if (target == Target::Page)
        m_recipe->setLines(lines);
    else
        m_context.showLines(snedar::ui::RecipeView::PrintBuffer, lines);
}

// Returns false and leaves cp1251Title untouched when nothing is selected. Callers test the result
// before they use the title.
bool PersonalPage::selectedTitle(std::string& cp1251Title) const {
    QListWidgetItem* item = m_titleList->currentItem();
    // Qt keeps the current item apart from the selection, so an item can be current and not
    // selected; both are asked for.
    if (m_titleList->count() == 0 || !item || !item->isSelected())
        return false;
    cp1251Title = snedar::cp1251(item->text().toStdString());
    return true;
}

void PersonalPage::showSelected() {
    std::string title;
    if (selectedTitle(title))
        Outrecept(title, Target::Page);
}

void PersonalPage::printSelected() {
    std::string title;
    if (selectedTitle(title))
        emit printTitle(title);
    else
        nothingToPrint();
}

void PersonalPage::openImport() {
    auto* dialog = new snedar::ui::ImportDialog(m_context, &m_context.mainWindow());
    // show returns at once, so the dialog outlives this call and deletes itself when closed. It is
    // modal all the same: the main window takes no input meanwhile.
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    connect(dialog, &snedar::ui::ImportDialog::imported, this, [this] { loadPersonalList(); });
    dialog->show();
}

void PersonalPage::newRecipe() {
    m_titleEdit->clear();
    // This flag and m_oldTitle are what saveEdit later hands to SavePersonal, so both must be set
    // before the user can press the save button.
    m_newRecord = true;
    m_oldTitle.clear();
    m_textEdit->clear();
    NorestoreMy();
    m_titleEdit->setFocus();
}

void PersonalPage::changeSelected() {
    std::string title;
    if (!selectedTitle(title))
        return;
    m_newRecord = false;
    // The title field can be edited, so the title under which the recipe is stored now is kept
    // apart from it.
    m_oldTitle = title;
    m_titleEdit->setText(fromCp(title));
    // The text is taken from the view and not read from storage, so the view must be showing the
    // selected recipe at this point.
    m_textEdit->setPlainText(m_recipe->toPlainText());
    NorestoreMy();
    m_titleEdit->setFocus();
}

void PersonalPage::deleteSelected() {
    std::string title;
    if (!selectedTitle(title))
        return;
    if (!snedar::MyDelete(m_context.appFolder(), title, m_context.platform()))
        OkrestoreMy();
    // Read again whatever MyDelete returned, so the list follows what is stored.
    loadPersonalList();
}

void PersonalPage::saveEdit() {
    // A blank title is passed over without a word and the editor stays open.
    if (snedar::isBlankTitle(m_titleEdit->text().toStdString()))
        return;
    // What cannot be stored is refused before the editor closes, so nothing typed is lost.
    auto title = typedText(m_context.platform(), m_titleEdit->text());
    if (!title)
        return;
    auto lines = typedLines(m_context.platform(), m_textEdit->toPlainText());
    if (!lines)
        return;
    snedar::PersonalEdit edit{*title, *lines};
    if (!snedar::checkPersonalEdit(edit, m_context.platform()))
        return;
    // The typed text is already copied into edit, and each check that can refuse it is behind us,
    // so the panel can close before the save.
    OkrestoreMy();
    (void)snedar::SavePersonal(m_context.appFolder(), m_newRecord, m_oldTitle, edit, m_context.platform());
    m_newRecord = false; // a failed save was told by SavePersonal; the list shows what the file holds
    loadPersonalList();
}

// Takes the title list, the recipe view and the pages out of use while a recipe is edited.
// Whatever is disabled here must be enabled again in closeEditor.
void PersonalPage::openEditor() {
    m_titleList->setEnabled(false);
    m_recipe->setEnabled(false);
    m_context.setPagesEnabled(false);
    // Resizes are ignored while the panel is hidden, so its old place may no longer fit and is
    // worked out again before it shows.
    placeEditor();
    m_editor->show();
    // The panel shares its parent with other widgets of the window and has to be lifted above
    // them.
    m_editor->raise();
}

// Only undoes openEditor: the typed text stays in the fields until newRecipe or changeSelected
// replaces it.
void PersonalPage::closeEditor() {
    m_titleList->setEnabled(true);
    m_recipe->setEnabled(true);
    m_context.setPagesEnabled(true);
    m_editor->hide();
}
