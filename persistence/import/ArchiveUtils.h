#pragma once

#include <QByteArray>
#include <QString>

class KArchiveDirectory;
class KZip;
class QDomDocument;

namespace Orvan {
namespace Persistence {

// Reaching members of an opened zip archive for the zip-based map importers and their probes.
// Every failure throws Util::Exception; nothing here writes to disk.
namespace ArchiveUtils {

// Members larger than this are refused before their bytes are read: the declared size comes
// from the archive and would otherwise size the allocation.
constexpr qint64 kMaxMemberSize = 256 * 1024 * 1024;
// An archive listing more entries than this is refused when it is opened.
constexpr int kMaxEntryCount = 100000;

// Opens the zip read-only and checks its entry count; false when it cannot be used.
bool openZip(KZip &zip);
// For file probes: whether the file is a zip whose member parses as XML, with the name of its
// root element. Never throws.
bool probeXmlMember(const QString &fileName, const QString &member, QString *rootName);

const KArchiveDirectory *findFolder(const KArchiveDirectory *directory, const QString &name);
QDomDocument parseXmlFile(const KArchiveDirectory *directory, const QString &name);
QByteArray fileData(const KArchiveDirectory *directory, const QString &path);

} // namespace ArchiveUtils
} // namespace Persistence
} // namespace Orvan
