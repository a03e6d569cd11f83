#pragma once

namespace Orvan {
namespace Util {
class VariableDef;
}

namespace UIUtil {

// One row of an options area's static table of default texts. A table ends at the
// first row whose definition is null, unnamed or of type 0.
struct SettingDefault
{
    const Orvan::Util::VariableDef *definition;
    const char *defaultText;   // ASCII; null counts as empty
};

} // namespace UIUtil
} // namespace Orvan
