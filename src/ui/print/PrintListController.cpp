/*
 * Keeps a list of recipe titles, shows it in a list widget, and turns it into printed pages or a
 * text file. Titles live in m_list as Windows-1251 and the widget mirrors them row for row, so a
 * row number indexes both; changes go to m_list first and then to the widget. Both outputs run
 * through OutPrint, which composes the whole list into m_composed and then hands it to the page
 * preview or to the file export. The save panel only supplies the file name and the buttons that
 * start the export.
 */
#include "ui/print/PrintListController.h"

#include <QApplication>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

#include "common/Cp1251.h"
#include "printing/PrintComposer.h"
#include "printing/PrintExport.h"
#include "ui/print/PagePrinter.h"
#include "ui/print/PrintLayout.h"
#include "ui/print/SystemPrinter.h"

namespace snedar::ui {
namespace {

// A long list takes a while to compose and lay out: the pointer says so.
class BusyCursor {
public:
    // Override cursors stack in Qt, so this push needs exactly one matching restore; m_on sees to
    // that when done() is called early and the destructor calls it again.
    BusyCursor() { QApplication::setOverrideCursor(Qt::WaitCursor); }
    ~BusyCursor() { done(); }
    void done() {
        if (m_on)
            QApplication::restoreOverrideCursor();
        m_on = false;
    }

private:
    bool m_on = true;
};

QString fromCp(const std::string& s) {
    return QString::fromStdString(toUtf8(s));
}
// List rows show titles that came from Windows-1251, so the way back is exact.
std::string toCp(const QString& s) {
    return cp1251(s.toStdString());
}

} // namespace

PrintSavePanel::PrintSavePanel(QWidget* parent) : QFrame(parent) {
    setObjectName(QStringLiteral("Panel34"));
    setFrameShape(QFrame::StyledPanel);
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 6, 8, 8);
    m_heading = new QLabel(QString::fromUtf8("   Выбранные рецепты будут помещены в текстовый файл."), this);
    m_heading->setObjectName(QStringLiteral("Label34"));
    QFont bold = m_heading->font();
    bold.setBold(true);
    m_heading->setFont(bold);
    v->addWidget(m_heading);
    auto* row = new QHBoxLayout;
    m_prompt = new QLabel(QString::fromUtf8("Введите его имя:"), this);
    m_fileName = new QLineEdit(this);
    m_fileName->setObjectName(QStringLiteral("Edit7"));
    m_prompt->setBuddy(m_fileName);
    m_browseButton = new QPushButton(QStringLiteral("..."), this);
    m_browseButton->setObjectName(QStringLiteral("SaveBrowse"));
    m_browseButton->setFixedWidth(32);
    row->addWidget(m_prompt);
    row->addWidget(m_fileName, 1);
    row->addWidget(m_browseButton);
    v->addLayout(row);
    auto* buttons = new QHBoxLayout;
    m_saveButton = new QPushButton(QString::fromUtf8("Сохранить"), this);
    m_saveButton->setObjectName(QStringLiteral("SaveButton"));
    m_cancelButton = new QPushButton(QString::fromUtf8("Отмена"), this);
    m_cancelButton->setObjectName(QStringLiteral("CancelButton"));
    buttons->addStretch(1);
    buttons->addWidget(m_saveButton);
    buttons->addWidget(m_cancelButton);
    v->addLayout(buttons);
    // An explicit hide keeps the panel closed when its parent is shown; openSavePanel() brings it
    // up.
    hide();
}

PrintListController::PrintListController(PrintListServices services, QListWidget* printList,
                                         PrintSavePanel* panel, QObject* parent)
    : QObject(parent), m_services(std::move(services)), m_view(printList), m_panel(panel) {
    m_view->setSelectionMode(QAbstractItemView::SingleSelection);
    connect(m_view, &QListWidget::itemSelectionChanged, this, &PrintListController::showChosenEntry);
    connect(m_panel->m_browseButton, &QPushButton::clicked, this, &PrintListController::chooseFile);
    connect(m_panel->m_saveButton, &QPushButton::clicked, this, [this] { OutPrint(2); });
    // Cancel only hides the panel, so a typed file name is still there at the next opening.
    connect(m_panel->m_cancelButton, &QPushButton::clicked, m_panel, &QWidget::hide);
    connect(m_panel->m_fileName, &QLineEdit::returnPressed, this, [this] { OutPrint(2); });
}

bool PrintListController::addTitle(const std::string& title) {
    // A title the list refuses gets no row either, which keeps row numbers and title indexes
    // equal.
    if (!m_list.add(title))
        return false;
    m_view->addItem(fromCp(title));
    return true;
}

void PrintListController::addChosen(const QListWidget* source) {
    const QListWidgetItem* item = source ? source->currentItem() : nullptr;
    // An item can be current without being selected, so both are checked before its text is taken.
    if (!item || !item->isSelected())
        return;
    addTitle(toCp(item->text()));
}

void PrintListController::addTreeNode(const QString& text) {
    if (text.isEmpty())
        return;
    addTitle(toCp(text));
}

void PrintListController::showChosenEntry() {
    const QListWidgetItem* item = m_view->currentItem();
    if (!item || !item->isSelected() || !m_services.showEntry)
        return;
    const int row = m_view->row(item);
    // The title is taken from m_list by row rather than from the item's text, so the stored
    // Windows-1251 bytes are passed on without a conversion back.
    if (row >= 0 && row < static_cast<int>(m_list.size()))
        m_services.showEntry(m_list.titles()[static_cast<std::size_t>(row)]);
}

void PrintListController::refill() {
    // Clearing the view can change the selection, and without the blocker that would run
    // showChosenEntry() in the middle of the rebuild.
    const QSignalBlocker quiet(m_view);
    m_view->clear();
    for (const auto& t : m_list.titles())
        m_view->addItem(fromCp(t));
}

void PrintListController::removeSelected() {
    const QListWidgetItem* item = m_view->currentItem();
    if (!item || !item->isSelected())
        return;
    // The row is read before refill(), which deletes the items and leaves the item pointer
    // dangling.
    const int row = m_view->row(item);
    m_list.remove(row);
    refill();
    // The neighbour takes the place, ready for the next press, without showing it.
    if (m_view->count() > 0) {
        const QSignalBlocker quiet(m_view);
        m_view->setCurrentRow(std::min(row, m_view->count() - 1), QItemSelectionModel::NoUpdate);
    }
}

void PrintListController::clearList() {
    m_list.clear();
    refill();
}

void PrintListController::openSavePanel() {
    if (m_list.empty()) {
        m_services.platform.message(emptyListMessage());
        return;
    }
    m_panel->show();
    m_panel->m_fileName->setFocus();
}

void PrintListController::chooseFile() {
    QFileDialog dialog(m_services.window ? m_services.window : m_panel->window(),
                       QString::fromUtf8("Сохранить как"));
    dialog.setObjectName(QStringLiteral("SaveDialog1"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setFileMode(QFileDialog::AnyFile);
    dialog.setNameFilters({QString::fromUtf8("Текстовый файл (*.txt)"), QString::fromUtf8("Все файлы (*)")});
    dialog.setDefaultSuffix(QString());
    // The save itself replaces a file without asking; so does its dialog.
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setDirectory(QString::fromStdString(appFolder()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Choosing a file only fills in the name; nothing is written until Save or Enter runs
    // OutPrint(2).
    m_panel->m_fileName->setText(dialog.selectedFiles().first());
}

void PrintListController::help() {
    if (m_services.openHelp)
        m_services.openHelp();
}

// Mode 1 returns true once the preview closes, whether or not anything was printed there; mode 2
// returns whether the export succeeded. Another mode still composes the list but gives false.
bool PrintListController::OutPrint(int mode) {
    // Emptied before the list is checked, so MemoPrint() does not return the previous text after a
    // refusal.
    m_composed.clear();
    if (m_list.empty()) {
        m_services.platform.message(emptyListMessage());
        return false;
    }
    BusyCursor busy;
    const std::string app = appFolder();
    PrintSources sources{app, m_services.volumes,
                         m_services.insertSecrets ? m_services.insertSecrets() : false, m_services.onFetched};
    m_composed = composePrint(m_list.titles(), sources);
    // Runs for either output, before pages are laid out or a file is written, with the wait cursor
    // still on.
    if (m_services.afterCompose)
        m_services.afterCompose();
    if (mode == 1) {
        // Each print gets its own device, owned by the PagePrinter and released with it when this
        // block ends.
        auto device = m_services.printer ? m_services.printer() : systemPrintDevice();
        PagePrinter printer(std::move(device), m_services.platform);
        layOutComposed(printer, m_composed);
        // The preview blocks until it is closed, so leaving the restore to the destructor would
        // keep the wait cursor over it.
        busy.done();
        printer.ShowPreview(m_services.window);
        return true;
    }
    busy.done();
    if (mode != 2)
        return false;
    const auto saved =
        exportComposed(app, m_panel->m_fileName->text().toStdString(), m_composed, m_services.platform);
    if (saved.ok) {
        // The message names the full path, so a relative one is resolved against the working
        // directory first.
        const QString path = QFileInfo(QString::fromStdString(saved.path)).absoluteFilePath();
        // The count goes in first and the path last, so a file name containing "%1" is shown as it
        // is: 3 titles fill %1, then the path replaces %2.
        m_services.platform.message(toCp(QString::fromUtf8("Записано рецептов: %1.\nФайл: %2")
                                             .arg(static_cast<int>(m_list.size()))
                                             .arg(path)),
                                    toCp(QString::fromUtf8("В файл")));
    }
    return saved.ok;
}

} // namespace snedar::ui
