#pragma once

#include <QString>

namespace Orvan {
namespace BibRefLib {

// Fills the placeholder "%name%" of a macro text. An empty value removes the
// placeholder together with one directly following punctuation mark and tidies
// the text, so that no stray brackets or separators are left behind.
QString replaceMacro(const QString &text, const QString &name, const QString &value);

// Removes empty quotes, empty markup pairs, empty brackets, doubled full stops
// and blanks before closing punctuation until nothing changes, then simplifies.
QString tidyMacroText(const QString &text);

} // namespace BibRefLib
} // namespace Orvan
