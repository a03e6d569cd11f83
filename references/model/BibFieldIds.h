/*
 * Gives names to the numbers by which code picks out single fields and reference types.
 * BibRefStruct uses the field numbers as keys of a sorted map, so they also set the order in which
 * it lists a record's fields: Id first, then Tag. The numbers have gaps, such as 6 and 10, so a
 * loop over the range would meet ids that have no name here.
 */
#pragma once

#include "references/model/BibUtils.h"

namespace Orvan {
namespace BibRefLib {

// Ids of the vocabulary's fields and reference types that code reads by name: the model's own
// and the readers of foreign reference files.
namespace BibFieldIds {
constexpr BibUtils::FieldType Id = 1;
constexpr BibUtils::FieldType Tag = 2;
constexpr BibUtils::FieldType Address = 3;
constexpr BibUtils::FieldType Country = 4;
constexpr BibUtils::FieldType Author = 5;
constexpr BibUtils::FieldType BookTitle = 7;
constexpr BibUtils::FieldType Edition = 8;
constexpr BibUtils::FieldType Editor = 9;
constexpr BibUtils::FieldType Journal = 13;
constexpr BibUtils::FieldType Day = 14;
constexpr BibUtils::FieldType Month = 15;
constexpr BibUtils::FieldType Note = 16;
constexpr BibUtils::FieldType Number = 17;
constexpr BibUtils::FieldType StandardNumber = 18;
constexpr BibUtils::FieldType Organization = 19;
constexpr BibUtils::FieldType Pages = 20;
constexpr BibUtils::FieldType Publisher = 21;
constexpr BibUtils::FieldType Series = 23;
constexpr BibUtils::FieldType Title = 24;
constexpr BibUtils::FieldType ShortTitle = 25;
constexpr BibUtils::FieldType Year = 27;
constexpr BibUtils::FieldType Url = 28;
constexpr BibUtils::FieldType Volume = 30;
constexpr BibUtils::FieldType Chapter = 31;
constexpr BibUtils::FieldType AccessDate = 32;
constexpr BibUtils::FieldType Quote = 33;
// Reference types are numbered apart from fields: 1 is Article here but Id above, so the two kinds
// must not be mixed.
constexpr BibUtils::RefType Article = 1;
constexpr BibUtils::RefType Book = 2;
constexpr BibUtils::RefType BookSection = 4;
constexpr BibUtils::RefType Misc = 8;
constexpr BibUtils::RefType WebPage = 14;
} // namespace BibFieldIds

} // namespace BibRefLib
} // namespace Orvan
