#pragma once

#include "document/ideas/BibRefStructTemp.h"

#include <QUuid>
#include <QVector>

namespace Orvan {
namespace Document {

class BibStyle;

// Last names, and last names followed by initials, that stand for more than one person
// among a tree's citations; the author-year forms 4 to 6 then write more of the name.
struct AmbiguousNames
{
    BibRefStructTemp::NameSet lastNames;
    BibRefStructTemp::NameSet lastNameInitials;
};

// The text that stands for one group of citations (mode 1 in the running text, 2 in
// brackets); empty without a style.
QString formatCitation(BibStyle *style, const QVector<BibRefStructTemp> &records, int mode,
                       const AmbiguousNames &ambiguous);

// Only the author-year forms 4, 5 and 6 use the sets; form 6 only the second.
AmbiguousNames collectAmbiguousNames(const QVector<BibRefStructTemp> &records, int form);

// Readies the records of one idea tree, collected in the order of their first citation:
// the ambiguity sets, the sort (unless the style keeps citation order), the year suffixes
// of the author-year style, numbers from 1 and the style. ideaIds runs parallel to the
// records and is reordered with them.
AmbiguousNames prepareCitationRecords(BibStyle *style, QVector<BibRefStructTemp> &records,
                                      QVector<QUuid> &ideaIds);

} // namespace Document
} // namespace Orvan
