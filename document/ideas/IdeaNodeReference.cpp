#include "document/ideas/IdeaNode.h"

namespace Orvan {
namespace Document {

namespace {
constexpr int ReferenceContentMask = 0x5040;
} // namespace

QVariant IdeaNode::refFieldValue(BibRefLib::BibUtils::FieldType field) const
{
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
        emit nodeChanged(ReferenceContentMask);
    }
}

void IdeaNode::setRefFieldValue_p(BibRefLib::BibUtils::FieldType field, const QVariant &value)
{
    if (value == refFieldValue(field))
        return;
    m_bibRef.setField(field, value, true);
    emitContentsChanged();
    if (isLive()) {
        emit refFieldValueChanged(id(), field, refFieldValue(field));
        emit nodeChanged(ReferenceContentMask);
    }
}

} // namespace Document
} // namespace Orvan
