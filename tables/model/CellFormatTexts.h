#pragma once

#include <QString>
#include <Qt>

class QDomElement;

namespace Orvan {
namespace BibRefLib {
class BibRefStruct;
}
namespace TableLib {

// Texts of cell alignments and frame styles as the table XML stores them: the keys of
// the set bits joined with ";". Readers split at ";", OR the bits of known keys
// (case-sensitive) and ignore the rest.
int alignmentFromString(const QString &text);
Qt::Alignment alignmentToQt(int flags);
QString frameStyleToString(int flags);
int frameStyleFromString(const QString &text);

// A "BibRef" element back into a reference: unknown field keys are skipped and a
// malformed value reads as whatever its type's conversion gives.
BibRefLib::BibRefStruct bibRefFromXml(const QDomElement &element);

} // namespace TableLib
} // namespace Orvan
