#pragma once

namespace Orvan {
namespace OptionsUI {
class OptionsSettingsContainer;
class OptionsSignaller;
} // namespace OptionsUI

namespace OrvanWidgets {

// The program options every window and control of this library follows (button labels,
// status bar, movable tool bars, animated buttons), from the application environment.
Orvan::OptionsUI::OptionsSettingsContainer *programOptions();
// Announces their changes; null only when the store is no QObject.
Orvan::OptionsUI::OptionsSignaller *programOptionsSignaller();

} // namespace OrvanWidgets
} // namespace Orvan
