/*
 * Supplies defaults for importers, with the file-dialog patterns derived from the subclass's
 * suffixes().
 */
#include "persistence/native/DocImporter.h"

namespace Orvan {
namespace Persistence {

DocImporter::DocImporter() = default;

DocImporter::~DocImporter() = default;

QStringList DocImporter::nameFilters() const
{
    QStringList filters;
    const QStringList suffixList = suffixes();
    filters.reserve(suffixList.size());
    for (const QString &suffix : suffixList)
        filters.append(QStringLiteral("*.%1").arg(suffix));
    return filters;
}

QString DocImporter::combinedNameFilter() const
{
    // Suffixes "htm" and "html" give "*.htm *.html"; no suffixes give an empty text.
    return nameFilters().join(QLatin1Char(' '));
}

QStringList DocImporter::shapeNames() const
{
    return {};
}

} // namespace Persistence
} // namespace Orvan
