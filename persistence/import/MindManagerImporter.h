#pragma once

#include "persistence/native/DocImporter.h"

#include <QByteArray>
#include <QList>

class KArchiveDirectory;
class QDomElement;
class QDomNode;

namespace Orvan {
namespace Document {
struct ImportedIdea;
}
namespace UIUtil {
class ResourceContainer;
}

namespace Persistence {

// MindManager maps (zip archives holding "Document.xml"): one idea per topic, with its font,
// colours, notes, link or attached file, picture and collapsed state.
class MindManagerImporter : public DocImporter
{
    Q_OBJECT
public:
    MindManagerImporter();

    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    QStringList shapeNames() const override;

    // True for a zip whose "Document.xml" parses and has the root "ap:Map"; never throws.
    static bool isMindManagerFile(const QString &fileName);
    // A map saved with a password: only its encrypted document is inside, which no program
    // but MindManager can read.
    static bool isProtectedMindManagerFile(const QString &fileName);

    // The records of every topic of the archive's "Document.xml"; notes pictures go to the
    // store. Throws Util::Exception for a missing or malformed map.
    QList<Document::ImportedIdea> readMap(const KArchiveDirectory *root, UIUtil::ResourceContainer *store);
    void readTopic(int level, const QDomNode &node, const KArchiveDirectory *root,
                   UIUtil::ResourceContainer *store, QList<Document::ImportedIdea> &records,
                   bool inheritedCollapsed);
    QByteArray readResource(const QDomElement &element, const KArchiveDirectory *root);

private:
    void readTopicElement(const QDomElement &child, Document::ImportedIdea &record, bool &titleMissing,
                          bool &collapsed, const KArchiveDirectory *root, UIUtil::ResourceContainer *store);
    void readNotesPicture(const QDomElement &notesData, Document::ImportedIdea &record,
                          const KArchiveDirectory *root, UIUtil::ResourceContainer *store);
};

} // namespace Persistence
} // namespace Orvan
