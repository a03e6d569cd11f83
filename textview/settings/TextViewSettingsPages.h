#pragma once

namespace Orvan {
namespace TView {

// Offers the text side's document settings pages ("Text View", "Table of Contents", "Image Refs"
// and "Table Refs") to the settings dialogs; the program calls it once at start-up.
void registerSettingsPages();

} // namespace TView
} // namespace Orvan
