/*
 * Serves a catalog tree to Qt's item views by putting each entry's number, scrambled, into the id
 * of its index, so that no node pointers are kept. Rows, parents and pictures are read from the
 * tree on demand, while texts are converted once and cached. A change of the tree's shape has to
 * lie between beginReload and endReload, since the cache and the current entry are held by entry
 * number.
 */
#include "ui/CatalogModel.h"

#include "common/Cp1251.h"
#include "ui/CatalogPictures.h"
#include "ui/QtPlatform.h"

namespace {

// Entry numbers are spread over the whole word as index ids: the item views
// keep their expanded sections in a hash of indexes whose hash adds the id to
// the row, and near numbers there would crowd it.
constexpr quint64 kSpread = 0x9E3779B97F4A7C15ull;
constexpr quint64 inverseOf(quint64 a) {
    quint64 x = a; // Newton's iteration for the inverse modulo 2^64
    // An odd a is its own inverse modulo 8, so x starts with 3 right bits and each round doubles
    // them: 6, 12, 24, 48, 96. Five rounds already cover 64 bits; an even a has no inverse.
    for (int i = 0; i < 6; ++i)
        x *= 2 - a * x;
    return x;
}
constexpr quint64 kUnspread = inverseOf(kSpread);
static_assert(kSpread * kUnspread == 1);

quintptr idOf(int entry) {
    return static_cast<quintptr>(static_cast<quint64>(entry) * kSpread);
}
int entryOfId(quintptr id) {
    // The low 32 bits of a product depend only on the low 32 bits of its factors, so the number
    // comes back even where quintptr has 32 bits.
    return static_cast<int>(static_cast<quint64>(id) * kUnspread);
}

} // namespace

CatalogModel::CatalogModel(QObject* parent) : QAbstractItemModel(parent) {}

void CatalogModel::beginReload() {
    beginResetModel();
}

void CatalogModel::endReload() {
    m_texts.clear();
    m_current = -1;
    endResetModel();
}

const QString& CatalogModel::textOf(int entry) const {
    auto it = m_texts.find(entry);
    if (it == m_texts.end())
        it = m_texts.insert(entry, snedar::ui::fromCp(m_tree.entry(entry).text));
    // The reference points into the hash and holds only until the next insertion or clear; data
    // copies it at once.
    return *it;
}

void CatalogModel::picturesChanged(int first, int last) {
    for (int i = first; i <= last; ++i) {
        const QModelIndex at = indexOf(i);
        emit dataChanged(at, at, {Qt::DecorationRole});
    }
}

QModelIndex CatalogModel::indexOf(int entry) const {
    if (!m_tree.valid(entry))
        return {};
    entry = m_tree.shownEntry(entry);
    return createIndex(m_tree.entry(entry).row, 0, idOf(entry));
}

int CatalogModel::entryOf(const QModelIndex& index) const {
    return index.isValid() ? entryOfId(index.internalId()) : -1;
}

void CatalogModel::setCurrentEntry(int entry) {
    if (entry == m_current)
        return;
    const int old = m_current;
    // Set before the signals, so that data already answers with the new picture for both entries.
    m_current = entry;
    if (m_tree.valid(old))
        picturesChanged(old, old);
    if (m_tree.valid(entry))
        picturesChanged(entry, entry);
}

QModelIndex CatalogModel::index(int row, int column, const QModelIndex& parent) const {
    if (column != 0 || row < 0)
        return {};
    const auto& siblings =
        parent.isValid() ? m_tree.entry(entryOf(parent)).children.list() : m_tree.topLevel();
    if (row >= static_cast<int>(siblings.size()))
        return {};
    // This row must equal the row the tree stores for the entry, which indexOf uses, or one entry
    // would have two unequal indexes.
    return createIndex(row, 0, idOf(siblings[static_cast<std::size_t>(row)]));
}

QModelIndex CatalogModel::parent(const QModelIndex& child) const {
    if (!child.isValid())
        return {};
    return indexOf(m_tree.entry(entryOf(child)).parent);
}

int CatalogModel::rowCount(const QModelIndex& parent) const {
    if (parent.column() > 0)
        return 0;
    return static_cast<int>(parent.isValid() ? m_tree.entry(entryOf(parent)).children.size()
                                             : m_tree.topLevel().size());
}

int CatalogModel::columnCount(const QModelIndex&) const {
    return 1;
}

bool CatalogModel::hasChildren(const QModelIndex& parent) const {
    return parent.isValid() ? m_tree.hasChildren(entryOf(parent)) : !m_tree.topLevel().empty();
}

QVariant CatalogModel::data(const QModelIndex& index, int role) const {
    const int entry = entryOf(index);
    if (!m_tree.valid(entry))
        return {};
    switch (role) {
    case Qt::DisplayRole:
        return textOf(entry);
    case Qt::DecorationRole: {
        const auto& e = m_tree.entry(entry);
        return snedar::ui::ImageList2(entry == m_current ? e.selectedImage : e.image);
    }
    default:
        return {};
    }
}

Qt::ItemFlags CatalogModel::flags(const QModelIndex& index) const {
    return index.isValid() ? Qt::ItemIsEnabled | Qt::ItemIsSelectable : Qt::NoItemFlags;
}
