#pragma once

#include "references/model/BibRefStruct.h"

#include <QList>
#include <QString>

namespace Orvan {
namespace Persistence {

// Tagged reference text: RIS ("TY  - JOUR") and the refer style ("%0 Journal Article"), side by
// side. A line whose tag opens a record starts a new one; other known tags set one field, and a
// line without a tag goes on with the value of the line before.
bool isRISText(const QString &text);
QList<BibRefLib::BibRefStruct> readRISText(const QString &text);

bool isKnownRISTag(const QString &line);
BibRefLib::BibUtils::FieldType risTagField(const QString &tag);
BibRefLib::BibUtils::RefType risRefTypeFromName(const QString &text);
QString risLineTag(const QString &line);
QString risLineValue(const QString &line);

} // namespace Persistence
} // namespace Orvan
