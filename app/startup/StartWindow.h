#pragma once

class QMainWindow;

namespace Orvan {
namespace OrvanApp {

struct StartupHandOver;

// The program's first window while document windows are still to come: an empty main window
// with its own container of managers, set up the way every document window's will be. Its
// showing lets the program end when the last window closes.
QMainWindow *openStartWindow(const StartupHandOver &handOver);

} // namespace OrvanApp
} // namespace Orvan
