#include "ui/import/ImportDialog.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

#include "app/Proxy.h"
#include "common/Cp1251.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "update/CurlHttpClient.h"
#include "update/SleepLoop.h"

namespace snedar::ui {

using namespace snedar::import;

// What the worker hands over; the dialog takes it under the mutex.
struct ImportDialog::Shared : ImportSink {
    std::mutex mutex;
    std::vector<ReadyRecipe> recipes;
    std::vector<std::string> notes; // UTF-8 lines for the report
    ImportTally tally;
    std::size_t source = 0, sources = 0;
    double sourceDone = 0;
    std::atomic<bool> cancel{false};
    std::atomic<bool> writing{false};
    std::atomic<bool> done{false};
    // Once done: the lines of the report (the first of them) and the count of the rest.
    std::vector<std::string> report;
    std::size_t reportMore = 0;

    // The report and the tally of the finished import, made here so that
    // thousands of lines cost the window nothing.
    void conclude(const CommitOutcome* outcome) {
        constexpr std::size_t kShownLines = 300;
        auto add = [this](std::string line) {
            if (report.size() < kShownLines)
                report.push_back(std::move(line));
            else
                ++reportMore;
        };
        for (auto& n : notes)
            add(std::move(n));
        if (!outcome) {
            tally.cancelled = true; // a cancelled import stores nothing: the user stopped it
        } else {
            for (std::size_t i : outcome->duplicates) {
                add(noteLine(recipes[i].origin, "«" + toUtf8(recipes[i].title) + "» уже есть"));
                ++tally.duplicates;
            }
            tally.writeFailed =
                outcome->status == CommitStatus::ReadFailed || outcome->status == CommitStatus::WriteFailed;
            for (std::size_t i : outcome->stored) {
                if (std::string line = replacementLine(recipes[i]); !line.empty())
                    add(std::move(line));
            }
            tally.imported = static_cast<int>(outcome->stored.size());
        }
        std::lock_guard lock(mutex);
        recipes.clear();
        recipes.shrink_to_fit();
    }
    update::HttpClient* http = nullptr; // while a fetch may run

    void recipe(ReadyRecipe&& r) override {
        std::lock_guard lock(mutex);
        recipes.push_back(std::move(r));
    }
    void skipped(const std::string& subject, const std::string& why, bool wholeSource) override {
        std::lock_guard lock(mutex);
        notes.push_back(noteLine(subject, why));
        ++(wholeSource ? tally.badSources : tally.badRecords);
    }
    void progress(std::uint64_t d, std::uint64_t total) override {
        std::lock_guard lock(mutex);
        sourceDone = total > 0 ? static_cast<double>(d) / static_cast<double>(total) : 0;
    }
    bool cancelled() const override { return cancel; }
};

ImportDialog::ImportDialog(PageContext& context, QWidget* parent) : QDialog(parent), m_context(context) {
    setObjectName("ImportDialog");
    setWindowTitle(u("Импорт рецептов"));
    auto* v = new QVBoxLayout(this);
    v->addWidget(new QLabel(u("Файлы: страницы рецептов (.html), JSON, MealMaster или текст"), this));
    auto* filesRow = new QHBoxLayout;
    m_files = new QListWidget(this);
    m_files->setObjectName("ImportFiles");
    m_files->setMinimumHeight(90);
    auto* fileButtons = new QVBoxLayout;
    m_addFiles = new QPushButton(u("Добавить…"), this);
    m_addFiles->setObjectName("ImportAddFiles");
    m_removeFile = new QPushButton(u("Убрать"), this);
    m_removeFile->setObjectName("ImportRemoveFile");
    fileButtons->addWidget(m_addFiles);
    fileButtons->addWidget(m_removeFile);
    fileButtons->addStretch(1);
    filesRow->addWidget(m_files, 1);
    filesRow->addLayout(fileButtons);
    v->addLayout(filesRow);
    v->addWidget(new QLabel(u("или адрес страницы в интернете:"), this));
    m_address = new QLineEdit(this);
    m_address->setObjectName("ImportAddress");
    m_address->setPlaceholderText(u("https://…"));
    v->addWidget(m_address);
    m_rename = new QCheckBox(u("Рецепт с названием, которое уже есть, добавить как «Название (2)»"), this);
    m_rename->setObjectName("ImportRename");
    v->addWidget(m_rename);

    auto* progressRow = new QHBoxLayout;
    m_progress = new QProgressBar(this);
    m_progress->setObjectName("ImportProgress");
    m_progress->setRange(0, 1000);
    m_progress->setTextVisible(false);
    m_cancel = new QPushButton(u("Отменить"), this);
    m_cancel->setObjectName("ImportCancel");
    progressRow->addWidget(m_progress, 1);
    progressRow->addWidget(m_cancel);
    v->addLayout(progressRow);
    m_status = new QLabel(this);
    m_status->setObjectName("ImportStatus");
    v->addWidget(m_status);
    m_report = new QPlainTextEdit(this);
    m_report->setObjectName("ImportReport");
    m_report->setReadOnly(true);
    m_report->setMinimumHeight(110);
    v->addWidget(m_report, 1);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch(1);
    m_start = new QPushButton(u("Импортировать"), this);
    m_start->setObjectName("ImportStart");
    m_start->setDefault(true);
    m_close = new QPushButton(u("Закрыть"), this);
    m_close->setObjectName("ImportClose");
    buttons->addWidget(m_start);
    buttons->addWidget(m_close);
    v->addLayout(buttons);

    m_timer = new QTimer(this);
    m_timer->setInterval(15);
    connect(m_timer, &QTimer::timeout, this, &ImportDialog::poll);
    connect(m_addFiles, &QPushButton::clicked, this, &ImportDialog::chooseFiles);
    connect(m_removeFile, &QPushButton::clicked, this, [this] { delete m_files->currentItem(); });
    connect(m_start, &QPushButton::clicked, this, &ImportDialog::startImport);
    connect(m_cancel, &QPushButton::clicked, this, &ImportDialog::cancelImport);
    connect(m_close, &QPushButton::clicked, this, &ImportDialog::reject);
    setRunning(false);
    m_progress->hide();
    m_cancel->hide();
    m_report->hide();
    resize(560, 420);
}

ImportDialog::~ImportDialog() {
    cancelImport();
    if (m_worker.joinable())
        m_worker.join();
}

void ImportDialog::addFiles(const QStringList& paths) {
    for (const auto& p : paths) {
        auto* item = new QListWidgetItem(QFileInfo(p).fileName(), m_files);
        item->setData(Qt::UserRole, p);
        item->setToolTip(p);
    }
}

void ImportDialog::chooseFiles() {
    const QStringList paths = QFileDialog::getOpenFileNames(
        this, u("Файлы с рецептами"), QString(),
        u("Рецепты (*.html *.htm *.json *.mmf *.mm *.mxp *.txt);;Все файлы (*)"));
    addFiles(paths);
}

void ImportDialog::setRunning(bool running) {
    for (QWidget* w :
         std::initializer_list<QWidget*>{m_files, m_addFiles, m_removeFile, m_address, m_rename, m_start})
        w->setEnabled(!running);
    m_cancel->setEnabled(running);
}

void ImportDialog::startImport() {
    if (running())
        return;
    std::vector<std::string> sources;
    for (int i = 0; i < m_files->count(); ++i)
        sources.push_back(m_files->item(i)->data(Qt::UserRole).toString().toStdString());
    const QString address = m_address->text().trimmed();
    if (!address.isEmpty())
        sources.push_back(address.toStdString());
    if (sources.empty()) {
        m_context.platform().message(cp1251("Выберите файлы или введите адрес страницы."));
        return;
    }
    FetchOptions fetch;
    const app::ProxySettings& proxy = m_context.proxy();
    if (proxy.use) {
        bool ok = false;
        const int port = fromCp(proxy.port).toInt(&ok);
        if (!ok) {
            m_context.platform().message("'" + proxy.port + cp1251("' не является целым числом"));
            return;
        }
        fetch.proxy = {proxy.host, port};
    }
    m_shared = std::make_shared<Shared>();
    m_shared->sources = sources.size();
    m_tally = {};
    m_report->clear();
    m_report->hide();
    m_progress->setValue(0);
    m_progress->show();
    m_cancel->show();
    m_status->setText(u("Чтение…"));
    setRunning(true);
    CommitOptions options;
    options.rename = m_rename->isChecked();
    // The write happens here too: a large import's takes longer than a frame.
    // The dialog is modal and the file's lock orders it with every other writer.
    m_worker =
        std::thread([shared = m_shared, sources, fetch, options, app = m_context.appFolder()]() mutable {
            update::SleepLoop loop;
            std::unique_ptr<update::CurlHttpClient> http;
            for (std::size_t i = 0; i < sources.size() && !shared->cancel; ++i) {
                {
                    std::lock_guard lock(shared->mutex);
                    shared->source = i;
                    shared->sourceDone = 0;
                }
                if (isAddress(sources[i]) && !http) {
                    http = std::make_unique<update::CurlHttpClient>(loop);
                    fetch.http = http.get();
                    std::lock_guard lock(shared->mutex);
                    shared->http = http.get();
                }
                readSource(sources[i], *shared, fetch);
            }
            {
                std::lock_guard lock(shared->mutex);
                shared->http = nullptr;
            }
            if (!shared->cancel) {
                shared->writing = true;
                const CommitOutcome outcome =
                    commitImport(app, shared->recipes, collectionTitles(app), options);
                shared->conclude(&outcome);
            } else {
                shared->conclude(nullptr);
            }
            shared->done = true;
        });
    m_timer->start();
}

void ImportDialog::cancelImport() {
    if (!m_shared || !running())
        return;
    m_shared->cancel = true;
    std::lock_guard lock(m_shared->mutex);
    if (m_shared->http)
        m_shared->http->abort();
}

void ImportDialog::poll() {
    std::size_t read = 0;
    {
        std::lock_guard lock(m_shared->mutex);
        const double whole = (static_cast<double>(m_shared->source) + m_shared->sourceDone) /
                             static_cast<double>(std::max<std::size_t>(m_shared->sources, 1));
        m_progress->setValue(static_cast<int>(whole * 1000));
        read = m_shared->recipes.size();
    }
    m_status->setText(m_shared->cancel    ? u("Отмена…")
                      : m_shared->writing ? u("Запись рецептов: ") + QString::number(read)
                                          : u("Прочитано рецептов: ") + QString::number(read));
    m_cancel->setEnabled(!m_shared->writing);
    if (m_shared->done)
        finish();
}

void ImportDialog::finish() {
    m_timer->stop();
    m_worker.join();
    Shared& s = *m_shared;
    m_tally = s.tally;
    if (m_tally.writeFailed)
        m_context.platform().message(cp1251("Ошибка записи в файл базы данных ") +
                                     cp1251(m_context.appFolder() + "/userbase.db"));
    QStringList report;
    for (const auto& line : s.report)
        report << QString::fromStdString(line);
    if (s.reportMore > 0)
        report << u("… и ещё строк: ") + QString::number(s.reportMore);
    m_progress->setValue(1000);
    m_progress->hide();
    m_cancel->hide();
    m_status->setText(QString::fromStdString(summaryText(m_tally)));
    m_report->setPlainText(report.join('\n'));
    m_report->setVisible(!report.isEmpty());
    setRunning(false);
    m_shared.reset();
    if (m_tally.imported > 0)
        emit imported(m_tally.imported);
}

void ImportDialog::closeEvent(QCloseEvent* event) {
    if (running()) {
        cancelImport();
        event->ignore();
        return;
    }
    QDialog::closeEvent(event);
}

void ImportDialog::reject() {
    // Closing while it runs stops the import first; the summary then shows.
    if (running()) {
        cancelImport();
        return;
    }
    QDialog::reject();
}

} // namespace snedar::ui
