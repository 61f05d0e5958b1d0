#include "ui/UserActions.h"

#include <QAbstractButton>
#include <QAbstractItemView>
#include <QAction>
#include <QItemSelectionModel>
#include <QPainter>
#include <QPainterPath>
#include <QStringList>
#include <algorithm>
#include <functional>

#include "common/Cp1251.h"
#include "recipes/RecipeFetch.h"
#include "ui/CommentEditor.h"
#include "ui/MainWindow.h"
#include "ui/RatingDialog.h"
#include "ui/RecipePresenter.h"
#include "userdata/Comments.h"

namespace snedar::ui {

std::optional<std::string> typedText(const Platform& platform, const QString& text) {
    auto conv = fromUtf8(text.toStdString());
    if (conv.ok())
        return conv.text;
    platform.message(unencodableMessage(conv));
    return std::nullopt;
}

std::optional<std::vector<std::string>> typedLines(const Platform& platform, const QString& text) {
    auto t = typedText(platform, text);
    if (!t)
        return std::nullopt;
    return textBoxLines(*t);
}

QPixmap gradeIcon(int grade) {
    static const QColor kFace[] = {
        {214, 62, 50}, {236, 132, 44}, {232, 196, 48}, {140, 196, 64}, {46, 160, 72}};
    const int dpr = 2;
    QPixmap pm(18 * dpr, 18 * dpr);
    pm.setDevicePixelRatio(dpr);
    pm.fill(Qt::transparent);
    if (grade < 1 || grade > 5)
        return pm;
    QPainter p(&pm);
    p.setRenderHint(QPainter::Antialiasing);
    const QColor face = kFace[grade - 1];
    p.setPen(QPen(face.darker(150), 1.0));
    p.setBrush(face);
    p.drawEllipse(QRectF(1, 1, 16, 16));
    p.setBrush(QColor(40, 30, 20));
    p.setPen(Qt::NoPen);
    p.drawEllipse(QRectF(5.2, 5.6, 2.2, 2.6));
    p.drawEllipse(QRectF(10.6, 5.6, 2.2, 2.6));
    // The mouth bends from a frown (1) through a straight line (3) to a grin (5).
    const qreal bend = (grade - 3) * 1.9;
    QPainterPath mouth;
    mouth.moveTo(5, 11.6 - bend * 0.25);
    mouth.quadTo(9, 11.6 + bend, 13, 11.6 - bend * 0.25);
    p.setPen(QPen(QColor(40, 30, 20), 1.4, Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawPath(mouth);
    return pm;
}

// ---------------------------------------------------------------- entry points

namespace {

enum class Need { Selected, NonEmptyLine };

// The title a page has selected: the current entry of its list, tree or
// grid column, when it is selected (and, where asked, not empty).
std::optional<std::string> selectedTitle(TForm1& form, const char* viewName, int column, Need need) {
    auto* view = form.findChild<QAbstractItemView*>(viewName);
    if (!view || !view->model() || view->model()->rowCount(view->rootIndex()) == 0)
        return std::nullopt;
    QModelIndex current = view->currentIndex();
    if (!current.isValid() || !view->selectionModel() || !view->selectionModel()->isSelected(current))
        return std::nullopt;
    const QModelIndex cell = current.siblingAtColumn(column);
    const std::string title = snedar::cp1251(cell.data(Qt::DisplayRole).toString().toStdString());
    if (need == Need::NonEmptyLine && title.empty())
        return std::nullopt;
    return title;
}

struct EntryPoint {
    const char* control; // a button or a menu item
    const char* view;    // where the title is taken from
    int column;
    Need need;
    int recipeView; // the page's view number, for its comment area
};

void connectControl(TForm1& form, const char* name, std::function<void()> fn) {
    if (auto* b = form.findChild<QAbstractButton*>(name))
        QObject::connect(b, &QAbstractButton::clicked, &form, [fn] { fn(); });
    else if (auto* a = form.findChild<QAction*>(name))
        QObject::connect(a, &QAction::triggered, &form, [fn] { fn(); });
}

} // namespace

void wireUserActions(TForm1& form) {
    if (form.property("userActionsWired").toBool())
        return;
    form.setProperty("userActionsWired", true);
    // "Оценить": the catalog's node may be a section as well; no check is made.
    static const EntryPoint rate[] = {{"SpeedButton6", "TV", 0, Need::Selected, 1},
                                      {"N4", "TV", 0, Need::Selected, 1},
                                      {"SpeedButton17", "ListBox5", 0, Need::NonEmptyLine, 3},
                                      {"SpeedButton40", "QuickList", 0, Need::NonEmptyLine, 10},
                                      {"SpeedButton48", "Ranlist", 0, Need::NonEmptyLine, 14},
                                      {"SpeedButton53", "ListBox19", 0, Need::NonEmptyLine, 11},
                                      {"SpeedButton42", "SG1", 0, Need::NonEmptyLine, 12}};
    for (const auto& e : rate) {
        connectControl(form, e.control, [&form, e] {
            if (auto title = selectedTitle(form, e.view, e.column, e.need))
                RateDish(&form, form.appFolder(), form.platform(), *title);
        });
    }
    static const EntryPoint comment[] = {{"SpeedButton43", "TV", 0, Need::Selected, 1},
                                         {"N15", "TV", 0, Need::Selected, 1},
                                         {"SpeedButton44", "ListBox5", 0, Need::Selected, 3},
                                         {"SpeedButton45", "QuickList", 0, Need::Selected, 10},
                                         {"SpeedButton47", "Ranlist", 0, Need::Selected, 14},
                                         {"SpeedButton54", "ListBox19", 0, Need::Selected, 11}};
    for (const auto& e : comment) {
        connectControl(form, e.control, [&form, e] {
            auto title = selectedTitle(form, e.view, e.column, e.need);
            if (!title)
                return;
            // The page's comment area follows at once what was saved.
            if (CreateComment(&form, form.appFolder(), form.platform(), *title))
                ShowComment(form, snedar::trimTrailingBlanks(*title), e.recipeView);
        });
    }
}

} // namespace snedar::ui
