#pragma once

namespace Orvan {
namespace Office {

// Registers the back ends that stand in for the office programs (the Word .docx writer and,
// beside it, the others) with the automation factory. Start-up calls it once.
void registerOfficeBackends();

} // namespace Office
} // namespace Orvan
