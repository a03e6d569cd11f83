#pragma once

#include "persistence/import/PartialXmlDocument.h"
#include "references/model/BibRefStruct.h"

#include <QList>
#include <QString>

class QDomNode;
class QXmlStreamWriter;

namespace Orvan {
namespace Persistence {

// The word processors' bibliography source list ("Sources" of "Source" entries in the shared
// bibliography namespace), read with namespaces by local name and written with a "b" prefix
// bound as well as the default namespace. A damaged text passes the test only when asked to, by
// what comes before the damage; the reader gives the sources that end before the damage, and
// tells where it is.
bool isMSXmlBibliographyText(const QString &text, bool acceptDamaged = false);
QList<BibRefLib::BibRefStruct> readMSXmlBibliographyText(const QString &text, XmlDamage *damage = nullptr);
// One "Source" as the root; an empty record of no type for anything else.
BibRefLib::BibRefStruct readMSSourceText(const QString &text);

QList<BibRefLib::BibRefStruct> readMSSources(const QDomNode &node);
void readMSSource(const QDomNode &node, BibRefLib::BibRefStruct &record);
void readMSNameRoles(const QDomNode &node, BibRefLib::BibRefStruct &record);
// The date a web source was looked at, from its year, month and day elements.
void readMSAccessed(const QString (&parts)[3], BibRefLib::BibRefStruct &record);
QString readMSNameList(const QDomNode &node);
QString readMSPerson(const QDomNode &node);

void writeMSXmlBibliography(const QList<BibRefLib::BibRefStruct> &records, QXmlStreamWriter *writer);
void writeMSSource(const BibRefLib::BibRefStruct &record, QXmlStreamWriter *writer);
void writeMSNameList(const QString &persons, QXmlStreamWriter *writer);

BibRefLib::BibUtils::RefType msSourceTypeFromName(const QString &name);
QString msSourceTypeName(BibRefLib::BibUtils::RefType type);
BibRefLib::BibUtils::FieldType msFieldFromName(const QString &name);
QString msFieldName(BibRefLib::BibUtils::FieldType field);

} // namespace Persistence
} // namespace Orvan
