#include "ui/pages/SettingsPage.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>
#include <QVBoxLayout>

#include "app/Settings.h"
#include "ui/MainWindow.h"
#include "ui/QtPlatform.h"
#include "ui/pages/PageKit.h"

using snedar::ui::u;

namespace {

QLabel* note(QWidget* parent, const QString& text) {
    auto* l = new QLabel(text, parent);
    l->setTextFormat(Qt::PlainText);
    return l;
}

QGroupBox* group(QWidget* parent, const QString& title) {
    auto* g = new QGroupBox(title, parent);
    QFont f = g->font();
    f.setBold(true);
    g->setFont(f);
    return g;
}

// Group titles are bold; what they hold is not.
void plainFont(QWidget* w) {
    QFont f = w->font();
    f.setBold(false);
    w->setFont(f);
}

} // namespace

SettingsPage::SettingsPage(TForm1& form, QWidget* parent) : QWidget(parent), m_form(form) {
    setObjectName("SettingsPage");
    auto* v = new QVBoxLayout(this);
    v->setContentsMargins(8, 4, 8, 4);
    v->setSpacing(3);

    // 1. Recipes in the tree.
    auto* g1 = group(this, u("Отображение рецептов"));
    auto* l1 = new QVBoxLayout(g1);
    auto* n1 = note(g1, u("Регулирует отображение рецептов в дереве. Если флажок не\n"
                          "активен, то при нажатии на рецепт он будет найден сразу.\n"
                          "Если флажет кативен то для нахождения рецепта необходимо \n"
                          "произвести на нем двойной клик."));
    CheckBox2 = new QCheckBox(u("Двойной клик"), g1);
    CheckBox2->setObjectName("CheckBox2");
    l1->addWidget(n1);
    l1->addWidget(CheckBox2);
    v->addWidget(g1);

    // 2. The secret at start.
    auto* g2 = group(this, u("Показывать \"Секреты кулинара\" при запуске программы"));
    auto* l2 = new QHBoxLayout(g2);
    CheckBox1 = new QCheckBox(u("Показывать"), g2);
    CheckBox1->setObjectName("CheckBox1");
    SpeedButton55 = snedar::ui::makeSpeedButton(g2, "SpeedButton55", u("?"), u("Помощь по разделу"));
    l2->addWidget(CheckBox1);
    l2->addStretch(1);
    l2->addWidget(SpeedButton55);
    v->addWidget(g2);

    // 3. The pictures folder.
    auto* g3 = group(this, u("Путь к графическим файлам"));
    auto* l3 = new QVBoxLayout(g3);
    auto* row = new QHBoxLayout;
    cdpath = new QLineEdit(g3);
    cdpath->setObjectName("cdpath");
    cdpath->setReadOnly(true);
    SpeedButton30 = new QToolButton(g3);
    SpeedButton30->setObjectName("SpeedButton30");
    SpeedButton30->setText(u("..."));
    SpeedButton30->setCursor(Qt::PointingHandCursor);
    row->addWidget(cdpath, 1);
    row->addWidget(SpeedButton30);
    l3->addLayout(row);
    l3->addWidget(note(g3, u("Этот режим используется только при установке с CD-ROM\n"
                             "Просто укажите пусть к папке IMAGES, на Вашем CD диске")));
    auto* n3 = note(g3, u("Посмотреть рецепты с изображениями пожно выбрав соответствующий "
                          "режим в закладке \"Поиск\""));
    n3->setWordWrap(true);
    l3->addWidget(n3);
    v->addWidget(g3);

    // 4. More.
    auto* g4 = group(this, u("Дополнительные возможности"));
    auto* l4 = new QVBoxLayout(g4);
    CheckBox3 = new QCheckBox(u("Оставлять следы"), g4);
    CheckBox3->setObjectName("CheckBox3");
    CheckBox4 = new QCheckBox(u("Вставлять \"Секреты кулинара\" в рецепты"), g4);
    CheckBox4->setObjectName("CheckBox4");
    CheckBox4->setChecked(true);
    l4->addWidget(CheckBox3);
    l4->addWidget(CheckBox4);
    v->addWidget(g4);

    // 5. How many recipes.
    auto* g5 = group(this, u("Количество доступных рецептов"));
    auto* l5 = new QVBoxLayout(g5);
    CountLine1 = note(g5, {});
    CountLine1->setObjectName("CountLine1");
    CountLine2 = note(g5, {});
    CountLine2->setObjectName("CountLine2");
    l5->addWidget(CountLine1);
    l5->addWidget(CountLine2);
    v->addWidget(g5);
    v->addStretch(1);

    for (QGroupBox* g : {g1, g2, g3, g4, g5}) {
        g->layout()->setContentsMargins(8, 2, 8, 4);
        g->layout()->setSpacing(2);
        for (QWidget* w : g->findChildren<QWidget*>(Qt::FindDirectChildrenOnly))
            plainFont(w);
    }

    // The check boxes are the settings: keep the window's copy in step, and
    // snedar.ini too, so a crash or a logout loses no change. Showing the
    // settings read at start changes nothing and writes nothing.
    snedar::app::Settings& s = m_form.settings();
    auto set = [this](auto& field, auto value) {
        if (field == value)
            return;
        field = value;
        snedar::app::writeSettingsFile(m_form.appFolder(), m_form.settings());
    };
    connect(CheckBox1, &QCheckBox::clicked, this, [this, &s] {
        const bool before = s.secretAtStart;
        m_form.CheckBox1Click();
        if (s.secretAtStart != before)
            snedar::app::writeSettingsFile(m_form.appFolder(), s);
    });
    connect(CheckBox2, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.doubleClick, on); });
    connect(CheckBox3, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.leaveTraces, on); });
    connect(CheckBox4, &QCheckBox::toggled, this, [set, &s](bool on) { set(s.insertSecrets, on); });
    connect(cdpath, &QLineEdit::textChanged, this,
            [set, &s](const QString& t) { set(s.picturesFolder, t.toStdString()); });
}

void SettingsPage::showSettings(const snedar::app::Settings& s) {
    CheckBox1->setChecked(s.secretAtStart);
    CheckBox2->setChecked(s.doubleClick);
    CheckBox3->setChecked(s.leaveTraces);
    CheckBox4->setChecked(s.insertSecrets);
    cdpath->setText(QString::fromStdString(s.picturesFolder));
}

void SettingsPage::setCountLines(const QString& first, const QString& second) {
    CountLine1->setText(first);
    CountLine2->setText(second);
}
