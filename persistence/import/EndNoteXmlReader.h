#pragma once

#include "persistence/import/PartialXmlDocument.h"
#include "references/model/BibRefStruct.h"

#include <QList>
#include <QString>

class QDomNode;

namespace Orvan {
namespace Persistence {

// EndNote's XML export: a "records" element of "record" elements, read by a fixed set of
// element names at any depth. The test accepts a damaged text only when asked to, and then by
// what comes before the damage; the reader gives the records that end before the damage, and
// tells where it is.
bool isEndNoteXMLText(const QString &text, bool acceptDamaged = false);
QList<BibRefLib::BibRefStruct> readEndNoteXMLText(const QString &text, XmlDamage *damage = nullptr);
void readEndNoteElement(const QDomNode &node, BibRefLib::BibRefStruct &record);
BibRefLib::BibUtils::RefType endNoteRefTypeFromName(const QString &name);

} // namespace Persistence
} // namespace Orvan
