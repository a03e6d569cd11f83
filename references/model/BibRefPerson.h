#pragma once

#include <QString>

namespace Orvan {
namespace BibRefLib {

// One person of a person-list field (author, editor, ...). Any part may be empty.
struct BibRefPerson
{
    QString lastName;
    QString firstName;
    QString initials;

    bool operator==(const BibRefPerson &other) const
    {
        return lastName == other.lastName && firstName == other.firstName
               && initials == other.initials;
    }
    bool operator!=(const BibRefPerson &other) const { return !(*this == other); }
};

} // namespace BibRefLib
} // namespace Orvan
