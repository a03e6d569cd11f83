#pragma once

#include "references/online/tree/ZoteroTreeItem.h"

#include <QAbstractItemModel>
#include <QJsonDocument>
#include <QList>
#include <QPointer>
#include <QStringList>

class QMimeData;

namespace Orvan {
namespace ZoteroMan {

// The online library's tree for a tree view: accounts, groups, collections and items under
// one root. Items dragged or copied out of it become reference or image ideas in the
// program's own clipboard format; nothing can be dropped onto it.
class ZoteroTreeModel : public QAbstractItemModel
{
    Q_OBJECT
public:
    explicit ZoteroTreeModel(QObject *parent = nullptr);
    ~ZoteroTreeModel() override;

    ZoteroTreeItem *rootItem() const { return m_root.data(); }
    ZoteroTreeItem *itemFromIndex(const QModelIndex &index) const;
    // Follows the item's changes (the panel watches every account).
    void watchItem(ZoteroTreeItem *item);
    // The icon name of an item as the view shows it; empty for the root.
    static QString iconName(const ZoteroTreeItem *item);

    // --- building from the web service's JSON ---
    // The collections under parent, the items under their collections, the unfiled items
    // under parent.
    void addCollections(ZoteroTreeItem *parent, const QJsonDocument &collections, const QJsonDocument &items);
    // The items of one collection; unfiled items go under unfiledParent once per call of
    // addCollections.
    void addItems(const QString &collectionKey, ZoteroTreeItem *collectionItem, ZoteroTreeItem *unfiledParent,
                  const QJsonDocument &items);
    // One group item per group, in document order.
    QList<QPointer<ZoteroTreeItem>> addGroups(ZoteroTreeItem *parent, const QJsonDocument &groups);
    QStringList placedKeys() const { return m_placedKeys; }

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &index) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    virtual QMimeData *mimeDataForList(const QModelIndexList &indexes) const;

public slots:
    void handleBeginItemChange(ZoteroTreeItem *item);
    void handleEndItemChange(ZoteroTreeItem *item);
    void handleBeginTreeChange(ZoteroTreeItem *item);
    void handleEndTreeChange(ZoteroTreeItem *item);

private:
    // Resets nest: a build that adds items under a watched account resets the view once.
    void beginReset();
    void endReset();
    ZoteroTreeItem *makeItem(const QJsonObject &object, const QString &key, ZoteroTreeItem *parent);

    QPointer<ZoteroTreeItem> m_root;
    QStringList m_placedKeys;
    int m_resetDepth = 0;
};

} // namespace ZoteroMan
} // namespace Orvan
