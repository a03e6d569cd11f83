#pragma once

namespace Orvan {
namespace Desktop {

// Asks the C library to back the heap with large memory pages, by starting the program once
// more with that setting, before anything else has run. A map of ten thousand ideas touches
// tens of thousands of fresh small pages, and on virtual machines each first touch costs
// more than the work done in it. Does nothing where the C library has no such setting, when
// the user has chosen it either way, or when the program cannot be started again (the
// program then goes on with the ordinary heap).
void useLargeHeapPages(char **argv);

} // namespace Desktop
} // namespace Orvan
