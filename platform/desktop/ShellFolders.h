#pragma once

#include <QString>

namespace Orvan {
namespace Desktop {

// The user's shell folders from QStandardPaths. Each answers an empty text when the
// desktop gives none, so that callers can apply their own fallbacks.
class ShellFolders
{
public:
    static QString desktop();
    static QString documents();
    static QString pictures();
    // Per-user application data, the base of per-version data folders.
    static QString applicationData();
    static QString temp();
    static QString home();
};

} // namespace Desktop
} // namespace Orvan
