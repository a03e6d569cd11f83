/*
 * Keeps the nodes of the library tree and announces their changes in begin/end pairs. A node sits
 * in its parent's child list and is also its QObject child, so deleting a parent deletes the whole
 * branch. Text such as title and address lives in one value map, while name, group and picture are
 * separate members. Setters change the data between the two signals, and a listener must expect
 * pairs to be nested.
 */
#include "references/online/tree/ZoteroTreeItem.h"

#include "framework/net/DownloadSingleFileHandler.h"

#include <QByteArray>

namespace Orvan {
namespace ZoteroMan {

namespace {

// Registers the pointer type under its short name, as the signals spell it, so that queued
// connections can find it. This runs once, at static initialisation.
const bool metaTypeRegistered = [] {
    qRegisterMetaType<ZoteroTreeItem *>("ZoteroTreeItem*");
    return true;
}();

} // namespace

// The parent makes the announcement, because nothing can be connected to the new item yet. The
// name is stored as given, without the cleaning, numbering and title that setName adds.
ZoteroTreeItem::ZoteroTreeItem(int type, const QString &name, ZoteroTreeItem *parentItem)
    : QObject(parentItem)
    , m_parent(parentItem)
    , m_name(name)
    , m_type(type)
{
    Q_UNUSED(metaTypeRegistered)
    if (parentItem) {
        emit parentItem->beginTreeChange(parentItem);
        parentItem->m_children.append(this);
        emit parentItem->endTreeChange(parentItem);
    }
}

ZoteroTreeItem::ZoteroTreeItem(int type, const QString &name, QObject *parent)
    : QObject(parent)
    , m_name(name)
    , m_type(type)
{
}

ZoteroTreeItem::~ZoteroTreeItem()
{
    emit beginTreeChange(this);
    const QList<QPointer<ZoteroTreeItem>> children = m_children;
    // The list is emptied before the children die, so each child's destructor finds itself no
    // longer listed and does not call removeChild on this item.
    m_children.clear();
    for (const QPointer<ZoteroTreeItem> &child : children)
        delete child.data();
    emit endTreeChange(this);
    // An item deleted on its own leaves no empty row behind in its parent.
    if (ZoteroTreeItem *parentItem = m_parent.data()) {
        if (parentItem->m_children.contains(QPointer<ZoteroTreeItem>(this)))
            parentItem->removeChild(this);
    }
}

void ZoteroTreeItem::clear()
{
    emit beginTreeChange(this);
    const QList<QPointer<ZoteroTreeItem>> children = m_children;
    m_children.clear();
    for (const QPointer<ZoteroTreeItem> &child : children)
        delete child.data();
    emit endTreeChange(this);
}

// The QObject parent and m_parent stay as they are, so an item taken out is still deleted with
// this one.
void ZoteroTreeItem::removeChild(ZoteroTreeItem *item)
{
    emit beginTreeChange(this);
    m_children.removeAll(QPointer<ZoteroTreeItem>(item));
    emit endTreeChange(this);
}

int ZoteroTreeItem::row() const
{
    if (!m_parent)
        return 0;
    // An item its parent no longer lists is not found (-1) and reports row 0.
    return qMax(0, m_parent->m_children.indexOf(QPointer<ZoteroTreeItem>(const_cast<ZoteroTreeItem *>(this))));
}

QList<ZoteroTreeItem *> ZoteroTreeItem::siblings() const
{
    QList<ZoteroTreeItem *> result;
    if (!m_parent)
        return result;
    for (const QPointer<ZoteroTreeItem> &child : m_parent->m_children) {
        if (child && child.data() != this)
            result.append(child.data());
    }
    return result;
}

void ZoteroTreeItem::setName(const QString &name)
{
    emit beginItemChange(this);
    QString base = name;
    base.remove(QLatin1Char('/'));
    QStringList taken;
    for (ZoteroTreeItem *sibling : siblings())
        taken.append(sibling->name());
    QString candidate = base;
    // With siblings "AB" and "AB (0)", the name "A/B" first becomes "AB", then "AB (0)", and ends
    // as "AB (1)". The number is added to the base each time, so suffixes do not pile up. The
    // item's own old name does not count as taken.
    for (int number = 0; taken.contains(candidate); ++number)
        candidate = base + QStringLiteral(" (%1)").arg(number);
    m_name = candidate;
    setTitle(candidate);
    emit endItemChange(this);
}

void ZoteroTreeItem::setGroupId(const QString &groupId)
{
    emit beginItemChange(this);
    m_groupId = groupId;
    emit endItemChange(this);
}

void ZoteroTreeItem::setValue(const QString &key, const QVariant &value)
{
    emit beginItemChange(this);
    m_values.insert(key, value);
    emit endItemChange(this);
}

void ZoteroTreeItem::setValues(const QVariantMap &values)
{
    emit beginItemChange(this);
    // The whole map is replaced, so a title set earlier through setName is lost unless the new
    // values bring their own; the name itself stays.
    m_values = values;
    emit endItemChange(this);
}

void ZoteroTreeItem::setTitle(const QString &title)
{
    setValue(QStringLiteral("title"), title);
}

void ZoteroTreeItem::setUrl(const QUrl &url)
{
    setValue(QStringLiteral("url"), url);
}

void ZoteroTreeItem::loadImage()
{
    if (m_type != ArtworkItem || !m_image.isNull())
        return;
    const QUrl address = url();
    // A library item may name any address; only web pictures are fetched.
    const QString scheme = address.scheme().toLower();
    QByteArray bytes;
    if (address.isValid() && (scheme == QLatin1String("http") || scheme == QLatin1String("https")))
        bytes = Orvan::UIUtil::DownloadSingleFileHandler::download(address, nullptr, nullptr, nullptr, nullptr, false,
                                                                  QString());
    // A refused address, such as one with the scheme "file", leaves the bytes empty and so ends in
    // the same failure branch as data that is no picture.
    const QImage picture = bytes.isEmpty() ? QImage() : QImage::fromData(bytes);
    if (picture.isNull()) {
        // Announced, so that the item's icon shows the failure.
        emit beginItemChange(this);
        m_imageState = ImageFailed;
        emit endItemChange(this);
        return;
    }
    emit beginItemChange(this);
    m_image = picture;
    m_imageState = ImageLoaded;
    emit endItemChange(this);
}

} // namespace ZoteroMan
} // namespace Orvan
