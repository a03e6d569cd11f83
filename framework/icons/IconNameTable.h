#pragma once

#include <QString>
#include <QVector>

namespace Orvan {
namespace IconDB {

// One row of the icon name table: the program's own short name and what draws it.
// `files` is a base and an optional overlay separated by ","; each part is either a
// freedesktop icon name served by the icon theme or a resource path (":/...") of a
// picture we draw ourselves.
struct IconNameRow
{
    const char *name;
    const char *files;
};

// The single place where the program's icon names meet the icon theme.
class IconNameTable
{
public:
    // Names for buttons, menus and pages (the SVG icon database).
    static const QVector<IconNameRow> &iconRows();
    // Fixed pictures (the pixmap database): document kinds, layouts, list styles.
    static const QVector<IconNameRow> &pictureRows();
};

} // namespace IconDB
} // namespace Orvan
