#pragma once

#include "persistence/native/DocImporter.h"

#include <QList>

class KArchiveDirectory;
class QDomNode;

namespace Orvan {
namespace Document {
struct ImportedIdea;
}

namespace Persistence {

// MindGenius maps (zip archives holding "Document.xml"): one idea per titled node, with its
// notes, font, colour, shape, picture and attachment link.
class MindGeniusImporter : public DocImporter
{
    Q_OBJECT
public:
    MindGeniusImporter();

    void import(const QString &fileName, Document::DocumentObj **document, int readMode) override;
    QString filterText() const override;
    QString description() const override;
    QStringList suffixes() const override;
    QStringList shapeNames() const override;

    // True for a zip whose "Document.xml" parses and has the root "mg:MindMap"; never throws.
    static bool isMindGeniusFile(const QString &fileName);

    // The records of the archive's "Document.xml"; throws Util::Exception for a missing or
    // malformed map.
    QList<Document::ImportedIdea> readMap(const KArchiveDirectory *root);
    // Appends the records of one node and its subtree; an untitled node is dropped with it.
    static void readNode(int level, const QDomNode &node, QList<Document::ImportedIdea> &records);
};

} // namespace Persistence
} // namespace Orvan
