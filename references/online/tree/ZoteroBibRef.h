#pragma once

#include "references/model/BibRefStruct.h"

#include <QString>

namespace Orvan {
namespace ZoteroMan {

class ZoteroTreeItem;

// The reference record of a library item, from its data; keys it does not know are ignored,
// so it never fails.
BibRefLib::BibRefStruct toBibRef(const ZoteroTreeItem &item);

// One creator's display form: "last, first", or whichever of the two is there.
QString personName(const QString &first, const QString &last);

} // namespace ZoteroMan
} // namespace Orvan
