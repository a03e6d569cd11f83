// Word bibliography sources and citation tags of the .docx export.
#include "persistence/export/office/MSDocxExporter.h"

#include "core/Exception.h"
#include "persistence/import/MSXmlBibliography.h"
#include "platform/office/automation/AutomationObject.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <QXmlStreamWriter>

#include <memory>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
using Office::AutomationObject;

namespace {

constexpr BibRefLib::BibUtils::FieldType TagField = 2;

} // namespace

// The first record with this id wins. An empty result means either that the idea is not cited or
// that its record has no tag; callers treat both as no citation.
QString MSDocxExporter::citationTag(const QUuid &ideaId) const
{
    for (const CitedReference &record : m_citedReferences) {
        if (record.first == ideaId)
            return record.second.field(TagField).toString();
    }
    return QString();
}

MSDocxExporter::CitedReference MSDocxExporter::citationAt(int position) const
{
    // With three records, positions 0 to 2 are valid; -1 or 3 gives a null id and an empty record.
    if (position < 0 || position >= m_citedReferences.size())
        return CitedReference(QUuid(), BibRefLib::BibRefStruct());
    return m_citedReferences.at(position);
}

// Reads the user's master sources from Word, then adds one source to the document for each cited
// reference. It can replace records in m_citedReferences and so change what citationTag returns,
// so it must run before citations are written, or their tags may not match the added sources.
void MSDocxExporter::exportBibliographySources()
{
    if (m_citedReferences.isEmpty())
        return;
    emit logMessage(tr("Exporting Bibliographic References..."));
    emit logMessage(tr("Retrieving Master Sources..."));
    std::unique_ptr<AutomationObject> masterBibliography(m_word->querySubObject(Sig::Bibliography));
    if (!masterBibliography)
        throw Util::Exception(tr("Failed to access the Master Bibliography"));
    std::unique_ptr<AutomationObject> masterSources(masterBibliography->querySubObject(Sig::Sources));
    if (!masterSources)
        throw Util::Exception(tr("Failed to access the Master Sources Object."));

    QList<QPair<BibRefLib::BibRefStruct, QString>> masters;
    // Word's collections count from 1, so the loop runs from 1 up to and including count.
    const int count = masterSources->property(Sig::Count).toInt();
    emit logTotalSteps(count);
    for (int position = 1; position <= count; ++position) {
        emit logProgress(position);
        std::unique_ptr<AutomationObject> item(masterSources->querySubObject(Sig::ItemInt, {position}));
        if (!item)
            continue;
        const QString xml = item->property(Sig::XML).toString();
        // The parsed form is for comparing; the XML is kept beside it so that a matching source
        // reaches the document exactly as Word gave it.
        masters.append(qMakePair(readMSSourceText(xml), xml));
    }

    emit logMessage(tr("Exporting Missing References..."));
    std::unique_ptr<AutomationObject> bibliography(m_document->querySubObject(Sig::Bibliography));
    if (!bibliography)
        throw Util::Exception(tr("Failed to access the Document Bibliography Object."));
    // With no style chosen, the document keeps the one it has.
    if (!m_bibliographyStyle.isEmpty())
        bibliography->dynamicCall(Sig::SetBibliographyStyle, {m_bibliographyStyle});
    std::unique_ptr<AutomationObject> sources(bibliography->querySubObject(Sig::Sources));
    if (!sources)
        throw Util::Exception(tr("Failed to access the Sources Object."));

    emit logTotalSteps(m_citedReferences.size());
    for (int i = 0; i < m_citedReferences.size(); ++i) {
        emit logProgress(i + 1);
        QString xml;
        const BibRefLib::BibRefStruct reference = citationAt(i).second;
        for (const auto &master : qAsConst(masters)) {
            // The first matching master is taken and later ones are not looked at.
            if (reference.matches(master.first)) {
                // The document cites the user's own source, under its tag.
                xml = master.second;
                m_citedReferences[i].second = master.first;
                break;
            }
        }
        // No master supplied any XML, so the source is written from the exporter's own record.
        if (xml.isEmpty()) {
            QXmlStreamWriter writer(&xml);
            writeMSSource(reference, &writer);
        }
        sources->dynamicCall(Sig::AddString, {xml});
    }
    emit logHideProgress();
}

} // namespace Persistence
} // namespace Orvan
