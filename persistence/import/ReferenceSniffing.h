#pragma once

#include "references/model/BibRefStruct.h"

#include <QList>
#include <QString>

class QMimeData;

namespace Orvan {
namespace Persistence {

// References that arrive as text (clipboard, drag, dropped file): EndNote XML, RIS with the
// refer style, and PubMed XML. None of these reports an error; no references is the answer.
bool isReferenceText(const QString &text);
bool canDecodeReferences(const QMimeData *data);
bool isReferenceFile(const QString &fileName);
QList<BibRefLib::BibRefStruct> readReferencesFromText(const QString &text);
QList<BibRefLib::BibRefStruct> readReferencesFromMime(const QMimeData *data);
QList<BibRefLib::BibRefStruct> readReferencesFromFile(const QString &fileName);

} // namespace Persistence
} // namespace Orvan
