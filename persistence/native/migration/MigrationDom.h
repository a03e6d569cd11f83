#pragma once

#include <QDomElement>
#include <QString>
#include <QVector>

class QDomDocument;

namespace Orvan {
namespace Persistence {

// The elements of a tag name anywhere in the document, in document order, held apart from
// Qt's live list so that a migration step may rename, move or remove them while walking.
QVector<QDomElement> migrationElements(const QDomDocument &document, const QString &tag);

} // namespace Persistence
} // namespace Orvan
