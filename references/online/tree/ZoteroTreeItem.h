#pragma once

#include <QImage>
#include <QList>
#include <QMetaType>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QUrl>
#include <QVariant>
#include <QVariantMap>

namespace Orvan {
namespace ZoteroMan {

// A node of the online library's tree: the root, an account (connection), a group, a
// collection, or a reference or artwork item. Every change of the node and of its child list
// is announced, so that the model can follow.
class ZoteroTreeItem : public QObject
{
    Q_OBJECT
public:
    enum ItemType {
        RootItem = 0,
        GroupItem = 1,
        ConnectionItem = 2,
        CollectionItem = 3,
        ReferenceItem = 4,
        ArtworkItem = 6,
    };

    enum ImageState { ImageNotLoaded = 0, ImageLoaded = 1, ImageFailed = 2 };

    // A child of the parent item, appended to its children.
    ZoteroTreeItem(int type, const QString &name, ZoteroTreeItem *parentItem);
    // An item without a parent item (the model's root).
    ZoteroTreeItem(int type, const QString &name, QObject *parent);
    ~ZoteroTreeItem() override;

    const QList<QPointer<ZoteroTreeItem>> &children() const { return m_children; }
    ZoteroTreeItem *parentItem() const { return m_parent.data(); }
    // Takes the item out of the child list without deleting it.
    void removeChild(ZoteroTreeItem *item);
    // Position among the parent's children; 0 without a parent.
    int row() const;
    // The parent's other children that still exist.
    QList<ZoteroTreeItem *> siblings() const;

    QString name() const { return m_name; }
    // "/" removed; a name a sibling has already gets " (0)", " (1)", ... Also the title.
    void setName(const QString &name);
    QString groupId() const { return m_groupId; }
    void setGroupId(const QString &groupId);

    QVariant value(const QString &key) const { return m_values.value(key); }
    void setValue(const QString &key, const QVariant &value);
    QVariantMap values() const { return m_values; }
    void setValues(const QVariantMap &values);
    QString title() const { return value(QStringLiteral("title")).toString(); }
    void setTitle(const QString &title);
    QUrl url() const { return value(QStringLiteral("url")).toUrl(); }
    void setUrl(const QUrl &url);

    QImage image() const { return m_image; }
    int imageState() const { return m_imageState; }
    // Fetches an artwork item's picture from its web address, once it has loaded; a failure
    // leaves the picture null, so the next activation tries again.
    void loadImage();

public slots:
    virtual void clear();
    virtual int itemType() const { return m_type; }

signals:
    void beginItemChange(ZoteroTreeItem *item);
    void endItemChange(ZoteroTreeItem *item);
    void beginTreeChange(ZoteroTreeItem *item);
    void endTreeChange(ZoteroTreeItem *item);

private:
    QList<QPointer<ZoteroTreeItem>> m_children;
    QPointer<ZoteroTreeItem> m_parent;
    QString m_name;
    QString m_groupId;
    QVariantMap m_values;
    int m_type;
    QImage m_image;
    int m_imageState = ImageNotLoaded;
};

} // namespace ZoteroMan
} // namespace Orvan

Q_DECLARE_METATYPE(Orvan::ZoteroMan::ZoteroTreeItem *)
