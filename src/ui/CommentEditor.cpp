#include "ui/CommentEditor.h"

#include <QHBoxLayout>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

#include "ui/QtPlatform.h"
#include "ui/UserActions.h"
#include "userdata/Comments.h"

TForm2::TForm2(const snedar::Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_platform(platform) {
    setObjectName("TForm2");
    setWindowTitle(QString::fromUtf8("Комментарий к рецепту"));
    setModal(true);
    resize(420, 260);
    auto* layout = new QVBoxLayout(this);
    m_memo1 = new QPlainTextEdit(this);
    m_memo1->setObjectName("Memo1");
    layout->addWidget(m_memo1, 1);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QString::fromUtf8("Сохранить"), this);
    save->setObjectName("BitBtn1");
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto* cancel = new QPushButton(QString::fromUtf8("Отменить"), this);
    cancel->setObjectName("BitBtn2");
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (auto* b : {save, cancel}) {
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
    }
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &TForm2::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &TForm2::BitBtn2Click);
    FormCreate();
}

void TForm2::FormCreate() {
    m_save = false;
}

void TForm2::setLines(const std::vector<std::string>& cp1251Lines) {
    m_memo1->setPlainText(snedar::ui::fromCpLines(cp1251Lines));
}

void TForm2::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    if (!m_centred) {
        m_centred = true;
        snedar::ui::centreOnScreen(this, screen());
    }
    FormActivate();
}

void TForm2::FormActivate() {
    m_memo1->setFocus();
}

void TForm2::BitBtn1Click() {
    auto lines = snedar::ui::typedLines(m_platform, m_memo1->toPlainText());
    if (!lines)
        return; // the editor stays open with the text as typed
    m_lines = std::move(*lines);
    m_save = true;
    accept();
}

void TForm2::BitBtn2Click() {
    m_save = false;
    reject();
}

namespace snedar::ui {

bool CreateComment(QWidget* parent, const std::string& appFolder, const snedar::Platform& platform,
                   const std::string& cp1251Title) {
    TForm2 editor(platform, parent);
    if (auto old = snedar::ReadComment(appFolder, cp1251Title))
        editor.setLines(*old);
    editor.exec();
    if (!editor.saveFlag())
        return false;
    return snedar::SaveComment(appFolder, cp1251Title, editor.lines(), platform);
}

} // namespace snedar::ui
