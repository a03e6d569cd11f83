/*
 * Exports the references of one document layer as bibliography XML. The write step collects the
 * layer's records and has writeMSXmlBibliography put them on the stream's own device, then turns a
 * device failure into an exception.
 */
#include "persistence/import/MSXmlBibliographyExporter.h"

#include "core/Exception.h"
#include "document/model/DocumentObj.h"
#include "persistence/import/MSXmlBibliography.h"
#include "references/model/BibRefStruct.h"

#include <QStringList>
#include <QTextStream>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Persistence {

MSXmlBibliographyExporter::MSXmlBibliographyExporter(const QString &outputFolder)
    : DocStreamExporter(outputFolder)
{
    setObjectName(QStringLiteral("MSXmlBibliographyExporter"));
}

void MSXmlBibliographyExporter::write(QTextStream &stream, Document::DocumentObj *document)
{
    // A text stream opened on a string has no device, so it is left untouched, as it is for a
    // missing document or layer.
    if (!document || !document->isValidLayer(layer()) || !stream.device())
        return;
    QList<BibRefLib::BibRefStruct> records;
    const auto references = document->collectBibRefs(layer());
    records.reserve(references.size());
    for (const auto &reference : references)
        records.append(reference.second);
    // The stream has written nothing yet; the XML goes straight onto its device as UTF-8.
    stream.flush();
    QXmlStreamWriter writer(stream.device());
    writer.setCodec("UTF-8");
    writer.setAutoFormatting(true);
    // A negative indent means tabs, here one for each level.
    writer.setAutoFormattingIndent(-1);
    writeMSXmlBibliography(records, &writer);
    // The error flag stays set once raised, so one check at the end covers all the writes.
    if (writer.hasError())
        throw Util::Exception(tr("Not all of the bibliography could be written."));
}

QStringList MSXmlBibliographyExporter::extraFiles(const QString &, Document::DocumentObj *document)
{
    return linkedFiles(document, layer(), true, true);
}

} // namespace Persistence
} // namespace Orvan
