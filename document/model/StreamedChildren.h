#pragma once

#include <QDomElement>

#include <utility>

namespace Orvan {
namespace Document {

struct AttributeReadApart;

// The child elements of a container element that a file reader keeps out of the element's
// own tree and makes as they are asked for, so that a large file is never held as one tree.
// While one lives on the reading thread, a node reading that element takes its children from
// it, in the file's order, instead of from the element.
class StreamedChildren
{
public:
    explicit StreamedChildren(const QDomElement &element);
    virtual ~StreamedChildren();
    StreamedChildren(const StreamedChildren &) = delete;
    StreamedChildren &operator=(const StreamedChildren &) = delete;

    // The child elements in all, for making room for them first.
    virtual int count() const = 0;
    // The next child element, null after the last; each stays usable until the next is asked
    // for. Throws Util::Exception when the file cannot give it.
    virtual QDomElement next() = 0;

    // The one living for element on this thread, or none.
    static StreamedChildren *of(const QDomNode &element);

    // The attributes of a child element handed out last by a living source that read them
    // apart from it (the element then holds none), as a range; else an empty range with
    // nulls, and the element holds its own.
    using AttributeRange = std::pair<const AttributeReadApart *, const AttributeReadApart *>;
    static AttributeRange attributesReadApart(const QDomElement &child);

protected:
    virtual AttributeRange attributesReadApartFrom(const QDomElement &child) const;

private:
    QDomElement m_element;
    StreamedChildren *m_previous;
};

} // namespace Document
} // namespace Orvan
