#pragma once

#include <QPixmap>
#include <QSize>
#include <QString>

namespace Orvan {
namespace IconDB {

// The marker pictures that ideas can carry, found by name in any letter case.
class MarkerDatabase
{
public:
    virtual ~MarkerDatabase() = default;

    virtual QPixmap pixmap(const QString &name, int size) = 0;
    virtual QPixmap pixmap(const QString &name, const QSize &size) = 0;
    virtual QPixmap pixmap(const QString &name) = 0;
    // Adds the marker file of that name from the program's marker resources.
    virtual void addMarker(const QString &fileName) = 0;
    // Takes ownership of the pixmap.
    virtual void insert(const QString &name, QPixmap *pixmap) = 0;
    virtual bool contains(const QString &name) const = 0;
};

} // namespace IconDB
} // namespace Orvan
