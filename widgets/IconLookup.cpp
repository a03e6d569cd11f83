#include "widgets/IconLookup.h"

#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"

namespace Orvan {
namespace OrvanWidgets {

QIcon databaseIcon(const QString &name)
{
    IconDB::SVGIconDatabase *database = IconDB::SVGIconDatabase::instance();
    return database ? database->icon(name) : QIcon();
}

int databaseButtonSize()
{
    IconDB::SVGIconDatabase *database = IconDB::SVGIconDatabase::instance();
    return database ? database->iconSize() : 32;
}

QPixmap databasePixmap(const QString &name)
{
    // The pixmap database asks the icon database for names it lacks; without the latter
    // start-up has not run, and there is nothing to find.
    if (!IconDB::SVGIconDatabase::instance())
        return QPixmap();
    return IconDB::PixmapDatabaseImpl::Instance()->pixmap(name);
}

} // namespace OrvanWidgets
} // namespace Orvan
