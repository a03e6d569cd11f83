/*
 * Opens zip archives within fixed limits, finds and parses their members, and runs the import that
 * builds a document from one. Callers pass through openZip() first, which caps the entry count;
 * members are then reached from the root directory by name, and their size is checked before their
 * bytes are fetched. Lookups report trouble by throwing, which probeXmlMember() turns into a plain
 * false and importMapArchive() lets through to its caller.
 */
#include "persistence/import/ArchiveUtils.h"

#include "core/Exception.h"
#include "core/FileHead.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/DocumentObj.h"
#include "persistence/native/DocImporter.h"

#include <KArchive>
#include <KArchiveDirectory>
#include <KArchiveFile>
#include <KZip>

#include <QCoreApplication>
#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QIODevice>
#include <QStringList>

namespace Orvan {
namespace Persistence {
namespace ArchiveUtils {

namespace {

// The context is spelled out because free functions have no tr() of their own; it has to match the
// context in the translation catalogues, or the texts stay untranslated.
QString archiveTr(const char *text)
{
    return QCoreApplication::translate("Orvan::Persistence::ArchiveUtils", text);
}

// Counts entries below a directory, stopping as soon as the cap is passed.
int archiveEntryCount(const KArchiveDirectory *directory, int depth, int counted)
{
    const QStringList names = directory->entries();
    counted += names.size();
    // One more than the cap is the answer for "too many", and nesting deeper than 64 gives it too.
    // With 99,990 counted so far and 20 names here, the sum of 100,010 ends the count before any
    // subfolder is entered.
    if (counted > kMaxEntryCount || depth > 64)
        return kMaxEntryCount + 1;
    for (const QString &name : names) {
        const KArchiveEntry *entry = directory->entry(name);
        if (entry && entry->isDirectory()) {
            counted = archiveEntryCount(static_cast<const KArchiveDirectory *>(entry), depth + 1,
                                        counted);
            if (counted > kMaxEntryCount)
                return counted;
        }
    }
    return counted;
}

QByteArray archiveMemberBytes(const KArchiveFile *file, const QString &name)
{
    // A member of exactly 268,435,456 bytes still passes; one byte more, or a negative size,
    // throws.
    if (file->size() < 0 || file->size() > kMaxMemberSize)
        throw Util::Exception(archiveTr("Archive member '%1' is too large").arg(name));
    return file->data();
}

const KArchiveFile *archiveFileEntry(const KArchiveDirectory *directory, const QString &name)
{
    if (!directory->entries().contains(name))
        throw Util::Exception(archiveTr("Failed to find '%1'").arg(name));
    const KArchiveEntry *entry = directory->entry(name);
    // The kind is settled here because the static_cast below checks nothing itself.
    if (!entry || !entry->isFile())
        throw Util::Exception(archiveTr("Found %1 but is not a file").arg(name));
    return static_cast<const KArchiveFile *>(entry);
}

} // namespace

bool openZip(KZip &zip)
{
    if (!zip.open(QIODevice::ReadOnly))
        return false;
    const KArchiveDirectory *root = zip.directory();
    // An archive over the limit is closed again, so a false result never leaves the zip open.
    if (!root || archiveEntryCount(root, 0, 0) > kMaxEntryCount) {
        zip.close();
        return false;
    }
    return true;
}

bool startsAsZip(QIODevice *device)
{
    // A local file header, or the end record of an archive that holds nothing. Peeked: the
    // archive's reader starts at the same byte.
    const QByteArray head = device->peek(4);
    // A device with fewer than four bytes peeks a shorter array, which equals neither signature.
    return head == QByteArray("PK\x03\x04", 4) || head == QByteArray("PK\x05\x06", 4);
}

bool probeXmlMember(const QString &fileName, const QString &member, QString *rootName)
{
    try {
        QFile file(fileName);
        if (!file.open(QIODevice::ReadOnly) || !startsAsZip(&file))
            return false;
        // Declared after the file it reads through, so that it is destroyed before it.
        KZip zip(&file);
        if (!openZip(zip))
            return false;
        const QDomDocument document = parseXmlFile(zip.directory(), member);
        // Reached only once the member has parsed; on false the caller's string is left as it was.
        if (rootName)
            *rootName = document.documentElement().tagName();
        return true;
    } catch (const Util::Exception &) {
        return false;
    }
}

bool holdsMemberWithout(const QString &fileName, const QString &member, const QString &missing)
{
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly) || !startsAsZip(&file))
        return false;
    KZip zip(&file);
    if (!openZip(zip))
        return false;
    // Only names at the top of the archive count; a member of the same name inside a folder is not
    // seen.
    const QStringList entries = zip.directory()->entries();
    return entries.contains(member) && !entries.contains(missing);
}

const KArchiveDirectory *findFolder(const KArchiveDirectory *directory, const QString &name)
{
    if (!directory->entries().contains(name))
        throw Util::Exception(archiveTr("Failed to find '%1' folder").arg(name));
    const KArchiveEntry *entry = directory->entry(name);
    if (entry && entry->isDirectory())
        return static_cast<const KArchiveDirectory *>(entry);
    throw Util::Exception(archiveTr("Found '%1' but is not a folder").arg(name));
}

QDomDocument parseXmlFile(const KArchiveDirectory *directory, const QString &name)
{
    const KArchiveFile *file = archiveFileEntry(directory, name);
    QDomDocument document;
    QString error;
    int line = 0;
    int column = 0;
    // Namespace processing is off, so a tag name keeps its prefix as written in the file.
    if (!document.setContent(archiveMemberBytes(file, name), false, &error, &line, &column))
        throw Util::Exception(archiveTr("Error '%1' when parsing %2 file").arg(error, name));
    return document;
}

// Walks the path one folder per call. "media/a.png" enters media and reads a.png there. A null
// directory, an empty path or a missing folder gives empty bytes, while a missing file, or a file
// where a folder is needed, throws.
QByteArray fileData(const KArchiveDirectory *directory, const QString &path)
{
    if (!directory || path.isEmpty())
        return QByteArray();
    if (!path.contains(QLatin1Char('/')))
        return archiveMemberBytes(archiveFileEntry(directory, path), path);

    QStringList parts = path.split(QLatin1Char('/'));
    const QString first = parts.takeFirst();
    // "." and ".." never name a folder of the archive: a path cannot climb out of it.
    if (first.isEmpty() || first == QLatin1String(".") || first == QLatin1String("..")
        || !directory->entries().contains(first))
        return QByteArray();
    return fileData(findFolder(directory, first), parts.join(QLatin1Char('/')));
}

void importMapArchive(DocImporter &importer, const QString &fileName, Document::DocumentObj **document,
                      const MapImportTexts &texts, int subtreeLayout, const MapReader &read)
{
    if (!document || !*document)
        return;
    Document::DocumentObj *target = *document;
    // Runs before the archive is opened, so a failed open throws with the target's structure
    // already initialised.
    target->initializeStructure();
    KZip zip(fileName);
    if (!openZip(zip))
        throw Util::Exception(texts.openFailure.arg(fileName));
    importer.log(3, archiveTr("Reading %1...").arg(fileName));
    importer.logStart();
    importer.logStepTitle(texts.stepTitle);
    importer.logMessage(texts.reading.arg(fileName));
    // The reader works on the directory of the open zip, which is valid only while this function
    // runs; records must not keep pointers into it.
    const QList<Document::ImportedIdea> records = read(zip.directory(), target);
    importer.logMessage(archiveTr("Filling New Document (this may take a while)..."));
    // No records is not a failure: the build is skipped and the import ends normally.
    if (!records.isEmpty() && !target->buildFromImport(importer.targetLayer(), records, subtreeLayout, &importer))
        throw Util::Exception(texts.fillFailure);
    importer.logMessage(archiveTr("Done."));
    importer.logDone();
    importer.log(3, archiveTr("Parsing %1 done.").arg(fileName));
}

} // namespace ArchiveUtils
} // namespace Persistence
} // namespace Orvan
