/*
 * Lists what to buy as lines that can be ticked off, and prints, saves or copies those left
 * unticked. The constructor fills the list widget once; after that its items are the only store,
 * with the text and kind in two data roles and the user's choice in the check state. linesToBuy
 * reads them back for all three outputs, so they agree on what is left out. A new kind of line has
 * to be handled both there and where the constructor adds lines.
 */
#include "ui/ShoppingListWindow.h"

#include <QApplication>
#include <QClipboard>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/AtomicWrite.h"
#include "common/Cp1251.h"
#include "ui/QtPlatform.h"
#include "ui/print/PagePrinter.h"
#include "ui/print/PrintLayout.h"
#include "ui/print/SystemPrinter.h"

namespace snedar::ui {
namespace {

// Stored as a number in each item's data. Item and Unread lines can be ticked, Heading and Title
// lines only group them. Item is 0, so an entry without a stored kind would be read as a product.
enum LineKind { Item, Heading, Title, Unread };
// Holds the Windows-1251 bytes as they came, so the outputs need not convert the displayed text
// back.
constexpr int kTextRole = Qt::UserRole;
constexpr int kKindRole = Qt::UserRole + 1;

QString utf(const char* text) {
    return QString::fromUtf8(text);
}

} // namespace

ShoppingListWindow::ShoppingListWindow(const ShoppingList& list, Services services, QWidget* parent)
    : QDialog(parent), m_services(std::move(services)) {
    setObjectName("ShoppingListWindow");
    setWindowTitle(utf("Список покупок"));
    // The window deletes itself when closed, so it must be created with new and its pointer not
    // used after that.
    setAttribute(Qt::WA_DeleteOnClose);
    resize(440, 520);
    auto* v = new QVBoxLayout(this);
    m_hint = new QLabel(utf("Отметьте то, что уже есть дома: отмеченное не печатается, не сохраняется и не "
                            "копируется."),
                        this);
    m_hint->setObjectName("ShoppingHint");
    m_hint->setWordWrap(true);
    v->addWidget(m_hint);

    m_lines = new QListWidget(this);
    m_lines->setObjectName("ShoppingLines");
    QFont bold = m_lines->font();
    bold.setBold(true);
    auto add = [&](const std::string& text, LineKind kind) {
        // Giving the list as parent appends the item to it, so the order of the add calls is the
        // order on screen and in the outputs.
        auto* item = new QListWidgetItem(fromCp(text), m_lines);
        item->setData(kTextRole, QByteArray::fromStdString(text));
        item->setData(kKindRole, kind);
        if (kind == Item || kind == Unread) {
            item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsUserCheckable);
            item->setCheckState(Qt::Unchecked);
        } else {
            // Without the checkable flag, the count and the change handler below pass this line
            // over.
            item->setFlags(Qt::ItemIsEnabled);
            item->setFont(bold);
        }
    };
    for (const ShoppingItem& item : list.items)
        add(item.text(), Item);
    if (!list.unread.empty()) {
        add(unreadHeading(), Heading);
        for (const UnreadLines& u : list.unread) {
            // The titles come after the common heading and before their own lines; linesToBuy
            // relies on this order.
            add(u.title + ":", Title);
            for (const std::string& l : u.lines)
                add(l, Unread);
        }
    }
    if (list.items.empty() && list.unread.empty()) {
        auto* none = new QListWidgetItem(utf("В рецептах списка не нашлось продуктов."), m_lines);
        none->setFlags(Qt::ItemIsEnabled);
        // Marked as a heading so that this notice never reaches an output: linesToBuy writes a
        // heading only once an unticked line follows it.
        none->setData(kKindRole, Heading);
    }
    v->addWidget(m_lines, 1);
    m_count = new QLabel(this);
    m_count->setObjectName("ShoppingCount");
    v->addWidget(m_count);
    // Called by hand for the first count, since the change handler is connected only further down.
    updateCount();

    auto* row = new QHBoxLayout;
    m_printButton = new QPushButton(utf("Печать"), this);
    m_printButton->setObjectName("ShoppingPrint");
    m_saveButton = new QPushButton(utf("Сохранить..."), this);
    m_saveButton->setObjectName("ShoppingSave");
    m_copyButton = new QPushButton(utf("Копировать"), this);
    m_copyButton->setObjectName("ShoppingCopy");
    m_closeButton = new QPushButton(utf("Закрыть"), this);
    m_closeButton->setObjectName("ShoppingClose");
    for (QPushButton* b : {m_printButton, m_saveButton, m_copyButton}) {
        b->setCursor(Qt::PointingHandCursor);
        row->addWidget(b);
    }
    row->addStretch(1);
    row->addWidget(m_closeButton);
    v->addLayout(row);

    connect(m_printButton, &QPushButton::clicked, this, &ShoppingListWindow::printList);
    connect(m_saveButton, &QPushButton::clicked, this, [this] { (void)saveList(); });
    connect(m_copyButton, &QPushButton::clicked, this, &ShoppingListWindow::copyList);
    connect(m_closeButton, &QPushButton::clicked, this, &QDialog::close);
    // What is at home is struck through and greyed, and the count says what is left to buy.
    connect(m_lines, &QListWidget::itemChanged, this, [this](QListWidgetItem* item) {
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            return;
        const bool atHome = item->checkState() == Qt::Checked;
        QFont f = item->font();
        f.setStrikeOut(atHome);
        // Setting font and colour changes the item again and would call this handler anew; the
        // list's signals stay blocked until it returns. The view still repaints, as the model's
        // own signals are not blocked.
        const QSignalBlocker quiet(m_lines);
        item->setFont(f);
        item->setForeground(atHome ? palette().color(QPalette::Disabled, QPalette::Text)
                                   : palette().color(QPalette::Text));
        updateCount();
    });
    // A click anywhere on a line ticks it, not only on its box.
    connect(m_lines, &QListWidget::itemClicked, this, [](QListWidgetItem* item) {
        if (item->flags() & Qt::ItemIsUserCheckable)
            item->setCheckState(item->checkState() == Qt::Checked ? Qt::Unchecked : Qt::Checked);
    });
}

// Counts the lines that can be ticked, unread ones included. Five of them with two ticked give
// left 3 and all 5.
void ShoppingListWindow::updateCount() {
    int all = 0;
    int left = 0;
    for (int i = 0; i < m_lines->count(); ++i) {
        const QListWidgetItem* item = m_lines->item(i);
        if (!(item->flags() & Qt::ItemIsUserCheckable))
            continue;
        ++all;
        left += item->checkState() != Qt::Checked;
    }
    m_count->setText(utf("Купить: %1 из %2").arg(left).arg(all));
}

// Collects the unticked lines in list order and holds headings and titles back until a line under
// them is written, so no group appears empty. With heading H, title A fully ticked and title B
// with x unticked, pending goes from "", H to "", H, A, then to "", H, B, and the output is "", H,
// B, "  x".
std::vector<std::string> ShoppingListWindow::linesToBuy() const {
    std::vector<std::string> out;
    std::vector<std::string> pending; // a heading or a title, written once a line under it is
    for (int i = 0; i < m_lines->count(); ++i) {
        const QListWidgetItem* item = m_lines->item(i);
        const int kind = item->data(kKindRole).toInt();
        const std::string text = item->data(kTextRole).toByteArray().toStdString();
        if (kind == Heading) {
            // The empty string becomes the blank line that sets the heading off from the products
            // above.
            pending = {std::string(), text};
        } else if (kind == Title) {
            // More than one entry means the heading has not been written yet: it stays with its
            // blank line, and a title after it is dropped. Otherwise at most an unused title is
            // waiting, and the new one replaces it.
            if (pending.size() > 1)
                pending.resize(2);
            else
                pending.clear();
            pending.push_back(text);
        } else if (item->checkState() != Qt::Checked) {
            for (auto& p : pending)
                out.push_back(std::move(p));
            // Once written, the heading and title must not be repeated before the next line of the
            // same group.
            pending.clear();
            out.push_back(kind == Unread ? "  " + text : text);
        }
    }
    return out;
}

void ShoppingListWindow::printList() {
    std::vector<std::string> text{cp1251("Список покупок"), std::string()};
    for (const auto& l : linesToBuy())
        text.push_back("  " + l);
    // The printer service may be unset or give no device; in both cases nothing is printed and no
    // message is shown here.
    auto device = m_services.printer ? m_services.printer() : nullptr;
    if (!device)
        return;
    // Takes over the device, so device is empty from here on.
    PagePrinter printer(std::move(device), m_services.platform);
    printer.setDocumentTitle(utf("Список покупок"));
    layOutComposed(printer, text);
    printer.ShowPreview(this);
}

bool ShoppingListWindow::saveList() {
    QString path;
    // A supplied askFileName takes the place of the system's file dialog.
    if (m_services.askFileName)
        path = m_services.askFileName(this);
    else
        path = QFileDialog::getSaveFileName(this, utf("Сохранить список покупок"), utf("Список покупок.txt"),
                                            utf("Текстовые файлы (*.txt);;Все файлы (*)"));
    // An empty path means that the user cancelled. The caller gets false as for a failed write,
    // but no message appears.
    if (path.isEmpty())
        return false;
    // Windows-1251 with CR LF, as the program's other text files.
    const WriteResult written = atomicWriteLines(path.toStdString(), linesToBuy());
    if (!written.ok)
        m_services.platform.message(cp1251("Не удалось сохранить список покупок в файл ") +
                                    cp1251(path.toStdString()));
    return written.ok;
}

void ShoppingListWindow::copyList() {
    QStringList text;
    for (const auto& l : linesToBuy())
        text << fromCp(l);
    // The break at the end closes the last line, so text pasted behind it starts on a new one.
    QApplication::clipboard()->setText(text.join(QChar('\n')) + QChar('\n'));
}

} // namespace snedar::ui
