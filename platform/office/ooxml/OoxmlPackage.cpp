/*
 * Collects the parts, relationships and default content types of an Office Open XML package and
 * writes them as one zip archive. The add methods only append to lists; the content types and
 * relationship files are generated from those lists at writing time, so everything must be added
 * before save or toBytes is called. save runs toBytes, which runs writeTo, and an empty byte array
 * signals failure on the way back.
 */
#include "platform/office/ooxml/OoxmlPackage.h"

#include "core/CheckedSaveFile.h"

#include <KZip>

#include <QBuffer>
#include <QDateTime>
#include <QSet>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Office {

namespace {

const char kRelNs[] = "http://schemas.openxmlformats.org/package/2006/relationships";
const char kTypesNs[] = "http://schemas.openxmlformats.org/package/2006/content-types";

} // namespace

// The name is the path in the archive without a leading slash. An empty content type leaves the
// part to the default for its suffix.
void OoxmlPackage::addPart(const QString &name, const QByteArray &bytes, const QString &contentType)
{
    m_parts.append(Part{name, bytes, contentType});
}

// Ids are numbered separately for each source, as each has its own relationships file: after two
// entries for a part the next is "rId3", while another part starts at "rId1". Counting works
// because entries are only ever appended here.
QString OoxmlPackage::addRelationship(const QString &sourcePart, const QString &type, const QString &target,
                                      bool external)
{
    int count = 0;
    for (const Relationship &relationship : m_relationships) {
        if (relationship.source == sourcePart)
            ++count;
    }
    const QString id = QStringLiteral("rId%1").arg(count + 1);
    m_relationships.append(Relationship{sourcePart, id, type, target, external});
    return id;
}

void OoxmlPackage::addDefaultType(const QString &suffix, const QString &contentType)
{
    // The first type given for a suffix wins: "PNG" after "png" changes nothing.
    for (const auto &entry : m_defaults) {
        if (entry.first.compare(suffix, Qt::CaseInsensitive) == 0)
            return;
    }
    m_defaults.append(qMakePair(suffix.toLower(), contentType));
}

QString OoxmlPackage::relationshipType(const char *name)
{
    return QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/")
        + QLatin1String(name);
}

// "word/document.xml" gives "word/_rels/document.xml.rels". Without a slash, lastIndexOf returns
// -1 and the folder part is empty, so "a.xml" gives "_rels/a.xml.rels". An empty source stands for
// the package itself.
QString OoxmlPackage::relationshipsPartName(const QString &source)
{
    if (source.isEmpty())
        return QStringLiteral("_rels/.rels");
    const int slash = source.lastIndexOf(QLatin1Char('/'));
    return source.left(slash + 1) + QStringLiteral("_rels/") + source.mid(slash + 1) + QStringLiteral(".rels");
}

QByteArray OoxmlPackage::contentTypesXml() const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("Types"));
    xml.writeDefaultNamespace(QLatin1String(kTypesNs));
    auto writeDefault = [&xml](const QString &suffix, const QString &type) {
        xml.writeEmptyElement(QStringLiteral("Default"));
        xml.writeAttribute(QStringLiteral("Extension"), suffix);
        xml.writeAttribute(QStringLiteral("ContentType"), type);
    };
    writeDefault(QStringLiteral("rels"), QStringLiteral("application/vnd.openxmlformats-package.relationships+xml"));
    writeDefault(QStringLiteral("xml"), QStringLiteral("application/xml"));
    for (const auto &entry : m_defaults)
        writeDefault(entry.first, entry.second);
    for (const Part &part : m_parts) {
        if (part.contentType.isEmpty())
            continue;
        xml.writeEmptyElement(QStringLiteral("Override"));
        // Part names in the content types start at the package root, so "word/document.xml" is
        // listed as "/word/document.xml".
        xml.writeAttribute(QStringLiteral("PartName"), QLatin1Char('/') + part.name);
        xml.writeAttribute(QStringLiteral("ContentType"), part.contentType);
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

QByteArray OoxmlPackage::relationshipsXml(const QString &source) const
{
    QByteArray bytes;
    QXmlStreamWriter xml(&bytes);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    xml.writeStartElement(QStringLiteral("Relationships"));
    xml.writeDefaultNamespace(QLatin1String(kRelNs));
    for (const Relationship &relationship : m_relationships) {
        if (relationship.source != source)
            continue;
        xml.writeEmptyElement(QStringLiteral("Relationship"));
        xml.writeAttribute(QStringLiteral("Id"), relationship.id);
        xml.writeAttribute(QStringLiteral("Type"), relationship.type);
        xml.writeAttribute(QStringLiteral("Target"), relationship.target);
        // Without this attribute readers look for the target inside the package, which would break
        // a web link.
        if (relationship.external)
            xml.writeAttribute(QStringLiteral("TargetMode"), QStringLiteral("External"));
    }
    xml.writeEndElement();
    xml.writeEndDocument();
    return bytes;
}

bool OoxmlPackage::writeTo(KZip *zip) const
{
    // Readers look for the content types first.
    const QDateTime stamp = QDateTime::currentDateTimeUtc();
    auto write = [zip, &stamp](const QString &name, const QByteArray &bytes) {
        // The octal mode marks a regular file that its owner may write and everyone may read. All
        // entries share one time stamp.
        return zip->writeFile(name, bytes, 0100644, QString(), QString(), stamp, stamp, stamp);
    };
    if (!write(QStringLiteral("[Content_Types].xml"), contentTypesXml()))
        return false;
    // Each source is listed once, in order of first use, so that a part with several relationships
    // gets a single file and one without any gets none.
    QList<QString> sources;
    for (const Relationship &relationship : m_relationships) {
        if (!sources.contains(relationship.source))
            sources.append(relationship.source);
    }
    for (const QString &source : sources) {
        if (!write(relationshipsPartName(source), relationshipsXml(source)))
            return false;
    }
    for (const Part &part : m_parts) {
        if (!write(part.name, part.bytes))
            return false;
    }
    return true;
}

QString OoxmlPackage::save(const QString &path) const
{
    // Built in memory first: the archive closes the device it writes to, which a save file
    // must not see before its commit.
    const QByteArray bytes = toBytes();
    if (bytes.isEmpty())
        return QStringLiteral("Cannot write the archive.");
    QString failure;
    Util::CheckedSaveFile::writeWhole(path, bytes, &failure);
    return failure;
}

QByteArray OoxmlPackage::toBytes() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    {
        KZip zip(&buffer);
        zip.setCompression(KZip::DeflateCompression);
        if (!zip.open(QIODevice::WriteOnly))
            return QByteArray();
        // close() writes the zip's directory, without which the archive is unreadable, so its
        // failure counts as much as a failed write.
        if (!writeTo(&zip) || !zip.close())
            return QByteArray();
    }
    // The buffer's bytes remain available after the device is closed.
    return buffer.data();
}

} // namespace Office
} // namespace Orvan
