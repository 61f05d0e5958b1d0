#include "ui/RecipePresenter.h"

#include <QAbstractButton>
#include <QFileDialog>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QSplitter>

#include "common/Cp1251.h"
#include "recipes/CommentFile.h"
#include "recipes/RecipeComposer.h"
#include "reference/SecretStore.h"
#include "ui/ColorMemo.h"
#include "ui/MainWindow.h"
#include "ui/PictureWindow.h"
#include "ui/SecretViewer.h"
#include "ui/pages/CatalogPage.h"

namespace snedar::ui {
namespace {

struct ViewNames {
    int view;
    const char* text;
    const char* comment; // null: the page has no comment view
};

constexpr ViewNames kViews[] = {
    {1, "Memo1", "Comm1"},        {2, "Memo5", nullptr},       {3, "Memo9", "Comm2"},
    {4, "Memo10", "Comm3"},       {5, "tempprint", nullptr},   {6, "Memo12", "Comm5"},
    {10, "QuickOut", "Comm4"},    {11, "ColorMemo2", nullptr}, {12, "ColorMemo1", "Comm6"},
    {14, "ColorMemo4", "comm14"},
};

constexpr const char* kCommentViews[] = {"Comm1", "Comm2", "Comm3", "Comm4", "Comm5", "Comm6", "comm14"};
constexpr const char* kLinkViews[] = {"Memo1",      "Memo9",      "Memo10",    "QuickOut",
                                      "ColorMemo2", "ColorMemo1", "ColorMemo4"};

const ViewNames* namesOf(int view) {
    for (const auto& v : kViews)
        if (v.view == view)
            return &v;
    return nullptr;
}

QString joined(const std::vector<std::string>& cp1251Lines) {
    std::string all;
    for (std::size_t i = 0; i < cp1251Lines.size(); ++i) {
        if (i)
            all += '\n';
        all += cp1251Lines[i];
    }
    return QString::fromStdString(toUtf8(all));
}

// The text views: the catalog's own first (the comment editor has a Memo1 too).
QPlainTextEdit* textView(TForm1& form, const char* name) {
    if (QLatin1String(name) == QLatin1String("Memo1"))
        return form.catalogPage().Memo1;
    return form.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
}

void setViewLines(QPlainTextEdit* view, const std::vector<std::string>& lines) {
    if (!view)
        return;
    if (auto* memo = qobject_cast<ColorMemo*>(view))
        memo->setLines(lines);
    else
        view->setPlainText(joined(lines));
}

} // namespace

void ShowComment(TForm1& form, const std::string& trimmedTitle, int view) {
    const auto comment = readCommentFile(form.appFolder(), trimmedTitle);
    const ViewNames* names = namesOf(view);
    for (const char* name : kCommentViews) {
        auto* c = form.findChild<QPlainTextEdit*>(QString::fromLatin1(name));
        if (!c)
            continue;
        if (comment && names && names->comment && QLatin1String(names->comment) == QLatin1String(name))
            c->setPlainText(joined(*comment));
        // The splitter handle above a comment view comes and goes with it.
        const bool wasHidden = c->isHidden();
        c->setVisible(comment.has_value());
        // A comment view that comes back takes its own height; the recipe the rest.
        auto* split = qobject_cast<QSplitter*>(c->parentWidget());
        if (comment && wasHidden && split && split->count() == 2 && split->widget(1) == c)
            split->setSizes({qMax(1, split->height() - c->height()), c->height()});
    }
}

void OutMemo(TForm1& form, const std::string& title, int view) {
    form.catalogPage().Memo1->clear();
    auto recipe = composeRecipe(form.appFolder(), title, form.volumes(), form.settings().insertSecrets);
    const ViewNames* names = namesOf(view);
    QPlainTextEdit* target = names ? textView(form, names->text) : nullptr;
    if (!recipe.fetched.found) {
        if (!recipe.anyVolumeRead)
            return;
        setViewLines(target, {});
        ShowComment(form, recipe.fetched.trimmedTitle, view);
        return;
    }
    // The picture comes up before the text.
    if (recipe.hasPicture() && form.pictureWindow())
        form.pictureWindow()->outimage(recipe.fetched.picture1, recipe.fetched.picture2,
                                       recipe.fetched.trimmedTitle);
    setViewLines(target, recipe.buffer);
    ShowComment(form, recipe.fetched.trimmedTitle, view);
}

void openLink(TForm1& form, const QString& linkText) {
    const std::string link = cp1251(linkText.toStdString());
    const auto target = followLink(form.appFolder(), link);
    switch (target.kind) {
    case LinkTarget::Address:
        if (form.platform().shell)
            form.platform().shell->openDocument(toUtf8(target.address));
        return;
    case LinkTarget::Unreadable:
        reportSecretFileError(form.appFolder(), form.platform());
        return;
    case LinkTarget::Secrets:
        break;
    }
    TViewSek viewer(&form);
    viewer.setLines(target.lines);
    viewer.exec();
}

void choosePictureFolder(TForm1& form) {
    auto* cdpath = form.findChild<QLineEdit*>(QStringLiteral("cdpath"));
    if (!cdpath)
        return;
    const QString folder = QFileDialog::getExistingDirectory(
        &form, QString::fromUtf8("Путь к графическим файлам"), cdpath->text(),
        QFileDialog::ShowDirsOnly | QFileDialog::DontResolveSymlinks);
    if (folder.isEmpty())
        return;
    // snedar.ini keeps the folder in Windows-1251.
    const auto conv = fromUtf8(folder.toStdString());
    if (!conv.ok()) {
        form.platform().message(unencodableMessage(conv));
        return;
    }
    cdpath->setText(folder);
}

void wireRecipePresentation(TForm1& form) {
    // Wired once, however often it is asked for.
    if (form.property("recipePresentationWired").toBool())
        return;
    form.setProperty("recipePresentationWired", true);
    for (const char* name : kLinkViews) {
        auto* memo = qobject_cast<ColorMemo*>(textView(form, name));
        if (!memo)
            continue;
        QObject::connect(memo, &ColorMemo::hotSpotClick, &form,
                         [&form](const QString& link) { openLink(form, link); });
    }
    if (auto* picker = form.findChild<QAbstractButton*>(QStringLiteral("SpeedButton30")))
        QObject::connect(picker, &QAbstractButton::clicked, &form, [&form] { choosePictureFolder(form); });
}

} // namespace snedar::ui
