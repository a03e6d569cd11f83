#include "framework/settings/SettingsVariableContainer.h"

namespace Orvan {
namespace UIUtil {

SettingsVariableContainer::~SettingsVariableContainer() = default;

} // namespace UIUtil
} // namespace Orvan
