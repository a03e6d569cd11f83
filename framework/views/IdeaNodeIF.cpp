/*
 * Turns an editor's plain QObject into the idea interface, trying the object itself first and one
 * process-wide resolver second.
 */
#include "framework/views/IdeaNodeIF.h"

#include <QObject>

namespace Orvan {
namespace DocLib {

namespace {

IdeaNodeInterfaceResolver s_resolver = nullptr;

} // namespace

IdeaNodeIF *ideaNodeInterface(QObject *idea)
{
    if (!idea)
        return nullptr;
    if (auto *node = dynamic_cast<IdeaNodeIF *>(idea))
        return node;
    return s_resolver ? s_resolver(idea) : nullptr;
}

void setIdeaNodeInterfaceResolver(IdeaNodeInterfaceResolver resolver)
{
    s_resolver = resolver;
}

IdeaNodeIF *attachedIdeaOfKind(QObject *idea, int kind)
{
    IdeaNodeIF *node = ideaNodeInterface(idea);
    // The kind is compared whole, not bit by bit: an idea of kind 17 would match neither 1 nor 16.
    if (!node || !node->isAttachedToDocument() || node->ideaKind() != kind)
        return nullptr;
    return node;
}

} // namespace DocLib
} // namespace Orvan
