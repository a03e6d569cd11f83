#pragma once

#include "persistence/native/DocImporter.h"
#include "references/model/BibRefStruct.h"

#include <QList>
#include <QMap>
#include <QUuid>

class KArchiveDirectory;
class QDomDocument;
class QDomElement;

namespace Orvan {
namespace Document {
struct ImportedIdea;
}
namespace UIUtil {
class ResourceContainer;
}

namespace Persistence {

// MindView 7 documents (zip archives): one idea per titled branch, with its comment, picture
// and RTF note, and the bibliography sources as a reference list.
class MindViewImporter : public DocImporter
{
    Q_OBJECT
public:
    MindViewImporter();

    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    QStringList shapeNames() const override;

    // True for a zip with a top-level "MindViewData" that parses as XML; never throws.
    static bool isMindViewFile(const QString &fileName);

    // The records of the branches, then the reference list and its references; throws
    // Util::Exception for a missing or malformed member.
    QList<Document::ImportedIdea> readDocument(const KArchiveDirectory *root, UIUtil::ResourceContainer *store);
    void readBranches(int level, const QDomElement &list, const KArchiveDirectory *root,
                      UIUtil::ResourceContainer *store, QList<Document::ImportedIdea> &records);
    static QMap<QUuid, BibRefLib::BibRefStruct> readSources(const QDomDocument &document);

    static QString personName(const QDomElement &person);
    static QString personNames(const QDomElement &list);
    static void readPersons(const QDomElement &persons, BibRefLib::BibRefStruct &reference);
    static QMap<QString, QString> readProperties(const QDomElement &list);
    static int sourceFieldId(const QString &property);
    static int monthFromName(const QString &text);
};

} // namespace Persistence
} // namespace Orvan
