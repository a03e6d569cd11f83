#pragma once

namespace Orvan {
namespace Persistence {

// Hands the export-type factory the makers of this library's exporters; start-up calls it
// once, before any export. Calling it again changes nothing.
void registerExporters();

} // namespace Persistence
} // namespace Orvan
