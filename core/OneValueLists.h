#pragma once

#include <QVector>

namespace Orvan {
namespace Util {

// Lists of one value, shared where the value is common: the per-layer lists a file holds
// have one value in a one-layer document, and each read would otherwise be an allocation
// kept by every node. A holder that changes its list takes its own copy on the write.
QVector<bool> oneBoolList(bool value);
QVector<int> oneIntList(int value);

} // namespace Util
} // namespace Orvan
