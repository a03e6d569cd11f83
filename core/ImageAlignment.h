#pragma once

#include <QString>

namespace Orvan {
namespace Util {

// Placement of a background image; the key texts are stored in documents.
enum ImageAlignment : int {
    ImageAlignmentNotAligned = 0,
    ImageAlignmentCentered = 1,
    ImageAlignmentStretched = 2,
    ImageAlignmentTiled = 3
};

// Empty text for an unknown value.
QString imageAlignmentToKey(int value);
// -1 for an unknown key.
int imageAlignmentFromKey(const QString &key);

} // namespace Util
} // namespace Orvan
