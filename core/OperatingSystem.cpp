/*
 * Answers with fixed Linux texts, without asking the system at run time.
 */
#include "core/OperatingSystem.h"

namespace Orvan {
namespace Util {

QString operatingSystemKey()
{
    return QStringLiteral("linux");
}

QString operatingSystemName()
{
    return QStringLiteral("Linux");
}

} // namespace Util
} // namespace Orvan
