#pragma once

#include <QString>

namespace Orvan {
namespace Util {

// The operating system's key, sent as the "os" key of web queries.
QString operatingSystemKey();
// The operating system as shown in information texts.
QString operatingSystemName();

} // namespace Util
} // namespace Orvan
