/*
 * Builds the settings page from titled group boxes and ties its widgets to the run's settings. The
 * constructor calls the group builders, which create the widgets and store them in the members,
 * and then connects them in keepSettingsInStep, which needs those members to exist. From then on a
 * change made by the user goes from the widget into the settings object and out to the settings
 * file. showSettings carries values the other way, into the widgets. Server lists are edited in
 * dialogs, and their counts are read again when a dialog closes or the page is shown.
 */
#include "ui/pages/SettingsPage.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Settings.h"
#include "common/Cp1251.h"
#include "ui/PageContext.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"
#include "ui/pages/ServerListDialog.h"

using snedar::ui::u;

namespace {

// Plain text format keeps QLabel from guessing at rich text, so a string with angle brackets shows
// as it is.
QLabel* note(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

// Child widgets inherit the font of the box, so the bold set here would reach them too if
// plainFont did not undo it.
QGroupBox* group(QWidget* parent, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}

// Group titles are bold; what they hold is not.
void plainFont(QWidget* w) {
    // Setting the weight on the widget itself ends its inheritance from the bold box; size and
    // family stay as they were.
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

} // namespace

SettingsPage::SettingsPage(snedar::ui::PageContext& context, QWidget* parent)
    : QWidget(parent), m_context(context) {
    setObjectName("SettingsPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(3);
    auto tidy = [](QGroupBox* g) {
        // The builder must have given the box its layout by now, since layout() is used without a
        // check.
        g->layout()->setContentsMargins(8, 2, 8, 4);
        g->layout()->setSpacing(2);
        // Direct children are enough: a nested row layout does not become a parent, so the widgets
        // placed in it still belong to the box.
        for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            plainFont(w);
        return g;
    };
    // A braced list is evaluated left to right, so the boxes are created in the order in which
    // they appear, and the default tab order follows it.
    for (QGroupBox* g : {treeGroup(), secretGroup(), picturesGroup(), moreGroup()})
        v->addWidget(tidy(g));
    // The servers stand beside the two short groups: the page has no height to spare.
    auto* row = new QHBoxLayout;
    auto* left = new QVBoxLayout;
    left->setSpacing(3);
    left->addWidget(tidy(countGroup()));
    left->addWidget(tidy(folderGroup()));
    // The stretch of 1 gives the spare width to the left column; the servers box keeps the width
    // it asks for.
    row->addLayout(left, 1);
    row->addWidget(tidy(serversGroup()));
    v->addLayout(row);
    v->addStretch(1);
    // Comes last because it connects widgets that the builders above have just created. Initial
    // values set in the builders therefore reach no handler and write no file.
    keepSettingsInStep();
}

QGroupBox* SettingsPage::treeGroup() {
    auto* g = group(this, u("Отображение рецептов"));
    auto* l = new QVBoxLayout(g);
    auto* n = note(g, u("Регулирует отображение рецептов в дереве. Если флажок не\n"
                        "активен, то при нажатии на рецепт он будет найден сразу.\n"
                        "Если флажок активен, то для нахождения рецепта необходимо\n"
                        "произвести на нём двойной клик."));
    m_doubleClickOpens = new QCheckBox(u("Двойной клик"), g);
    m_doubleClickOpens->setObjectName("CheckBox2");
    l->addWidget(n);
    l->addWidget(m_doubleClickOpens);
    return g;
}

QGroupBox* SettingsPage::secretGroup() {
    auto* g = group(this, u("Показывать \"Секреты кулинара\" при запуске программы"));
    auto* l = new QHBoxLayout(g);
    m_secretAtStart = new QCheckBox(u("Показывать"), g);
    m_secretAtStart->setObjectName("CheckBox1");
    m_helpButton = snedar::ui::makeSpeedButton(g, "SpeedButton55", u("?"), u("Помощь по разделу"));
    l->addWidget(m_secretAtStart);
    l->addStretch(1);
    l->addWidget(m_helpButton);
    return g;
}

QGroupBox* SettingsPage::picturesGroup() {
    auto* g = group(this, u("Путь к графическим файлам"));
    auto* l = new QVBoxLayout(g);
    auto* row = new QHBoxLayout;
    cdpath = new QLineEdit(g);
    cdpath->setObjectName("cdpath");
    // The user cannot type here, so a folder of the user's choice comes through
    // choosePicturesFolder, which checks that it can be stored.
    cdpath->setReadOnly(true);
    m_picturesFolderButton = new QToolButton(g);
    m_picturesFolderButton->setObjectName("SpeedButton30");
    m_picturesFolderButton->setText(u("..."));
    m_picturesFolderButton->setCursor(Qt::PointingHandCursor);
    row->addWidget(cdpath, 1);
    row->addWidget(m_picturesFolderButton);
    l->addLayout(row);
    l->addWidget(note(g, u("Этот режим используется только при установке с CD-ROM.\n"
                           "Просто укажите путь к папке IMAGES на Вашем CD-диске.")));
    auto* n = note(g, u("Посмотреть рецепты с изображениями можно, выбрав соответствующий "
                        "режим на закладке «Поиск»."));
    // This text has no line breaks of its own, unlike the note above it, so the label has to wrap
    // it to the width of the box.
    n->setWordWrap(true);
    l->addWidget(n);
    return g;
}

QGroupBox* SettingsPage::moreGroup() {
    auto* g = group(this, u("Дополнительные возможности"));
    auto* l = new QVBoxLayout(g);
    m_leaveTraces = new QCheckBox(u("Оставлять следы"), g);
    m_leaveTraces->setObjectName("CheckBox3");
    m_insertSecrets = new QCheckBox(u("Вставлять \"Секреты кулинара\" в рецепты"), g);
    m_insertSecrets->setObjectName("CheckBox4");
    // Set before any handler is connected, so this default stays in the widget until showSettings
    // puts the real value there.
    m_insertSecrets->setChecked(true);
    l->addWidget(m_leaveTraces);
    l->addWidget(m_insertSecrets);
    return g;
}

QGroupBox* SettingsPage::countGroup() {
    auto* g = group(this, u("Количество доступных рецептов"));
    auto* l = new QVBoxLayout(g);
    // Both lines stay empty until setCountLines fills them.
    CountLine1 = note(g, {});
    CountLine1->setObjectName("CountLine1");
    CountLine2 = note(g, {});
    CountLine2->setObjectName("CountLine2");
    l->addWidget(CountLine1);
    l->addWidget(CountLine2);
    return g;
}

// An installed copy keeps the user's files in a folder of their own: say where.
QGroupBox* SettingsPage::folderGroup() {
    auto* g = group(this, u("Папка программы"));
    auto* l = new QVBoxLayout(g);
    AppFolderLine = note(g, {}); // known once the start has found it: see showEvent
    AppFolderLine->setObjectName("AppFolderLine");
    // Lets the user mark the path with mouse or keyboard and copy it.
    AppFolderLine->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    // A long path is cut at the page's edge rather than widening the window.
    AppFolderLine->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    AppFolderLine->setToolTip(u("Здесь хранятся ваши рецепты, оценки, комментарии и обновления базы данных"));
    l->addWidget(AppFolderLine);
    return g;
}

// Folder and counts are read anew each time the page is shown, so changes made while it was hidden
// appear on return.
void SettingsPage::showEvent(QShowEvent* event) {
    AppFolderLine->setText(QString::fromStdString(m_context.appFolder()));
    showServerCounts();
    QWidget::showEvent(event);
}

// The check boxes are the settings: keep the run's copy in step, and snedar.ini
// too, so a crash or a logout loses no change. Showing the settings read at
// start changes nothing and writes nothing.
void SettingsPage::keepSettingsInStep() {
    // The slots below capture the settings object itself through this reference, not the local
    // name. It must stay at the same place for as long as the page can send signals.
    snedar::app::Settings& s = m_context.settings();
    // One handler for flags and folder alike. The equality test is what makes showing the current
    // settings silent. The field is changed before the write because the file is written from the
    // whole settings object.
    auto set = [this](auto& field, auto value) {
        if (field == value)
            return;
        field = value;
        // Not written when the user made the ini read-only to keep it; the run goes on with the change.
        (void)snedar::app::writeSettingsFile(m_context.appFolder(), m_context.settings());
    };
    // Listens to clicked, which setChecked does not emit, so showing settings never gets here.
    // CheckBox1Click does the copying, and the value before and after decides on the write: true
    // before and false after an untick means the file is written.
    connect(m_secretAtStart, &QCheckBox::clicked, this, [this, &s] {
        const bool before = s.secretAtStart;
        CheckBox1Click();
        if (s.secretAtStart != before)
            (void)snedar::app::writeSettingsFile(m_context.appFolder(), s); // as above
    });
    connect(m_picturesFolderButton, &QToolButton::clicked, this, [this] { SpeedButton30Click(); });
    connect(m_doubleClickOpens, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.doubleClick, on); });
    connect(m_leaveTraces, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.leaveTraces, on); });
    connect(m_insertSecrets, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.insertSecrets, on); });
    // textChanged is also emitted by setText, so choosePicturesFolder only has to put the folder
    // into cdpath to have it stored and saved.
    connect(cdpath, &QLineEdit::textChanged, this,
            [set, &s](const QString& t) { set(s.picturesFolder, t.toStdString()); });
}

// Passing the run's own settings changes nothing, as the handlers find equal values. With another
// object, the values that differ from the widgets are copied into the run's settings and saved,
// except secretAtStart, whose handler waits for a click.
void SettingsPage::showSettings(const snedar::app::Settings& s) {
    m_secretAtStart->setChecked(s.secretAtStart);
    m_doubleClickOpens->setChecked(s.doubleClick);
    m_leaveTraces->setChecked(s.leaveTraces);
    m_insertSecrets->setChecked(s.insertSecrets);
    cdpath->setText(QString::fromStdString(s.picturesFolder));
}

// Changes the copy in memory only. The file is written by the click handler in keepSettingsInStep,
// after it has compared the old value with the new.
void SettingsPage::followSecretAtStart() {
    m_context.settings().secretAtStart = m_secretAtStart->isChecked();
}

void SettingsPage::choosePicturesFolder() {
    // The dialog opens at the folder now shown, and a symbolic link is returned as chosen, not as
    // the folder it points to.
    const QString folder = QFileDialog::getExistingDirectory(
        &m_context.mainWindow(), u("Путь к графическим файлам"), cdpath->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    // Cancelling gives an empty string; the folder chosen earlier then stays.
    if (folder.isEmpty())
        return;
    // snedar.ini keeps the folder in Windows-1251.
    const auto converted = snedar::fromUtf8(folder.toStdString());
    // Checked before cdpath is touched, because setText saves at once. A refused folder leaves
    // both the line and the setting as they were.
    if (!converted.ok()) {
        m_context.platform().message(snedar::unencodableMessage(converted));
        return;
    }
    cdpath->setText(folder);
}

void SettingsPage::setCountLines(const QString& first, const QString& second) {
    CountLine1->setText(first);
    CountLine2->setText(second);
}

// ---- servers

QGroupBox* SettingsPage::serversGroup() {
    auto* g = group(this, u("Серверы"));
    auto* l = new QGridLayout(g);
    // Makes one row: the button in column 0 and an empty label in column 1. The label goes back
    // through the reference to the member pointer, the button through the return value.
    auto line = [&](int row, const char* text, const char* button, QLabel*& count) {
        auto* b = new QPushButton(u(text), g);
        b->setObjectName(button);
        l->addWidget(b, row, 0);
        count = note(g, {});
        l->addWidget(count, row, 1);
        return b;
    };
    UpdateServersButton = line(0, "Обновление...", "UpdateServersButton", UpdateServerCount);
    RatingServersButton = line(1, "Рейтинги...", "RatingServersButton", RatingServerCount);
    // The helper names only the button, so the labels get their object names here.
    UpdateServerCount->setObjectName("UpdateServerCount");
    RatingServerCount->setObjectName("RatingServerCount");
    UpdateServersButton->setToolTip(u("Веб-серверы, с которых приходят обновления базы рецептов"));
    RatingServersButton->setToolTip(u("FTP-серверы для обмена рейтингами блюд"));
    connect(UpdateServersButton, &QPushButton::clicked, this, &SettingsPage::editUpdateServers);
    connect(RatingServersButton, &QPushButton::clicked, this, &SettingsPage::editRatingServers);
    return g;
}

// Works from the application folder at each call, so the labels follow the lists as they are now.
// serversGroup must have run before.
void SettingsPage::showServerCounts() {
    UpdateServerCount->setText(
        snedar::ui::serverCountText(ServerDialog::Kind::Update, m_context.appFolder()));
    RatingServerCount->setText(
        snedar::ui::serverCountText(ServerDialog::Kind::Ratings, m_context.appFolder()));
}

// exec() returns when the dialog closes. Its result is not looked at: the counts are refreshed
// after a cancel as well as after an accepted change.
void SettingsPage::editUpdateServers() {
    ServerListDialog d(ServerDialog::Kind::Update, m_context, &m_context.mainWindow());
    d.exec();
    showServerCounts();
}

void SettingsPage::editRatingServers() {
    ServerListDialog d(ServerDialog::Kind::Ratings, m_context, &m_context.mainWindow());
    d.exec();
    showServerCounts();
}
