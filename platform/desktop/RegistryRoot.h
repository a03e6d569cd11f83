#pragma once

namespace Orvan {
namespace Desktop {

// The two roots under which the program keeps machine-wide and per-user keys.
// On Linux they map to the system and the user configuration folders.
enum class RegistryRoot {
    LocalMachine,
    CurrentUser
};

} // namespace Desktop
} // namespace Orvan
