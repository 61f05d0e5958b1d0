#pragma once

#include <QStyledItemDelegate>

namespace snedar::ui {

// Shows an item's whole text as its tip where the view had to cut it short,
// and no tip where the text is seen whole.
class ElidedTips : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;
    // withinViewport: a list's rows are drawn no wider than its viewport, so a
    // long title ends in "…" instead of being cut at the edge.
    ElidedTips(QObject* parent, bool withinViewport)
        : QStyledItemDelegate(parent), m_within(withinViewport) {}
    void paint(QPainter* painter, const QStyleOptionViewItem& option,
               const QModelIndex& index) const override;
    bool helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                   const QModelIndex& index) override;
    bool isCut(const QAbstractItemView* view, const QStyleOptionViewItem& option,
               const QModelIndex& index) const;

private:
    QStyleOptionViewItem fitted(const QStyleOptionViewItem& option) const;

    bool m_within = false;
};

} // namespace snedar::ui
