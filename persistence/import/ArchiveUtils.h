#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <functional>

class KArchiveDirectory;
class KZip;
class QDomDocument;
class QIODevice;

namespace Orvan {
namespace Document {
class DocumentObj;
struct ImportedIdea;
}
namespace Persistence {

class DocImporter;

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
// Whether the first bytes of the device, open for reading, are those of a zip archive: probes
// look at them before the archive's directory is searched for, which in a large file of
// another kind means reading it through. The device keeps its place. Never throws.
bool startsAsZip(QIODevice *device);
// For file probes: whether the file is a zip whose member parses as XML, with the name of its
// root element. Never throws.
bool probeXmlMember(const QString &fileName, const QString &member, QString *rootName);
// For file probes: whether the file is a zip holding the member, and not the other. Never throws.
bool holdsMemberWithout(const QString &fileName, const QString &member, const QString &missing);

const KArchiveDirectory *findFolder(const KArchiveDirectory *directory, const QString &name);
QDomDocument parseXmlFile(const KArchiveDirectory *directory, const QString &name);
QByteArray fileData(const KArchiveDirectory *directory, const QString &path);

// What a zip-based map importer says while it imports; "%1" is the file name.
struct MapImportTexts {
    QString openFailure;
    QString stepTitle;
    QString reading;
    QString fillFailure;
};
using MapReader = std::function<QList<Document::ImportedIdea>(const KArchiveDirectory *root,
                                                              Document::DocumentObj *target)>;
// The road every zip-based map importer takes: open the archive, read its records through
// the importer's reader and build them into the document with the given layout, logging
// through the importer. Throws Util::Exception when the archive or the build fails.
void importMapArchive(DocImporter &importer, const QString &fileName, Document::DocumentObj **document,
                      const MapImportTexts &texts, int subtreeLayout, const MapReader &read);

} // namespace ArchiveUtils
} // namespace Persistence
} // namespace Orvan
