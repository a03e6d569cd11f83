#include "framework/views/IdeaNodeIF.h"

#include <QObject>

namespace Orvan {
namespace DocLib {

IdeaNodeIF *attachedIdeaOfKind(QObject *idea, int kind)
{
    auto *node = dynamic_cast<IdeaNodeIF *>(idea);
    if (!node || !node->isAttachedToDocument() || node->ideaKind() != kind)
        return nullptr;
    return node;
}

} // namespace DocLib
} // namespace Orvan
