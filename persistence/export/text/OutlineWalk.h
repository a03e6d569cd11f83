#pragma once

#include "core/HeadingId.h"

#include <QVector>

namespace Orvan {
namespace Document {
class DocumentObj;
class IdeaNode;
} // namespace Document

namespace Persistence {

// The ideas of a layer in the order the text view lists them: each central idea's tree in
// document order of the central ideas, with each idea's heading number (empty for a central
// idea and for an idea that carries none).
class OutlineWalk
{
public:
    OutlineWalk(Document::DocumentObj *document, int layer);

    const QVector<Document::IdeaNode *> &ideas() const { return m_ideas; }
    const QVector<Util::HeadingId> &headingIds() const { return m_ids; }
    int size() const { return m_ideas.size(); }

private:
    QVector<Document::IdeaNode *> m_ideas;
    QVector<Util::HeadingId> m_ids;
};

} // namespace Persistence
} // namespace Orvan
