#pragma once

#include <QIcon>
#include <QPixmap>
#include <QString>

namespace Orvan {
namespace IconDB {

// Icons for buttons, menus and pages, found by short lower-case names.
class IconDatabase
{
public:
    virtual ~IconDatabase() = default;

    virtual QIcon icon(const QString &name) = 0;
    virtual QPixmap pixmap(const QString &name, int size) = 0;
    virtual QPixmap pixmap(const QString &name) = 0;
    // Asked by the pixmap and marker databases for names they lack.
    virtual QPixmap fallbackPixmap(const QString &name) = 0;
    virtual QPixmap fallbackPixmap(const QString &name, int size) = 0;
    virtual int iconSize() const = 0;
    virtual QIcon icon(const QString &name, const QString &secondName, int size) = 0;
};

} // namespace IconDB
} // namespace Orvan
