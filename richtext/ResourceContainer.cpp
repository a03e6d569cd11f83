/*
 * Stores images and data under text keys and copies them into text documents on request. The image
 * and data methods are thin wrappers that reach the map through the generic resource methods. With
 * a parent, lookups are passed up and the own map is not consulted, while additions are stored at
 * both levels.
 */
#include "richtext/ResourceContainer.h"

#include <QTextDocument>

namespace Orvan {
namespace UIUtil {

// The parent is not owned: it is never deleted here and must outlive this container.
ResourceContainer::ResourceContainer(ResourceContainer *parent) : m_parent(parent)
{
}

ResourceContainer::~ResourceContainer() = default;

QString ResourceContainer::keyOf(int type, const QString &name)
{
    return QString::number(type) + QLatin1Char('-') + name;
}

QVariant ResourceContainer::loadResource(int type, const QUrl &name)
{
    if (m_parent)
        return m_parent->loadResource(type, name);
    // Only the decoded path takes part in the key: "my%20pic.png" is looked up as "my pic.png",
    // and any scheme, host or query is dropped.
    return resource(type, name.path(QUrl::FullyDecoded));
}

QVariant ResourceContainer::resource(int type, const QString &name)
{
    if (m_parent)
        return m_parent->resource(type, name);
    return m_resources.value(keyOf(type, name));
}

void ResourceContainer::addResource(int type, const QString &name, const QVariant &value)
{
    // No return here, unlike in the lookups: addResourcesToDocument reads only the own map, so the
    // value must be kept here too. An existing key gets the new value.
    if (m_parent)
        m_parent->addResource(type, name, value);
    m_resources.insert(keyOf(type, name), value);
}

bool ResourceContainer::hasResource(int type, const QUrl &name)
{
    if (m_parent)
        return m_parent->hasResource(type, name);
    return hasResource(type, name.path(QUrl::FullyDecoded));
}

bool ResourceContainer::hasResource(int type, const QString &name)
{
    if (m_parent)
        return m_parent->hasResource(type, name);
    return m_resources.contains(keyOf(type, name));
}

QImage ResourceContainer::image(const QUrl &name)
{
    return loadResource(ImageType, name).value<QImage>();
}

QImage ResourceContainer::image(const QString &name)
{
    return resource(ImageType, name).value<QImage>();
}

QString ResourceContainer::addImage(const QString &name, const QImage &image)
{
    addResource(ImageType, name, image);
    return name;
}

bool ResourceContainer::hasImage(const QUrl &name)
{
    return hasResource(ImageType, name);
}

bool ResourceContainer::hasImage(const QString &name)
{
    return hasResource(ImageType, name);
}

QByteArray ResourceContainer::data(const QUrl &name)
{
    return loadResource(DataType, name).toByteArray();
}

QByteArray ResourceContainer::data(const QString &name)
{
    return resource(DataType, name).toByteArray();
}

QString ResourceContainer::addData(const QString &name, const QByteArray &bytes)
{
    addResource(DataType, name, bytes);
    return name;
}

bool ResourceContainer::hasData(const QUrl &name)
{
    return hasResource(DataType, name);
}

bool ResourceContainer::hasData(const QString &name)
{
    return hasResource(DataType, name);
}

void ResourceContainer::addResourcesToDocument(QTextDocument *document, const QSize &maxImageSize) const
{
    if (!document)
        return;
    // Keys sort as text, so "101-" entries come before "2-" ones.
    for (auto it = m_resources.constBegin(); it != m_resources.constEnd(); ++it) {
        // Only the first "-" separates type and name; names may hold more.
        const QString &key = it.key();
        const int dash = key.indexOf(QLatin1Char('-'));
        if (dash < 0)
            continue;
        bool ok = false;
        // A negative type is skipped too: "-1-x" has its first dash at 0, which leaves an empty
        // type text that fails to convert.
        const int type = key.left(dash).toInt(&ok);
        if (!ok || type < 0)
            continue;
        const QUrl url(key.mid(dash + 1), QUrl::TolerantMode);

        // A default QSize() is -1 x -1, which is not null; it passes this test but is stopped by
        // isValid below, so the image keeps its size.
        if (type != ImageType || maxImageSize.isNull()) {
            document->addResource(type, url, it.value());
            continue;
        }
        QImage image = it.value().value<QImage>();
        // Either side being too large is enough: 800 x 600 with a limit of 400 x 400 becomes 400 x
        // 300.
        if (maxImageSize.isValid()
            && (image.width() > maxImageSize.width() || image.height() > maxImageSize.height()))
            image = image.scaled(maxImageSize, Qt::KeepAspectRatio, Qt::SmoothTransformation);
        document->addResource(ImageType, url, image);
    }
}

} // namespace UIUtil
} // namespace Orvan
