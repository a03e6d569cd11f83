#pragma once

#include "framework/log/LogClient.h"

#include <QString>
#include <QStringList>

namespace Orvan {
namespace Document {
class DocumentObj;
}

namespace Persistence {

// One way of reading a file into a document. The caller creates the importer
// with createImporter, connects its log signals, calls import and deletes it.
// Importers fail by throwing Util::Exception and leave the document as far as
// they got.
class DocImporter : public UIUtil::LogClient
{
    Q_OBJECT
public:
    DocImporter();
    ~DocImporter() override;

    // Reads the file into *document. The read mode is for the native reader
    // (0 for a normal load); the other importers fill their target layer.
    virtual void import(const QString &fileName, Document::DocumentObj **document, int readMode) = 0;
    // A file-dialog filter such as "Documents (*.ext)".
    virtual QString filterText() const = 0;
    // A short name of the file kind.
    virtual QString description() const = 0;
    // The suffixes accepted, without dots.
    virtual QStringList suffixes() const = 0;
    // One "*.suffix" pattern per suffix, in order.
    virtual QStringList nameFilters() const;
    // The name filters joined by single blanks.
    virtual QString combinedNameFilter() const;
    // Every name under which this importer asks the shapes library for an idea's shape; none
    // by default. Each must name a shape the library holds, or the ideas lose their shape.
    virtual QStringList shapeNames() const;

    // The layer importers that build from records fill.
    int targetLayer() const { return m_targetLayer; }
    void setTargetLayer(int layer) { m_targetLayer = layer; }

private:
    int m_targetLayer = 0;
};

} // namespace Persistence
} // namespace Orvan
