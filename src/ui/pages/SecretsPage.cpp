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
    auto* h = pageRow(this, "SecretsPage", {}, -1);
    SecretsSplitter = makeSplitter(Qt::Horizontal, this, "SecretsSplitter");
    h->addWidget(SecretsSplitter);

    m_column = new QWidget(SecretsSplitter);
    auto* v = new QVBoxLayout(m_column);
    v->setContentsMargins(0, 0, 0, 0);
    v->setSpacing(2);
    listbox13 = new QListWidget(m_column);
    listbox13->setObjectName("listbox13");
    listbox13->setUniformItemSizes(true);
    v->addWidget(listbox13, 1);
    Edit8 = new QLineEdit(m_column);
    Edit8->setObjectName("Edit8");
    Edit8->setPlaceholderText(QString::fromUtf8("Фильтр"));
    v->addWidget(Edit8, 0, Qt::AlignLeft);

    ListBox17 = new QListWidget(SecretsSplitter);
    ListBox17->setObjectName("ListBox17");
    ListBox17->setUniformItemSizes(true);

    Memo11 = new QPlainTextEdit(SecretsSplitter);
    Memo11->setObjectName("Memo11");
    Memo11->setReadOnly(true);
    Memo11->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    Memo11->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    QPalette p = Memo11->palette();
    p.setColor(QPalette::Base, p.color(QPalette::ToolTipBase));
    p.setColor(QPalette::Text, p.color(QPalette::ToolTipText));
    Memo11->setPalette(p);

    SecretsSplitter->addWidget(m_column);
    SecretsSplitter->addWidget(ListBox17);
    SecretsSplitter->addWidget(Memo11);
    // The lists widen with the window too.
    shareSplitter(SecretsSplitter, {200, 121, 330}, {1, 1, 3});
    ListBox17->hide();
    m_column->installEventFilter(this);

    connect(SecretsSplitter, &QSplitter::splitterMoved, this, [this](int, int index) {
        if (index == 1)
            Splitter1Moved();
    });
    connect(listbox13, &QListWidget::itemClicked, this, &SecretsPage::showSecret);
    connect(ListBox17, &QListWidget::itemClicked, this, &SecretsPage::showSecret);
    // Arrow keys move the selection too; follow it as a click would. Focus alone makes a
    // row current without selecting it, and shows nothing.
    for (QListWidget* list : {listbox13, ListBox17}) {
        connect(list, &QListWidget::itemSelectionChanged, this, [this, list] {
            QListWidgetItem* current = list->currentItem();
            if (current && current->isSelected() && list->hasFocus())
                showSecret(current);
        });
    }
    connect(Edit8, &QLineEdit::textChanged, this, &SecretsPage::Edit8Change);
}

void SecretsPage::reloadTitles(bool shown) {
    listbox13->clear();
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
    listbox13->addItems(items);
}

void SecretsPage::showSecret(QListWidgetItem* item) {
    if (!item)
        return;
    QListWidget* list = item->listWidget();
    const int row = list->row(item);
    const std::vector<std::string>& titles = list == listbox13 ? m_titles : m_filtered;
    if (row < 0 || static_cast<std::size_t>(row) >= titles.size())
        return;
    const std::string title = titles[static_cast<std::size_t>(row)];
    Memo11->clear();
    auto lines = snedar::SecretText(m_context.appFolder(), title, m_context.platform());
    if (!lines)
        return;
    Memo11->setPlainText(fromCpLines(*lines));
}

void SecretsPage::Edit8Change() {
    ListBox17->clear();
    m_filtered.clear();
    // The filtered titles stand between the list and the text only while a filter is typed.
    ListBox17->setVisible(!Edit8->text().isEmpty());
    auto filter = typedText(m_context.platform(), Edit8->text());
    if (!filter)
        return;
    m_filtered = snedar::filterSecretTitles(m_titles, *filter);
    QStringList items;
    for (const auto& t : m_filtered)
        items << fromCp(t);
    ListBox17->addItems(items);
}

bool SecretsPage::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_column && event->type() == QEvent::Resize)
        Splitter1Moved();
    return QWidget::eventFilter(watched, event);
}

void SecretsPage::Splitter1Moved() {
    Edit8->setFixedWidth(std::max(20, m_column->width() - 20));
}
