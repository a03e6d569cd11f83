/*
 * Stores the bibliographic type and field values of an idea in m_bibRef and reports their changes.
 * The undoable setters compare, open an operation, push an op and mark the date; the setters
 * ending in _p write the value and emit the signals. Both kinds return early on an equal value, so
 * setting the same value twice neither records a step nor wakes listeners.
 */
#include "document/ideas/IdeaNode.h"

#include "document/ideas/IdeaNodeContentOps.h"

namespace Orvan {
namespace Document {

namespace {
constexpr int ReferenceContentMask = 0x5040;
} // namespace

QVariant IdeaNode::refFieldValue(BibRefLib::BibUtils::FieldType field) const
{
    // A field that is not there gives an invalid QVariant, so the setters see an invalid value for
    // an absent field as no change.
    return m_bibRef.hasField(field) ? m_bibRef.field(field) : QVariant();
}

void IdeaNode::setRefType_p(BibRefLib::BibUtils::RefType type)
{
    if (type == m_bibRef.refType())
        return;
    m_bibRef.setRefType(type);
    if (isLive()) {
        emitContentsChanged();
        emit refTypeChanged(id(), type);
        announceNodeChanged(ReferenceContentMask);
    }
}

void IdeaNode::setRefFieldValue_p(BibRefLib::BibUtils::FieldType field, const QVariant &value)
{
    if (value == refFieldValue(field))
        return;
    m_bibRef.setField(field, value, true);
    emitContentsChanged();
    // A figure that starts its tree counts once it cites a source.
    if (isFigure())
        noteFigureNumbersChanged();
    if (isLive()) {
        // The value is read back from the reference, so listeners receive what it holds after the
        // change.
        emit refFieldValueChanged(id(), field, refFieldValue(field));
        announceNodeChanged(ReferenceContentMask);
    }
}

void IdeaNode::setRefType(BibRefLib::BibUtils::RefType type)
{
    if (type == m_bibRef.refType())
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change ref type"));
    pushOp(new BibRefRefTypeOp(this, type), true);
    markDateModified();
}

void IdeaNode::setRefFieldValue(BibRefLib::BibUtils::FieldType field, const QVariant &value)
{
    if (value == refFieldValue(field))
        return;
    const OrvanUtil::OperationHandle operation = beginOperation(tr("change ref data"));
    pushOp(new BibRefFieldValueOp(this, field, value), true);
    markDateModified();
}

void IdeaNode::setBibRef(const BibRefLib::BibRefStruct &reference)
{
    // Each changed value is its own step unless the caller opened one around the call.
    setRefType(reference.refType());
    // Only the fields of the given reference are visited; a field that just this idea has keeps
    // its value. Equal values return early in setRefFieldValue and add no step.
    for (BibRefLib::BibUtils::FieldType field : reference.fieldIds())
        setRefFieldValue(field, reference.field(field));
}

QString IdeaNode::bibRefBodyHtml(int layer, bool withAnchor) const
{
    Q_UNUSED(layer)
    Q_UNUSED(withAnchor)
    return QString();
}

bool IdeaNode::isBibRefBodyEmpty(int layer) const
{
    Q_UNUSED(layer)
    return true;
}

int IdeaNode::emitRefTypeChanged()
{
    if (isListenedTo())
        emit refTypeChanged(id(), m_bibRef.refType());
    return ReferenceContentMask;
}

int IdeaNode::emitRefFieldValuesChanged()
{
    const QList<BibRefLib::BibUtils::FieldType> fields = m_bibRef.fieldIds();
    if (isListenedTo()) {
        for (BibRefLib::BibUtils::FieldType field : fields)
            emit refFieldValueChanged(id(), field, m_bibRef.field(field));
    }
    // The mask is returned whether or not anyone listens, and 0 tells the caller that there was no
    // field to report.
    return fields.isEmpty() ? 0 : ReferenceContentMask;
}

} // namespace Document
} // namespace Orvan
