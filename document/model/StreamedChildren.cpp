/*
 * Keeps the living sources of a thread on a linked list threaded through the objects themselves:
 * construction puts one at the head, destruction unlinks it, and both static lookups walk from the
 * latest to the oldest.
 */
#include "document/model/StreamedChildren.h"

namespace Orvan {
namespace Document {

namespace {
// The living ones of this thread, the latest first: a file has a handful of containers.
thread_local StreamedChildren *t_latest = nullptr;
} // namespace

StreamedChildren::StreamedChildren(const QDomElement &element)
    : m_element(element)
    , m_previous(t_latest)
{
    t_latest = this;
}

StreamedChildren::~StreamedChildren()
{
    // Follows the links rather than the objects, so a source destroyed out of order is cut from
    // the middle as readily as from the head.
    StreamedChildren **link = &t_latest;
    while (*link && *link != this)
        link = &(*link)->m_previous;
    if (*link)
        *link = m_previous;
}

StreamedChildren *StreamedChildren::of(const QDomNode &element)
{
    if (element.isNull())
        return nullptr;
    for (StreamedChildren *source = t_latest; source; source = source->m_previous) {
        // QDomNode equality asks whether both handles refer to the same node, so another element
        // with equal content doesn't match.
        if (source->m_element == element)
            return source;
    }
    return nullptr;
}

StreamedChildren::AttributeRange StreamedChildren::attributesReadApart(const QDomElement &child)
{
    for (StreamedChildren *source = t_latest; source; source = source->m_previous) {
        const AttributeRange range = source->attributesReadApartFrom(child);
        if (range.first)
            return range;
    }
    return {nullptr, nullptr};
}

StreamedChildren::AttributeRange StreamedChildren::attributesReadApartFrom(const QDomElement &) const
{
    return {nullptr, nullptr};
}

} // namespace Document
} // namespace Orvan
