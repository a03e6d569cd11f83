/*
 * Translates between colour names and colours through maps built once from the named-colour table.
 * Reading tries the table, then "#" text, then the names QColor knows. Writing prefers a table
 * name and falls back to the colour's text form. The maps are shared by both directions and are
 * not changed once built.
 */
#include "richtext/NamedColors.h"

#include "richtext/NamedColorTable.h"
#include "richtext/TextForms.h"

#include <QCoreApplication>
#include <QHash>
#include <QMap>

namespace Orvan {
namespace UIUtil {

namespace {

struct NamedColorMaps
{
    QHash<QRgb, const char *> nameOfColor; // first row of each value wins
    QMap<QString, QColor> colorOfName;     // first row of each name wins
    QStringList names;

    NamedColorMaps()
    {
        for (int i = 0; i < namedColorTableSize; ++i) {
            const NamedColorRow &row = namedColorTable[i];
            const QRgb rgb = qRgb(row.red, row.green, row.blue);
            if (!nameOfColor.contains(rgb))
                nameOfColor.insert(rgb, row.name);
            const QString name = QString::fromLatin1(row.name);
            const QColor colour(rgb);
            if (!colorOfName.contains(name))
                colorOfName.insert(name, colour);
            // Lookups use lower-cased text, so a camel-case row is found only through this second
            // key.
            const QString lower = name.toLower();
            if (!colorOfName.contains(lower))
                colorOfName.insert(lower, colour);
        }
        names = colorOfName.keys();
    }
};

const NamedColorMaps &maps()
{
    // Built at the first call; the language runs this initialization once even if several threads
    // arrive together.
    static const NamedColorMaps instance;
    return instance;
}

} // namespace

QColor colorFromName(const QString &text)
{
    const NamedColorMaps &m = maps();
    const auto it = m.colorOfName.constFind(text.toLower());
    if (it != m.colorOfName.constEnd())
        return it.value();
    if (text.startsWith(QLatin1Char('#')))
        return colorFromString(text);
    // Checked first so that unknown names give an invalid colour without a warning.
    if (!QColor::isValidColor(text))
        return QColor();
    return QColor(text);
}

QString colorToText(const QColor &colour)
{
    // Must come before the lookup: qRgb drops alpha, so transparent (0,0,0,0) would otherwise be
    // looked up as opaque black.
    if (colour == QColor(Qt::transparent))
        return QCoreApplication::translate("ColorToText", "none");
    const NamedColorMaps &m = maps();
    const auto it = m.nameOfColor.constFind(qRgb(colour.red(), colour.green(), colour.blue()));
    if (it != m.nameOfColor.constEnd())
        return QCoreApplication::translate("ColorToText", it.value());
    return colorToString(colour);
}

QStringList namedColorNames()
{
    return maps().names;
}

} // namespace UIUtil
} // namespace Orvan
