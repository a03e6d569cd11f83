#pragma once

namespace Orvan {
namespace SpellCheckerLib {

// Makes the text edits and line edits of the program get this library's spelling adapters
// (through the makers of SpellTextEditIF and SpellLineEditIF). Called once at start-up.
void registerSpellAdapterMakers();

} // namespace SpellCheckerLib
} // namespace Orvan
