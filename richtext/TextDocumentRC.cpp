/*
 * Answers a text document's resource requests from a container, or with an invalid value when
 * there is none.
 */
#include "richtext/TextDocumentRC.h"

#include "richtext/ResourceContainer.h"

namespace Orvan {
namespace UIUtil {

TextDocumentRC::TextDocumentRC(ResourceContainer *container, QObject *parent) : SharedTextDocument(parent)
{
    // Only one of the two pointers is ever set, so a destroyed QObject container reads as null; a
    // plain one must outlive this document.
    if (QObject *object = dynamic_cast<QObject *>(container))
        m_containerObject = object;
    else
        m_plainContainer = container;
}

ResourceContainer *TextDocumentRC::container() const
{
    if (m_containerObject)
        return dynamic_cast<ResourceContainer *>(m_containerObject.data());
    return m_plainContainer;
}

QVariant TextDocumentRC::loadResource(int type, const QUrl &name)
{
    if (ResourceContainer *resources = container())
        return resources->loadResource(type, name);
    return QVariant();
}

} // namespace UIUtil
} // namespace Orvan
