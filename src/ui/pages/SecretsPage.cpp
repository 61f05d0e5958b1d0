/*
 * Lists the titles of the secrets and shows the text of the one picked, with a second list that
 * appears while a filter is typed. reloadTitles fills m_titles and the first list, and
 * filterTitles narrows m_titles into m_filtered and the second. showSecret goes from a row number
 * back to the title through the vector behind the clicked list, so each vector must keep the same
 * order and length as its list.
 */
#include "ui/pages/SecretsPage.h"

#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QSplitter>
#include <QVBoxLayout>

#include "reference/Secrets.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "ui/UserActions.h"
#include "ui/pages/PageKit.h"

using namespace snedar::ui;

SecretsPage::SecretsPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("SecretsPage");
    auto* h = new QHBoxLayout(this);
    h->setContentsMargins(0, 0, 0, 0);
    m_columns = makeSplitter(Qt::Horizontal, this, "SecretsSplitter");
    h->addWidget(m_columns);

    m_column = new QWidget(m_columns);
    auto* v = new QVBoxLayout(m_column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    m_allTitles = new QListWidget(m_column);
    m_allTitles->setObjectName("listbox13");
    m_allTitles->setUniformItemSizes(true);
    v->addWidget(m_allTitles, 1);
    m_filter = new QLineEdit(m_column);
    m_filter->setObjectName("Edit8");
    m_filter->setPlaceholderText(QString::fromUtf8("Фильтр"));
    v->addWidget(m_filter, 0, Qt::AlignLeft);

    m_titleList = new QListWidget(m_columns);
    m_titleList->setObjectName("ListBox17");
    m_titleList->setUniformItemSizes(true);

    m_text = new QPlainTextEdit(m_columns);
    m_text->setObjectName("Memo11");
    m_text->setReadOnly(true);
    m_text->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    m_text->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = m_text->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    m_text->setPalette(p);

    m_columns->addWidget(m_column);
    m_columns->addWidget(m_titleList);
    m_columns->addWidget(m_text);
    // The lists widen with the window too.
    m_columns->setStretchFactor(0, 1);
    m_columns->setStretchFactor(1, 1);
    m_columns->setStretchFactor(2, 3);
    m_columns->setSizes({200, 121, 330});
    m_titleList->hide();
    // The column also changes width when the window does, without a handle being moved, so its
    // resize events are watched to refit the filter field.
    m_column->installEventFilter(this);

    // Handle 1 is the one at the right edge of the title column, the pane that holds the filter.
    connect(m_columns, &QSplitter::splitterMoved, this, [this](int, int index) {
        if (index == 1)
            Splitter1Moved();
    });
    connect(m_allTitles, &QListWidget::itemClicked, this, &SecretsPage::showSecret);
    connect(m_titleList, &QListWidget::itemClicked, this, &SecretsPage::showSecret);
    // Arrow keys move the selection too; follow it as a click would. Focus alone makes a
    // row current without selecting it, and shows nothing.
    for (QListWidget* list : {m_allTitles, m_titleList}) {
        // The focus test limits this to the list the user is working in. A mouse click may arrive
        // both here and through itemClicked; showSecret then fills in the same text again.
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            QListWidgetItem* current = list->currentItem();
            if (current && current->isSelected() && list->hasFocus())
                showSecret(current);
        });
    }
    connect(m_filter, &QLineEdit::textChanged, this, &SecretsPage::Edit8Change);
}

// The list and its vector are emptied together before anything can return, so leaving the page or
// failing to load leaves both empty and in step.
void SecretsPage::reloadTitles(bool shown) {
    m_allTitles->clear();
    m_titles.clear();
    if (!shown)
        return;
    auto titles = snedar::LoadSecretTitles(m_context.appFolder(), m_context.platform());
    if (!titles)
        return;
    m_titles = std::move(*titles);
    QStringList items;
    for (const auto& t : m_titles)
        items << fromCp(t);
    m_allTitles->addItems(items);
}

void SecretsPage::showSecret(QListWidgetItem* item) {
    if (!item)
        return;
    QListWidget* list = item->listWidget();
    const int row = list->row(item);
    // The title is taken from the vector and not from the item, because the item holds converted
    // text while SecretText is given the Windows-1251 title.
    const std::vector<std::string>& titles = list == m_allTitles ? m_titles : m_filtered;
    if (row < 0 || static_cast<std::size_t>(row) >= titles.size())
        return;
    const std::string title = titles[static_cast<std::size_t>(row)];
    // Cleared before the lookup, so that a failed one leaves an empty area and not the previous
    // secret's text under a new selection.
    m_text->clear();
    auto lines = snedar::SecretText(m_context.appFolder(), title, m_context.platform());
    if (!lines)
        return;
    QStringList text;
    for (const auto& l : *lines)
        text << fromCp(l);
    m_text->setPlainText(text.join('\n'));
}

// Each change filters the full m_titles anew, not the last result, so deleting a character brings
// titles back.
void SecretsPage::filterTitles() {
    m_titleList->clear();
    m_filtered.clear();
    // The filtered titles stand between the list and the text only while a filter is typed.
    m_titleList->setVisible(!m_filter->text().isEmpty());
    // When typedText gives nothing, m_filtered and its list stay empty, as cleared above.
    auto filter = typedText(m_context.platform(), m_filter->text());
    if (!filter)
        return;
    m_filtered = snedar::filterSecretTitles(m_titles, *filter);
    QStringList items;
    for (const auto& t : m_filtered)
        items << fromCp(t);
    m_titleList->addItems(items);
}

// The resize is only observed: the base class's answer is returned, so the column still handles
// the event itself.
bool SecretsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_column && event->type() == QEvent::Resize)
        Splitter1Moved();
    return QWidget::eventFilter(watched, event);
}

// Leaves 20 pixels of the column free, but never goes below a width of 20: a column of 200 gives
// 180, one of 30 gives 20.
void SecretsPage::fitFilter() {
    m_filter->setFixedWidth(std::max(20, m_column->width() - 20));
}
