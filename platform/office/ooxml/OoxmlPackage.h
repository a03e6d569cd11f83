#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

class KZip;

namespace Orvan {
namespace Office {

// An Office Open XML package being put together: its parts with their content types and the
// relationships between them, written as one zip through KArchive. Shared by the .docx and
// .pptx back ends.
class OoxmlPackage
{
public:
    // A part by its name inside the package, without a leading slash ("word/document.xml").
    void addPart(const QString &name, const QByteArray &bytes, const QString &contentType);
    // A relationship from a part (empty for the package itself) to a target relative to that
    // part's folder; returns its id ("rId1", ...), numbered per source part.
    QString addRelationship(const QString &sourcePart, const QString &type, const QString &target,
                            bool external = false);
    // Content type of every part with a suffix (images), given once per suffix.
    void addDefaultType(const QString &suffix, const QString &contentType);

    // Writes the package through a save file, so a failure leaves an existing file whole.
    // Returns an empty text on success, else the reason.
    QString save(const QString &path) const;
    // The package's bytes (for tests and in-memory use); empty on failure.
    QByteArray toBytes() const;

    static QString relationshipType(const char *name); // "officeDocument" -> full URI

private:
    struct Part
    {
        QString name;
        QByteArray bytes;
        QString contentType;
    };
    struct Relationship
    {
        QString source;
        QString id;
        QString type;
        QString target;
        bool external = false;
    };
    QByteArray contentTypesXml() const;
    QByteArray relationshipsXml(const QString &source) const;
    static QString relationshipsPartName(const QString &source);
    bool writeTo(KZip *zip) const;

    QList<Part> m_parts;
    QList<Relationship> m_relationships;
    QList<QPair<QString, QString>> m_defaults;
};

} // namespace Office
} // namespace Orvan
