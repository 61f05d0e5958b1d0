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
    static const std::vector<Keyword> all = [] {
        std::vector<Keyword> k;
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
        const int prev = previousBlockState();
        auto open = prev < 0 ? snedar::SpanKind::None : static_cast<snedar::SpanKind>(prev);
        m_spans.clear();
        open = snedar::scanSpans(std::u16string_view(reinterpret_cast<const char16_t*>(text.utf16()),
                                                     static_cast<std::size_t>(text.size())),
                                 open, m_spans, false);
        setCurrentBlockState(static_cast<int>(open));
        for (const auto& sp : m_spans) {
            const QColor c = spanColour(sp.kind);
            if (c.isValid())
                setFormat(static_cast<int>(sp.start), static_cast<int>(sp.length), c);
        }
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
    new PersonalHighlighter(document());
}

QVector<PersonalMemo::Hit> PersonalMemo::keywordHits(const QString& line) {
    QVector<Hit> hits;
    const int n = static_cast<int>(line.size());
    for (int i = 0; i < n; ++i) {
        const QChar c = line[i];
        if ((c >= u'0' && c <= u'9') || c == u'%') {
            hits.push_back({i, 1, kBlue});
            continue;
        }
        if (i > 0 && line[i - 1].isLetter())
            continue;
        for (const auto& k : keywords()) {
            const int len = static_cast<int>(k.text.size());
            if (QStringView(line).mid(i, len).compare(k.text, Qt::CaseInsensitive) != 0)
                continue;
            if (k.text.back().isLetter() && i + len < n && line[i + len].isLetter())
                continue;
            hits.push_back({i, len, k.colour});
            i += len - 1;
            break;
        }
    }
    return hits;
}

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
    auto* v = pageColumn(this, "PersonalPage");

    Wallpaper4 = makeStrip(this, "Wallpaper4");
    SpeedButton10 = makeSpeedButton(Wallpaper4, "SpeedButton10", u("Создать"), u("Создать новый рецепт"));
    SpeedButton11 = makeSpeedButton(Wallpaper4, "SpeedButton11", u("Изменить"), u("Изменить рецепт"));
    SpeedButton12 = makeSpeedButton(Wallpaper4, "SpeedButton12", u("Удалить"), u("Удалить рецепт"));
    SpeedButton9 = makeSpeedButton(Wallpaper4, "SpeedButton9", u("В печать"), u("Выбрать для печати"));
    SpeedButton4 = makeSpeedButton(Wallpaper4, "SpeedButton4", u("?"), u("Помощь по разделу"));
    ImportButton = makeSpeedButton(Wallpaper4, "ImportButton", u("Импорт…"),
                                   u("Импорт рецептов из файлов и со страниц в интернете"));
    for (auto* b : {SpeedButton10, SpeedButton11, SpeedButton12, ImportButton})
        addToStrip(Wallpaper4, b);
    addStripSpacing(Wallpaper4, 16);
    addToStrip(Wallpaper4, SpeedButton9);
    stripLayout(Wallpaper4)->addWidget(SpeedButton4);
    v->addWidget(Wallpaper4);

    auto* split = makeSplitter(Qt::Horizontal, this, "PersonalSplitter");
    LB = new QListWidget(split);
    LB->setObjectName("LB");
    LB->setContextMenuPolicy(Qt::CustomContextMenu);
    Memo7 = new PersonalMemo(split);
    Memo7->setObjectName("Memo7");
    split->addWidget(LB);
    split->addWidget(Memo7);
    // The list widens with the window too, by a third of what it gains.
    shareSplitter(split, {200, 440});
    v->addWidget(split, 1);

    LBMenu = new QMenu(LB);
    LBMenu->setObjectName("PopupMenuLB");
    QAction* add = LBMenu->addAction(u("Добавить рецепт"));
    QAction* change = LBMenu->addAction(u("Изменить рецепт"));
    QAction* remove = LBMenu->addAction(u("Удалить рецепт"));
    connect(add, &QAction::triggered, this, &PersonalPage::SpeedButton9Click);
    connect(change, &QAction::triggered, this, &PersonalPage::SpeedButton10Click);
    connect(remove, &QAction::triggered, this, &PersonalPage::SpeedButton11Click);
    connect(LB, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { LBMenu->popup(LB->viewport()->mapToGlobal(p)); });

    connect(SpeedButton10, &QToolButton::clicked, this, &PersonalPage::SpeedButton9Click);
    connect(SpeedButton11, &QToolButton::clicked, this, &PersonalPage::SpeedButton10Click);
    connect(SpeedButton12, &QToolButton::clicked, this, &PersonalPage::SpeedButton11Click);
    connect(SpeedButton9, &QToolButton::clicked, this, [this] { printSelected(); });
    connect(ImportButton, &QToolButton::clicked, this, &PersonalPage::openImport);
    connect(LB, &QListWidget::itemSelectionChanged, this, &PersonalPage::LBClick);
    connect(LB, &QListWidget::itemDoubleClicked, this, [this] { SpeedButton10Click(); });

    buildEditor();
}

void PersonalPage::buildEditor() {
    // On the main window itself, so that it stays usable while the page
    // controls around the page are disabled.
    Panel7 = new QWidget(&m_context.mainWindow());
    Panel7->setObjectName("Panel7");
    Panel7->setAutoFillBackground(true);
    auto* pv = new QVBoxLayout(Panel7);
    pv->setContentsMargins(1, 1, 1, 1);
    pv->setSpacing(0);

    Image12 = new Wallpaper(Panel7, Wallpaper::Mode::Stretch);
    Image12->setObjectName("Image12");
    Image12->setFixedHeight(kStripHeight);
    auto* head = new QHBoxLayout(Image12);
    head->setContentsMargins(6, 0, 4, 0);
    auto* heading = makeStripCaption(Image12, u("           Создание  рецепта"));
    heading->setObjectName("Panel7Caption");
    SpeedButton35 = makeSpeedButton(Image12, "SpeedButton35", u("✕"), u("Закрыть"));
    QFont closeFont = SpeedButton35->font();
    closeFont.setBold(true);
    SpeedButton35->setFont(closeFont);
    head->addWidget(heading, 1);
    head->addWidget(SpeedButton35);

    Image13 = new Wallpaper(Panel7, Wallpaper::Mode::Stretch);
    Image13->setObjectName("Image13");
    auto* body = new QVBoxLayout(Image13);
    body->setContentsMargins(12, 10, 12, 10);
    body->setSpacing(6);
    auto* titleRow = new QHBoxLayout;
    auto* nameLabel = new QLabel(u("Название:"), Image13);
    QFont bold = nameLabel->font();
    bold.setBold(true);
    nameLabel->setFont(bold);
    Edit1 = new QLineEdit(Image13);
    Edit1->setObjectName("Edit1");
    nameLabel->setBuddy(Edit1);
    titleRow->addWidget(nameLabel);
    titleRow->addWidget(Edit1, 1);
    body->addLayout(titleRow);
    Memo8 = new QPlainTextEdit(Image13);
    Memo8->setObjectName("Memo8");
    Memo8->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    body->addWidget(Memo8, 1);
    auto* buttons = new QHBoxLayout;
    SpeedButton13 = new QToolButton(Image13);
    SpeedButton13->setObjectName("SpeedButton13");
    SpeedButton13->setText(u("Создать"));
    SpeedButton1 = new QToolButton(Image13);
    SpeedButton1->setObjectName("SpeedButton1");
    SpeedButton1->setText(u("Отменить"));
    for (auto* b : {SpeedButton13, SpeedButton1}) {
        b->setCursor(Qt::PointingHandCursor);
        b->setMinimumSize(100, 26);
        b->setFont(bold);
        buttons->addWidget(b);
    }
    buttons->addStretch(1);
    body->addLayout(buttons);

    pv->addWidget(Image12);
    pv->addWidget(Image13, 1);
    QPalette p = Panel7->palette();
    p.setColor(QPalette::Window, QColor(0x80, 0x60, 0x40));
    Panel7->setPalette(p);
    Panel7->hide();

    connect(SpeedButton13, &QToolButton::clicked, this, &PersonalPage::SpeedButton13Click);
    connect(SpeedButton1, &QToolButton::clicked, this, &PersonalPage::OkrestoreMy);
    connect(SpeedButton35, &QToolButton::clicked, this, &PersonalPage::OkrestoreMy);
    Edit1->installEventFilter(this);
    m_context.mainWindow().installEventFilter(this);
}

bool PersonalPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Edit1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            Memo8->setFocus();
            return true;
        }
        if (key == Qt::Key_Escape) {
            OkrestoreMy();
            return true;
        }
    }
    if (watched == &m_context.mainWindow() && event->type() == QEvent::Resize && Panel7->isVisible())
        placeEditor();
    return QWidget::eventFilter(watched, event);
}

void PersonalPage::placeEditor() {
    const QRect area = m_context.pageArea();
    const int w = std::min(area.width() - 24, 600);
    const int h = std::min(area.height() - 24, 440);
    Panel7->setGeometry(area.x() + (area.width() - w) / 2, area.y() + (area.height() - h) / 2, w, h);
}

void PersonalPage::loadPersonalList() {
    LB->clear();
    Memo7->clearLines();
    const auto titles = snedar::LoadPersonalList(m_context.appFolder());
    {
        const QSignalBlocker quiet(LB);
        for (const auto& t : titles)
            LB->addItem(fromCp(t));
        LB->setCurrentRow(-1);
        LB->clearSelection();
    }
    if (!titles.empty())
        Outrecept(titles.front(), Target::Page);
}

void PersonalPage::Outrecept(const std::string& cp1251Title, Target target) {
    Memo7->clearLines();
    const auto found = snedar::Outrecept(m_context.appFolder(), cp1251Title);
    if (!found)
        return;
    const std::vector<std::string>& lines = *found;
    if (target == Target::Page)
        Memo7->setLines(lines);
    else
        m_context.showLines(snedar::ui::RecipeView::PrintBuffer, lines);
}

bool PersonalPage::selectedTitle(std::string& cp1251Title) const {
    QListWidgetItem* item = LB->currentItem();
    if (LB->count() == 0 || !item || !item->isSelected())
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
    dialog->setAttribute(Qt::WA_DeleteOnClose);
    dialog->setModal(true);
    connect(dialog, &snedar::ui::ImportDialog::imported, this, [this] { loadPersonalList(); });
    dialog->show();
}

void PersonalPage::newRecipe() {
    Edit1->clear();
    m_newRecord = true;
    m_oldTitle.clear();
    Memo8->clear();
    NorestoreMy();
    Edit1->setFocus();
}

void PersonalPage::changeSelected() {
    std::string title;
    if (!selectedTitle(title))
        return;
    m_newRecord = false;
    m_oldTitle = title;
    Edit1->setText(fromCp(title));
    Memo8->setPlainText(Memo7->toPlainText());
    NorestoreMy();
    Edit1->setFocus();
}

void PersonalPage::deleteSelected() {
    std::string title;
    if (!selectedTitle(title))
        return;
    if (!snedar::MyDelete(m_context.appFolder(), title, m_context.platform()))
        OkrestoreMy();
    loadPersonalList();
}

void PersonalPage::saveEdit() {
    if (snedar::isBlankTitle(Edit1->text().toStdString()))
        return;
    // What cannot be stored is refused before the editor closes, so nothing typed is lost.
    auto title = typedText(m_context.platform(), Edit1->text());
    if (!title)
        return;
    auto lines = typedLines(m_context.platform(), Memo8->toPlainText());
    if (!lines)
        return;
    snedar::PersonalEdit edit{*title, *lines};
    if (!snedar::checkPersonalEdit(edit, m_context.platform()))
        return;
    OkrestoreMy();
    (void)snedar::SavePersonal(m_context.appFolder(), m_newRecord, m_oldTitle, edit, m_context.platform());
    m_newRecord = false; // a failed save was told by SavePersonal; the list shows what the file holds
    loadPersonalList();
}

void PersonalPage::openEditor() {
    LB->setEnabled(false);
    Memo7->setEnabled(false);
    m_context.setPagesEnabled(false);
    placeEditor();
    Panel7->show();
    Panel7->raise();
}

void PersonalPage::closeEditor() {
    LB->setEnabled(true);
    Memo7->setEnabled(true);
    m_context.setPagesEnabled(true);
    Panel7->hide();
}
