#pragma once

#include "references/model/BibUtils.h"

namespace Orvan {
namespace BibRefLib {

// Ids of the vocabulary's fields and reference types that the model's own code reads by name.
namespace BibFieldIds {
constexpr BibUtils::FieldType Id = 1;
constexpr BibUtils::FieldType Tag = 2;
constexpr BibUtils::FieldType Author = 5;
constexpr BibUtils::FieldType Month = 15;
constexpr BibUtils::FieldType Note = 16;
constexpr BibUtils::FieldType Publisher = 21;
constexpr BibUtils::FieldType Title = 24;
constexpr BibUtils::FieldType ShortTitle = 25;
constexpr BibUtils::FieldType Year = 27;
constexpr BibUtils::FieldType Url = 28;
constexpr BibUtils::FieldType AccessDate = 32;
constexpr BibUtils::FieldType Quote = 33;
constexpr BibUtils::RefType WebPage = 14;
} // namespace BibFieldIds

} // namespace BibRefLib
} // namespace Orvan
