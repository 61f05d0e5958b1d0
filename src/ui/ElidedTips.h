#pragma once

#include <QStyledItemDelegate>

namespace snedar::ui {

// Shows an item's whole text as its tip where the view had to cut it short,
// and no tip where the text is seen whole.
class ElidedTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    bool isCut(const QAbstractItemView* view, const QStyleOptionViewItem& option,
               const QModelIndex& index) const;
};

} // namespace snedar::ui
