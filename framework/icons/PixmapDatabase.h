#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace Orvan {
namespace IconDB {

// Fixed pictures (document kinds, layouts, list styles) found by name.
class PixmapDatabase
{
public:
    virtual ~PixmapDatabase() = default;

    virtual QPixmap pixmap(const QString &name, int size) = 0;
    virtual QPixmap pixmap(const QString &name, const QSize &size) = 0;
    virtual QPixmap pixmap(const QString &name) = 0;
    // Takes ownership of the pixmap.
    virtual void insert(const QString &name, QPixmap *pixmap) = 0;
    virtual bool contains(const QString &name) const = 0;
};

} // namespace IconDB
} // namespace Orvan
