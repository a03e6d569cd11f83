// Captions and citation fields of the .docx export.
#include "persistence/export/office/MSDocxExporter.h"

#include "core/Exception.h"
#include "platform/office/automation/AutomationObject.h"
#include "persistence/export/office/WordConstants.h"
#include "platform/office/automation/AutomationSignatures.h"

#include <memory>

namespace Orvan {
namespace Persistence {

namespace Sig = Office::Sig;
using Office::AutomationObject;

// The paragraph is ended in any case; with an empty label the title is dropped too. Word puts
// label and number in front of the text, so label "Figure" and title "Map" read "Figure 1: Map"
// for the first one.
void MSDocxExporter::insertCaption(const QString &label, const QString &title, AutomationObject *target)
{
    target->dynamicCall(Sig::InsertParagraphAfter);
    if (label.isEmpty())
        return;
    ensureCaptionLabel(label);
    target->dynamicCall(Sig::InsertCaption,
                        {label, QStringLiteral(": %1").arg(title), 0, WordConst::CaptionBelow, 0});
}

// Word takes a caption label by name only if it is in its collection, so an unknown one is added
// first. Clears the captured automation error on the way, so check an earlier error before calling
// this.
void MSDocxExporter::ensureCaptionLabel(const QString &label)
{
    if (!m_word)
        return;
    std::unique_ptr<AutomationObject> labels(m_word->querySubObject(Sig::CaptionLabels));
    if (!labels)
        return;
    watchComErrors(labels.get());
    // Finding nothing is the normal case for a new label, not a failure.
    if (std::unique_ptr<AutomationObject> known{labels->querySubObject(Sig::ItemVariantRef, {label})})
        return;
    std::unique_ptr<AutomationObject> added(labels->querySubObject(Sig::AddVariantRef, {label}));
    if (!added)
        throw Util::Exception(tr("Failed to add label '%1' to CaptionLabels object.").arg(label));
}

// The field goes into a range with the target's current start and end, so the caller positions the
// target first. The closing paragraph keeps later text out of the citation's line.
void MSDocxExporter::insertCitationField(const QString &tag, AutomationObject *target)
{
    const int start = target->property(Sig::Start).toInt();
    const int end = target->property(Sig::End).toInt();
    std::unique_ptr<AutomationObject> range(m_document->querySubObject(Sig::RangeStartEnd, {start, end}));
    if (!range)
        throw Util::Exception(tr("Failed to get Range."));
    std::unique_ptr<AutomationObject> fields(target->querySubObject(Sig::Fields));
    if (!fields)
        throw Util::Exception(tr("Failed to access the Fields Object."));
    std::unique_ptr<AutomationObject> field(fields->querySubObject(Sig::FieldsAdd, {range->asVariant(), WordConst::CitationField, tag}));
    if (!field)
        throw Util::Exception(tr("Failed to add Citation."));
    target->dynamicCall(Sig::InsertParagraphAfter);
}

} // namespace Persistence
} // namespace Orvan
