/*
 * Keeps the texts in one static array that set and get reach through the same function; it is
 * built on first use, so code running early may already call them.
 */
#include "core/ApplicationStrings.h"

namespace Orvan {
namespace Util {

namespace {

QByteArray *applicationStringSlots()
{
    static QByteArray texts[ApplicationStrings::SlotCount];
    return texts;
}

} // namespace

void ApplicationStrings::set(int index, const char *text)
{
    if (!text || index < 0 || index >= SlotCount)
        return;
    applicationStringSlots()[index] = QByteArray(text);
}

QByteArray ApplicationStrings::get(int index)
{
    if (index < 0 || index >= SlotCount)
        return QByteArray();
    return applicationStringSlots()[index];
}

} // namespace Util
} // namespace Orvan
