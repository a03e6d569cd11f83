#pragma once

#include "references/model/BibRefPerson.h"

#include <QString>
#include <QVector>

namespace Orvan {
namespace BibRefLib {

// Person-list text: persons separated by ";", and within a person the last name,
// first name and initials separated by ","; blanks around the parts do not count.
QVector<BibRefPerson> parsePersonList(const QString &text, bool deriveInitials);

// The persons as a reader writes them, for showing a list rather than storing it: "Green,
// Alice A.; Doe, J." for "Green,Alice,A.;Doe,,J.".
QString personListDisplayText(const QString &text);

// "john ronald" gives "J. R."; a hyphenated name is one part.
QString initialsOf(const QString &firstName);

// The loose test used when duplicate references are merged: same number of
// persons, and every person of the first list shares its last name, first name
// or initials with some person of the second.
bool personListsMatch(const QString &first, const QString &second);

} // namespace BibRefLib
} // namespace Orvan
