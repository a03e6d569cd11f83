/*
 * Presents the item tree to Qt views as a single read-only column and packs dragged or copied
 * items as ideas. Indexes carry raw item pointers, and the hidden root stands behind the invalid
 * index. Items announce their changes through signals: a change of a child list resets the model,
 * a change of one item only refreshes its row. The model hears only items passed to watchItem. For
 * the clipboard or a drag, each reference or artwork becomes a temporary idea node that is then
 * encoded into mime data.
 */
#include "references/online/tree/ZoteroTreeModel.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/icons/SVGIconDatabase.h"
#include "persistence/mime/NodeMime.h"
#include "references/online/tree/ZoteroBibRef.h"
#include "references/online/tree/ZoteroTreeItem.h"

#include <QIcon>
#include <QMimeData>
#include <QUuid>
#include <QVector>

#include <memory>

namespace Orvan {
namespace ZoteroMan {

namespace {

// The reference type of a picture found on the web.
const BibRefLib::BibUtils::RefType onlineImageType = 20;

} // namespace

ZoteroTreeModel::ZoteroTreeModel(QObject *parent)
    : QAbstractItemModel(parent)
{
    m_root = new ZoteroTreeItem(ZoteroTreeItem::RootItem, QStringLiteral("root"), static_cast<QObject *>(this));
    // The root has no row, but its title serves as the column header.
    m_root->setTitle(tr("Zotero Items"));
    watchItem(m_root);
}

ZoteroTreeModel::~ZoteroTreeModel()
{
    // The root's last signals must not reach a model that is half gone.
    if (m_root) {
        disconnect(m_root, nullptr, this, nullptr);
        // Deleting the root here takes the whole tree with it while the model's own members still
        // exist, instead of leaving it to the QObject base.
        delete m_root.data();
    }
}

// The pointer in an index is not guarded, so an index must not be used after its item is deleted.
// For an invalid index the result is the root, which may be null.
ZoteroTreeItem *ZoteroTreeModel::itemFromIndex(const QModelIndex &index) const
{
    if (!index.isValid())
        return m_root.data();
    return static_cast<ZoteroTreeItem *>(index.internalPointer());
}

// Covers this one item, not its children, so each new item needs its own call. Unique connections
// make a repeated call harmless: without them one change would be handled twice.
void ZoteroTreeModel::watchItem(ZoteroTreeItem *item)
{
    if (!item)
        return;
    beginReset();
    connect(item, &ZoteroTreeItem::beginItemChange, this, &ZoteroTreeModel::handleBeginItemChange, Qt::UniqueConnection);
    connect(item, &ZoteroTreeItem::endItemChange, this, &ZoteroTreeModel::handleEndItemChange, Qt::UniqueConnection);
    connect(item, &ZoteroTreeItem::beginTreeChange, this, &ZoteroTreeModel::handleBeginTreeChange, Qt::UniqueConnection);
    connect(item, &ZoteroTreeItem::endTreeChange, this, &ZoteroTreeModel::handleEndTreeChange, Qt::UniqueConnection);
    endReset();
}

QString ZoteroTreeModel::iconName(const ZoteroTreeItem *item)
{
    if (!item)
        return QString();
    switch (item->itemType()) {
    case ZoteroTreeItem::GroupItem:
        return QStringLiteral("usergroup");
    case ZoteroTreeItem::ConnectionItem:
        return QStringLiteral("user");
    case ZoteroTreeItem::CollectionItem:
        return QStringLiteral("folder");
    case ZoteroTreeItem::ReferenceItem:
        return QStringLiteral("bibref");
    case ZoteroTreeItem::ArtworkItem:
        // The name depends on the picture's state, which is why loadImage announces a failure as
        // an item change too.
        return item->imageState() == ZoteroTreeItem::ImageFailed ? QStringLiteral("usergroup")
                                                                 : QStringLiteral("imageref");
    default:
        return QString();
    }
}

void ZoteroTreeModel::beginReset()
{
    // Tree changes nest, but Qt expects one begin and one end per reset. Clearing an item with two
    // watched, childless children runs the depth through 1, 2, 1, 2, 1, 0, and only the first and
    // last steps reach the view.
    if (m_resetDepth++ == 0)
        beginResetModel();
}

void ZoteroTreeModel::endReset()
{
    // An end without a matching begin is ignored, so the depth cannot fall below zero.
    if (m_resetDepth > 0 && --m_resetDepth == 0)
        endResetModel();
}

// Nothing to prepare: dataChanged is sent after the change only.
void ZoteroTreeModel::handleBeginItemChange(ZoteroTreeItem *item)
{
    Q_UNUSED(item)
}

void ZoteroTreeModel::handleEndItemChange(ZoteroTreeItem *item)
{
    // Within a reset the view reads everything afresh anyway.
    if (m_resetDepth > 0 || !item || item == m_root)
        return;
    // Built from the item's current row, in the same way as in index() and parent(), so the view
    // recognises it as the same index.
    const QModelIndex changed = createIndex(item->row(), 0, item);
    emit dataChanged(changed, changed);
}

// The signal names the parent but not the rows concerned, so the whole model is reset rather than
// rows inserted or removed. Views drop their selection and expanded branches with it.
void ZoteroTreeModel::handleBeginTreeChange(ZoteroTreeItem *item)
{
    Q_UNUSED(item)
    beginReset();
}

void ZoteroTreeModel::handleEndTreeChange(ZoteroTreeItem *item)
{
    Q_UNUSED(item)
    endReset();
}

QModelIndex ZoteroTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (!hasIndex(row, column, parent))
        return QModelIndex();
    ZoteroTreeItem *parentItem = itemFromIndex(parent);
    if (!parentItem || row >= parentItem->children().size())
        return QModelIndex();
    ZoteroTreeItem *child = parentItem->children().at(row).data();
    // The child list holds guarded pointers; an entry whose item is gone gives an invalid index
    // instead of a dangling one.
    return child ? createIndex(row, column, child) : QModelIndex();
}

QModelIndex ZoteroTreeModel::parent(const QModelIndex &index) const
{
    if (!index.isValid())
        return QModelIndex();
    ZoteroTreeItem *parentItem = itemFromIndex(index)->parentItem();
    // Items directly below the root are top-level rows, so their parent is the invalid index.
    // Handing out an index for the root would show it as a node.
    if (!parentItem || parentItem == m_root)
        return QModelIndex();
    return createIndex(parentItem->row(), 0, parentItem);
}

int ZoteroTreeModel::rowCount(const QModelIndex &parent) const
{
    // Only the first column has children, as Qt's tree models have it.
    if (parent.column() > 0)
        return 0;
    ZoteroTreeItem *item = itemFromIndex(parent);
    return item ? item->children().size() : 0;
}

int ZoteroTreeModel::columnCount(const QModelIndex &parent) const
{
    Q_UNUSED(parent)
    return 1;
}

QVariant ZoteroTreeModel::data(const QModelIndex &index, int role) const
{
    if (!index.isValid())
        return QVariant();
    ZoteroTreeItem *item = itemFromIndex(index);
    // The title is shown, not the name. The two can differ, since setTitle and setValues change
    // the title alone.
    if (role == Qt::DisplayRole)
        return item->title();
    if (role == Qt::DecorationRole) {
        const QString name = iconName(item);
        IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
        if (name.isEmpty() || !icons)
            return QVariant();
        return icons->icon(name);
    }
    return QVariant();
}

QVariant ZoteroTreeModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    Q_UNUSED(section)
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && m_root)
        return m_root->title();
    return QVariant();
}

Qt::ItemFlags ZoteroTreeModel::flags(const QModelIndex &index) const
{
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Items can be dragged out, but nothing can be dropped on them or edited in place.
    return Qt::ItemIsSelectable | Qt::ItemIsDragEnabled | Qt::ItemIsEnabled;
}

QStringList ZoteroTreeModel::mimeTypes() const
{
    return {NodeMime::mimeType()};
}

QMimeData *ZoteroTreeModel::mimeData(const QModelIndexList &indexes) const
{
    if (indexes.isEmpty())
        return nullptr;
    // This vector owns the ideas while nodes only borrows their addresses, so it must live until
    // encode has returned. Moving a unique_ptr into it does not move the idea, so the borrowed
    // addresses stay valid.
    std::vector<std::unique_ptr<Document::IdeaNode>> ideas;
    QVector<Document::Node *> nodes;
    // The ideas belong to no document yet, and the map that takes them gives them only its
    // shape of their kind: the title goes where the kind shows it, or a picture shape with no
    // room inside hides it.
    const Document::IdeaMapStyle kinds;
    for (const QModelIndex &index : indexes) {
        if (!index.isValid())
            continue;
        const ZoteroTreeItem *item = itemFromIndex(index);
        if (!item)
            continue;
        const int type = item->itemType();
        // Accounts, groups and collections in the selection are passed over, and their contents
        // are not gathered in their place.
        if (type != ZoteroTreeItem::ReferenceItem && type != ZoteroTreeItem::ArtworkItem)
            continue;
        BibRefLib::BibRefStruct reference = toBibRef(*item);
        const bool artwork = type == ZoteroTreeItem::ArtworkItem;
        auto idea = std::make_unique<Document::IdeaNode>(
            artwork ? Document::IdeaNodeTypes::Image : Document::IdeaNodeTypes::BibRef, QUuid::createUuid());
        idea->setTitle(item->title());
        idea->setTitleLocation(kinds.defaultIdeaTitleAlignment(idea->ideaType()));
        if (artwork) {
            // The image is null unless loadImage has succeeded before; nothing is fetched during a
            // drag or copy.
            idea->setImage(item->image());
            // An item whose itemType is "artwork" comes from toBibRef with type 15 and keeps it;
            // only a record still at 0 becomes 20.
            if (reference.refType() == 0)
                reference.setRefType(onlineImageType);
        }
        idea->setBibRef(reference);
        nodes.append(idea.get());
        ideas.push_back(std::move(idea));
    }
    auto data = std::make_unique<QMimeData>();
    // On failure the unique_ptr frees the mime data and the caller gets null. On success release()
    // hands ownership to the caller.
    if (!NodeMime::encode(data.get(), nodes))
        return nullptr;
    return data.release();
}

// Public way to the same packing for a given list of indexes; the result follows the same rules of
// null and ownership as mimeData.
QMimeData *ZoteroTreeModel::mimeDataForList(const QModelIndexList &indexes) const
{
    const QModelIndexList copy = indexes;
    return mimeData(copy);
}

} // namespace ZoteroMan
} // namespace Orvan
