/*
 * Collects handles, not copies of the nodes, so changing an element of the returned vector changes
 * the document it was found in; no match gives an empty vector.
 */
#include "persistence/native/migration/MigrationDom.h"

#include <QDomDocument>
#include <QDomNodeList>

namespace Orvan {
namespace Persistence {

QVector<QDomElement> migrationElements(const QDomDocument &document, const QString &tag)
{
    const QDomNodeList nodes = document.elementsByTagName(tag);
    QVector<QDomElement> elements;
    elements.reserve(nodes.count());
    for (int i = 0; i < nodes.count(); ++i)
        elements.append(nodes.item(i).toElement());
    return elements;
}

} // namespace Persistence
} // namespace Orvan
