#pragma once

#include <QAbstractItemModel>
#include <QHash>
#include <QPixmap>

#include "recipes/CatalogTree.h"

// The catalog tree as the tree view sees it: one row per entry, its text and
// its picture (the selected picture while it is the current entry).
class CatalogModel : public QAbstractItemModel {
    Q_OBJECT
public:
    explicit CatalogModel(QObject* parent = nullptr);

    snedar::CatalogTree& tree() { return m_tree; }
    const snedar::CatalogTree& tree() const { return m_tree; }

    // Wrap every change of the tree's shape in these.
    void beginReload();
    void endReload();
    // The pictures of these entries changed (the view reads them live, so a
    // bulk change needs only a repaint of the view).
    void picturesChanged(int first, int last);

    QModelIndex indexOf(int entry) const;
    int entryOf(const QModelIndex& index) const;
    void setCurrentEntry(int entry);
    int currentEntry() const { return m_current; }

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    bool hasChildren(const QModelIndex& parent = {}) const override;

private:
    snedar::CatalogTree m_tree;
    const QString& textOf(int entry) const;

    // The entries' texts, each converted when first shown: a view shows a few
    // dozen of a catalog's many thousand entries.
    mutable QHash<int, QString> m_texts;
    int m_current = -1;
};
