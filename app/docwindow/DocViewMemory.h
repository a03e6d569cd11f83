#pragma once

#include <QString>

namespace Orvan {
namespace DocWindowMan {

// How a document's window last shared itself between map and text, remembered per file in
// the user's settings, so that a document opens the way it was saved and left. Only the
// most recent files are kept.
class DocViewMemory
{
public:
    struct Views
    {
        int layout = 0;
        double textShare = 0;
        double mapShare = 1;
    };

    static constexpr int MaximumFiles = 50;

    static void remember(const QString &filePath, const Views &views);
    // False when nothing is remembered for the file.
    static bool recall(const QString &filePath, Views *views);
};

} // namespace DocWindowMan
} // namespace Orvan
