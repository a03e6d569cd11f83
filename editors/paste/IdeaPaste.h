#pragma once

// What the idea editors (an idea's text and a table idea) share when something is pasted or
// dropped into them: reading copied ideas, and a new reference idea beside the edited idea.

#include "document/model/Node.h"

#include <QHash>
#include <QList>
#include <QUuid>
#include <QVector>

class QMimeData;

namespace Orvan {
namespace BibRefLib {
class BibRefStruct;
}
namespace Document {
class DocumentObj;
class IdeaNode;
class LayeredNode;
} // namespace Document

namespace DocUI {

// Ideas read from a paste, held in a scratch node of the document they go to.
class PastedIdeas
{
public:
    // False when the data cannot be read (a warning is logged) or holds no ideas.
    bool read(const QMimeData *data, Orvan::Document::DocumentObj *document);

    // Read copies carry new identities; this leads back to the idea a copy was made from.
    QUuid sourceOf(const Orvan::Document::IdeaNode *copy) const;

    const QVector<Orvan::Document::IdeaNode *> &copies() const { return m_copies; }

    // Whether the ideas were copied from the document of the idea pasted into (judged by the
    // first), so that they are referred to rather than added a second time.
    bool copiedBeside(const Orvan::Document::IdeaNode *idea) const;

    // Adds the copies to the document at the idea's place on layer 0; the new nodes' ids,
    // shapes and links among them.
    QList<QUuid> importAt(Orvan::Document::DocumentObj *document, const Orvan::Document::IdeaNode *idea);

private:
    Orvan::Document::Node m_scratch;
    QHash<QUuid, QUuid> m_sourceIds;
    QVector<Orvan::Document::IdeaNode *> m_copies;
};

// A reference idea holding the reference, in the edited idea's place on layer 0; null when
// none could be made. Called inside the caller's operation, which goes on to link it.
Orvan::Document::IdeaNode *addBibRefIdeaAt(Orvan::Document::IdeaNode *idea, Orvan::Document::LayeredNode *parent,
                                           const Orvan::BibRefLib::BibRefStruct &reference);

} // namespace DocUI
} // namespace Orvan
