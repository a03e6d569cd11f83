#pragma once

#include <QByteArray>

namespace Orvan {
namespace Util {

// The product's identity texts, one 8-bit text per slot (0 to 20), all empty at first.
// Start-up fills them once from the product identity; slot 16 is the host name of the
// update-information service. Lives for the whole run.
class ApplicationStrings
{
public:
    static constexpr int SlotCount = 21;

    // A null text and a slot outside 0 to 20 are ignored.
    static void set(int index, const char *text);
    // Empty for a slot outside 0 to 20.
    static QByteArray get(int index);
};

} // namespace Util
} // namespace Orvan
