#pragma once

class QDomElement;

namespace Orvan {
namespace BibRefLib {
class BibRefStruct;
}
namespace TableLib {

// A "BibRef" element back into a reference: unknown field keys are skipped and a
// malformed value reads as whatever its type's conversion gives.
BibRefLib::BibRefStruct bibRefFromXml(const QDomElement &element);

} // namespace TableLib
} // namespace Orvan
