#pragma once

namespace Orvan {
namespace Desktop {

// Gives the memory pages the heap holds free back to the system. The C library keeps what a
// large tree freed (a parsed file) for later requests, and only the part at the top of the
// heap goes back by itself, so a document opened through a whole-file parse would keep the
// parse's size resident long after it. It walks the whole heap: call it once after such a
// drop, when the memory is not about to be asked for again. Does nothing where the C library
// cannot.
void giveFreedHeapBack();

} // namespace Desktop
} // namespace Orvan
