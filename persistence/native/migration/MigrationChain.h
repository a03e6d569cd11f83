#pragma once

#include "core/VersionId.h"

#include <QString>

#include <functional>

class QDomDocument;

namespace Orvan {
namespace Persistence {

// Reports a step about to run, with the version texts it converts from and to.
using MigrationStepReporter = std::function<void(const QString &from, const QString &to)>;

// The native format version the chain ends at, and that the writer writes.
Util::VersionId currentNativeFormatVersion();

// Brings a parsed native document of an older format version up to the current one in one
// pass: every step from the file's version onward runs exactly once, and after each the root's
// "version" attribute is restamped. A version that no step starts from (a patch number, or one
// below 1.0) is left as it is. Answers the version the document has at the end.
Util::VersionId migrateNativeDocument(QDomDocument &document, const Util::VersionId &fileVersion,
                                      const MigrationStepReporter &report = MigrationStepReporter());

} // namespace Persistence
} // namespace Orvan
