#pragma once

#include <QString>

namespace Orvan {
namespace BibRefLib {

// The letters and digits of every script, in order.
QString lettersAndDigitsOnly(const QString &text);

// Removes leading "van der ", "van den ", "van ", "von ", "de " (lower case only),
// so that "van der Berg" files under "Berg".
QString stripNameParticles(const QString &name);

// Removes leading "the ", "a ", "an " in any letter case.
QString stripLeadingArticle(const QString &title);

} // namespace BibRefLib
} // namespace Orvan
