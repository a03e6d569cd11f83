#pragma once

#include <QString>

namespace Orvan {
namespace Util {

// The user's shell folders, with native separators.

// The desktop folder; the home folder when the desktop gives none.
QString desktopFolderPath();
// The documents folder; empty when the desktop gives none.
QString documentsFolderPath();
// The pictures folder; the home folder when the desktop gives none.
QString picturesFolderPath();
// The system temporary folder, else the documents folder + "/Temp". With create the
// folder is made (with its parents) when it is missing.
QString tempFolderPath(bool create);

} // namespace Util
} // namespace Orvan
