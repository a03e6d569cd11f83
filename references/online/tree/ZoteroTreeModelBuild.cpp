// The tree built from the web service's answers: collections, items and groups.
#include "references/online/tree/ZoteroTreeItem.h"
#include "references/online/tree/ZoteroTreeModel.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QUrl>
#include <QVariant>

namespace Orvan {
namespace ZoteroMan {

namespace {

// A document that is not an array counts as an empty list.
QJsonArray elementsOf(const QJsonDocument &document)
{
    return document.isArray() ? document.array() : QJsonArray();
}

// Only string entries can match key, and a value that is not an array lists no collection at all.
bool listsCollection(const QJsonValue &collections, const QString &key)
{
    if (!collections.isArray())
        return false;
    for (const QJsonValue &value : collections.toArray()) {
        if (value.isString() && value.toString() == key)
            return true;
    }
    return false;
}

} // namespace

// The key comes from the enclosing element, while type, title, url and values are read from its
// inner data object. Any itemType other than "artwork", a missing one included, gives a reference
// item.
ZoteroTreeItem *ZoteroTreeModel::makeItem(const QJsonObject &data, const QString &key, ZoteroTreeItem *parent)
{
    const bool artwork = data.value(QStringLiteral("itemType")).toString() == QLatin1String("artwork");
    auto *item = new ZoteroTreeItem(artwork ? ZoteroTreeItem::ArtworkItem : ZoteroTreeItem::ReferenceItem, key, parent);
    item->setTitle(data.value(QStringLiteral("title")).toString());
    item->setValues(data.toVariantMap());
    item->setUrl(QUrl(data.value(QStringLiteral("url")).toString()));
    return item;
}

// Each collection with a key becomes a folder directly under parent, and the whole item list is
// scanned again for each folder. Both guards return before beginReset, so resets stay paired.
void ZoteroTreeModel::addCollections(ZoteroTreeItem *parent, const QJsonDocument &collections,
                                     const QJsonDocument &items)
{
    if (!m_root || !parent)
        return;
    beginReset();
    // Keys left from an earlier build would make addItems skip unfiled items that the new tree
    // still needs.
    m_placedKeys.clear();
    const QJsonArray collectionList = elementsOf(collections);
    if (collectionList.isEmpty()) {
        // Without collections, one scan with no folder still places the unfiled items under
        // parent.
        addItems(QString(), nullptr, parent, items);
    } else {
        for (const QJsonValue &element : collectionList) {
            if (!element.isObject())
                continue;
            const QJsonObject collection = element.toObject();
            const QString key = collection.value(QStringLiteral("key")).toString();
            if (key.isEmpty())
                continue;
            auto *folder = new ZoteroTreeItem(ZoteroTreeItem::CollectionItem, key, parent);
            folder->setTitle(collection.value(QStringLiteral("data")).toObject().value(QStringLiteral("name")).toString());
            addItems(key, folder, parent, items);
        }
    }
    endReset();
}

// Opens no reset of its own and never clears the placed keys; addCollections does both around its
// calls.
void ZoteroTreeModel::addItems(const QString &collectionKey, ZoteroTreeItem *collectionItem,
                               ZoteroTreeItem *unfiledParent, const QJsonDocument &items)
{
    if (!m_root)
        return;
    const QString collectionsKey = QStringLiteral("collections");
    for (const QJsonValue &element : elementsOf(items)) {
        if (!element.isObject())
            continue;
        const QJsonObject object = element.toObject();
        const QString key = object.value(QStringLiteral("key")).toString();
        const QJsonValue dataValue = object.value(QStringLiteral("data"));
        if (key.isEmpty() || !dataValue.isObject())
            continue;
        const QJsonObject data = dataValue.toObject();
        if (!data.contains(collectionsKey))
            continue;
        const QJsonValue collections = data.value(collectionsKey);
        // An item listed in two collections gets one tree item in each folder, and its key is then
        // recorded twice.
        if (collectionItem && listsCollection(collections, collectionKey)) {
            makeItem(data, key, collectionItem);
            m_placedKeys.append(key);
            continue;
        }
        // An empty array marks an unfiled item. One filed only in other collections has a
        // non-empty array and is passed over in this scan.
        if (collections.isArray() && collections.toArray().isEmpty() && unfiledParent) {
            // With three folders the list is scanned three times: an unfiled item is made in the
            // first scan and skipped in the next two. Unfiled attachments get no tree item.
            if (m_placedKeys.contains(key)
                || data.value(QStringLiteral("itemType")).toString() == QLatin1String("attachment"))
                continue;
            makeItem(data, key, unfiledParent);
            m_placedKeys.append(key);
        }
    }
}

QList<QPointer<ZoteroTreeItem>> ZoteroTreeModel::addGroups(ZoteroTreeItem *parent, const QJsonDocument &groups)
{
    QList<QPointer<ZoteroTreeItem>> result;
    // An object passes this test but counts as an empty list, so the result is empty for it too.
    if (!m_root || !parent || (!groups.isArray() && !groups.isObject()))
        return result;
    beginReset();
    for (const QJsonValue &element : elementsOf(groups)) {
        if (!element.isObject())
            continue;
        const QJsonObject group = element.toObject();
        // The JSON number goes through an integer, so 12345 becomes "12345" without exponent or
        // fraction; a missing id becomes "0".
        const QString id = QString::number(group.value(QStringLiteral("id")).toVariant().toLongLong());
        auto *item = new ZoteroTreeItem(ZoteroTreeItem::GroupItem, id, parent);
        item->setGroupId(id);
        item->setTitle(group.value(QStringLiteral("data")).toObject().value(QStringLiteral("name")).toString());
        result.append(item);
    }
    endReset();
    return result;
}

} // namespace ZoteroMan
} // namespace Orvan
