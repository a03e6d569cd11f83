#pragma once

#include "core/VersionId.h"

#include <QString>
#include <QUuid>

class QDomDocument;
class QDomElement;
class QDomNode;

namespace Orvan {
namespace Document {
class DocumentPrintSettings;
class StyleBase;
} // namespace Document

namespace Persistence {

// One step each from a native format version to the next. A step edits the parsed document in
// place, answers the version it now has, never fails, and leaves the root's "version"
// attribute to the chain that calls it.
Util::VersionId Convert10to11(QDomDocument &document);
Util::VersionId Convert11to12(QDomDocument &document);
Util::VersionId Convert12to13(QDomDocument &document);
Util::VersionId Convert13to14(QDomDocument &document);
Util::VersionId Convert14to15(QDomDocument &document);
Util::VersionId Convert15to16(QDomDocument &document);
Util::VersionId Convert16to17(QDomDocument &document);
Util::VersionId Convert17to18(QDomDocument &document);
Util::VersionId Convert18to19(QDomDocument &document);
Util::VersionId Convert19to110(QDomDocument &document);
Util::VersionId Convert110to111(QDomDocument &document);
Util::VersionId Convert111to112(QDomDocument &document);
Util::VersionId Convert112to113(QDomDocument &document);
Util::VersionId Convert113to114(QDomDocument &document);
Util::VersionId Convert114to115(QDomDocument &document);
Util::VersionId Convert115to116(QDomDocument &document);
Util::VersionId Convert116to117(QDomDocument &document);
Util::VersionId Convert117to118(QDomDocument &document);
Util::VersionId Convert118to119(QDomDocument &document);

// The identifier form before 1.5 ("%08x-%04x-%04x-%02x%02x%02x%02x", fields that do not read
// are 0) as a UUID whose last four bytes are 0.
QUuid uuidFromLegacyId(const QString &text);
// Joins "family", "pointsize", "weight" and "italic" into one escaped "font" attribute.
void convertFontAttributes(QDomElement &element);

// Appends a settings variable; warns when the parent cannot take it.
void appendVariableElement(QDomDocument &document, QDomNode &parent, const QString &name, const QString &type,
                           const QString &value);
// Appends the style's own element; false only for a null style.
bool appendStyleElement(QDomDocument &document, QDomNode &parent, const Document::StyleBase *style);
bool appendPrintSettingsElement(QDomDocument &document, QDomNode &parent,
                                const Document::DocumentPrintSettings *settings);

} // namespace Persistence
} // namespace Orvan
