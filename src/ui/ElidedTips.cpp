/*
 * Draws view items and decides, when the mouse rests on one, whether its text needs a tip.
 * Painting and measuring both start from the same narrowed rectangle, so the tip decision follows
 * what is really drawn. An item with a tip of its own keeps Qt's normal handling.
 */
#include "ui/ElidedTips.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QToolTip>
#include <algorithm>

namespace snedar::ui {

// With a viewport 200 wide, a row spanning 0 to 349 is cut back to end at 199. An item starting
// beyond the edge keeps its left as its right, so the width never goes negative.
QStyleOptionViewItem ElidedTips::fitted(const QStyleOptionViewItem& option) const {
    QStyleOptionViewItem opt = option;
    if (!m_within)
        return opt;
    if (const auto* view = qobject_cast<const QAbstractItemView*>(option.widget)) {
        const int right = view->viewport()->width() - 1;
        if (opt.rect.right() > right)
            opt.rect.setRight(std::max(opt.rect.left(), right));
    }
    return opt;
}

void ElidedTips::paint(QPainter* painter, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
    QStyledItemDelegate::paint(painter, fitted(option), index);
}

bool ElidedTips::isCut(const QAbstractItemView* view, const QStyleOptionViewItem& option,
                       const QModelIndex& index) const {
    QStyleOptionViewItem opt = fitted(option);
    // Fills in text, font and icon first, since the text rectangle depends on them.
    initStyleOption(&opt, index);
    const QStyle* style = view->style();
    const QRect text = style->subElementRect(QStyle::SE_ItemViewItemText, &opt, view);
    // The style keeps a margin on each side of the text.
    const int margin = style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    return opt.fontMetrics.horizontalAdvance(opt.text) > text.width() - 2 * margin;
}

bool ElidedTips::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                           const QModelIndex& index) {
    if (event->type() != QEvent::ToolTip || !view || !index.isValid() ||
        index.data(Qt::ToolTipRole).isValid())
        return QStyledItemDelegate::helpEvent(event, view, option, index);
    if (!isCut(view, option, index)) {
        // Removes a tip left over from a neighbouring item.
        QToolTip::hideText();
        return true;
    }
    // Given the item's rectangle, Qt drops the tip once the mouse leaves it.
    QToolTip::showText(event->globalPos(), index.data(Qt::DisplayRole).toString(), view->viewport(),
                       view->visualRect(index));
    return true;
}

} // namespace snedar::ui
