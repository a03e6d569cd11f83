#pragma once

#include "references/model/BibRefStruct.h"

#include <QList>
#include <QString>

class QDomNode;

namespace Orvan {
namespace Persistence {

// EndNote's XML export: a "records" element of "record" elements, read by a fixed set of
// element names at any depth.
bool isEndNoteXMLText(const QString &text);
QList<BibRefLib::BibRefStruct> readEndNoteXMLText(const QString &text);
void readEndNoteElement(const QDomNode &node, BibRefLib::BibRefStruct &record);
BibRefLib::BibUtils::RefType endNoteRefTypeFromName(const QString &name);

} // namespace Persistence
} // namespace Orvan
