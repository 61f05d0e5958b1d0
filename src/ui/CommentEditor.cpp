/*
 * Lets the user edit a recipe's stored comment in a modal dialog and writes it back on
 * confirmation. The free function at the end builds the dialog, fills it, blocks in exec() and
 * then looks only at the save flag to decide whether to write. Text is converted from Windows-1251
 * on the way in, and into the stored lines while the dialog is still open, so a failed conversion
 * can keep it open.
 */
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

CommentEditor::CommentEditor(const snedar::Platform& platform, QWidget* parent)
    : QDialog(parent, Qt::Tool), m_platform(platform) {
    setObjectName("TForm2");
    setWindowTitle(QString::fromUtf8("Комментарий к рецепту"));
    setModal(true);
    resize(420, 260);
    auto* layout = new QVBoxLayout(this);
    m_commentEdit = new QPlainTextEdit(this);
    m_commentEdit->setObjectName("Memo1");
    layout->addWidget(m_commentEdit, 1);
    auto* buttons = new QHBoxLayout;
    auto* save = new QPushButton(QString::fromUtf8("Сохранить"), this);
    save->setObjectName("BitBtn1");
    save->setIcon(style()->standardIcon(QStyle::SP_DialogSaveButton));
    auto* cancel = new QPushButton(QString::fromUtf8("Отменить"), this);
    cancel->setObjectName("BitBtn2");
    cancel->setIcon(style()->standardIcon(QStyle::SP_DialogCancelButton));
    for (auto* b : {save, cancel}) {
        // Push buttons in a QDialog are auto-default, so Enter could press one without a
        // deliberate choice.
        b->setAutoDefault(false);
        b->setCursor(Qt::PointingHandCursor);
    }
    buttons->addStretch();
    buttons->addWidget(save);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(save, &QPushButton::clicked, this, &CommentEditor::BitBtn1Click);
    connect(cancel, &QPushButton::clicked, this, &CommentEditor::BitBtn2Click);
    FormCreate();
}

void CommentEditor::startUnsaved() {
    m_save = false;
}

void CommentEditor::setLines(const std::vector<std::string>& cp1251Lines) {
    QStringList lines;
    for (const auto& l : cp1251Lines)
        lines << snedar::ui::fromCp(l);
    m_commentEdit->setPlainText(lines.join('\n'));
}

void CommentEditor::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // Show events can come repeatedly; centring only on the first keeps a position the user chose.
    // A 420x260 window has its centre at (209, 129), so a screen centre of (959, 519) puts its
    // corner at (750, 390).
    if (!m_centred) {
        m_centred = true;
        if (QScreen* s = screen())
            move(s->availableGeometry().center() - rect().center());
    }
    FormActivate();
}

void CommentEditor::focusText() {
    m_commentEdit->setFocus();
}

void CommentEditor::saveComment() {
    auto lines = snedar::ui::typedLines(m_platform, m_commentEdit->toPlainText());
    if (!lines)
        return; // the editor stays open with the text as typed
    m_lines = std::move(*lines);
    // The only place the flag becomes true: closing by Escape or the title bar counts as
    // cancelling.
    m_save = true;
    accept();
}

void CommentEditor::cancelComment() {
    m_save = false;
    reject();
}

namespace snedar::ui {

bool CreateComment(QWidget* parent, const std::string& appFolder, const snedar::Platform& platform,
                   const std::string& cp1251Title) {
    CommentEditor editor(platform, parent);
    // Without a stored comment the box starts empty.
    if (auto old = snedar::ReadComment(appFolder, cp1251Title))
        editor.setLines(*old);
    editor.exec();
    if (!editor.saveFlag())
        return false;
    return snedar::SaveComment(appFolder, cp1251Title, editor.lines(), platform);
}

} // namespace snedar::ui
