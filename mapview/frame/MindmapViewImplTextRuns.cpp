// Spell checking and reading aloud on the map: the titles of the selected ideas, or of every
// shown idea when nothing is selected, each opened in its title editor in turn.

#include "mapview/frame/MindmapViewImpl.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/NodeVectorIterator.h"
#include "framework/views/SpellTextEditIF.h"
#include "framework/views/SpeechTextEditIF.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"

#include <QTextEdit>

namespace Orvan {
namespace MMView {

using Document::IdeaNode;

namespace {

bool isShown(const IdeaNode *idea, int layer)
{
    return !idea->isCollapsed(layer) && idea->isVisible(layer);
}

} // namespace

QVector<QUuid> MindmapViewImpl::textRunIdeas(bool spelling) const
{
    QVector<QUuid> ids;
    if (!m_documentNode)
        return ids;
    const int layer = currentLayer();
    // Spelling wants what a person sees and can correct; reading aloud reads whatever shows.
    auto wanted = [spelling, layer](const IdeaNode *idea) {
        return spelling ? isShown(idea, layer) && !idea->title().isEmpty() : idea->isVisible(layer);
    };
    if (m_documentNode->selectedCount() == 0) {
        for (Document::Node *child : m_documentNode->children()) {
            auto *central = qobject_cast<IdeaNode *>(child);
            if (!central || !central->isLive() || !central->isCentral(layer))
                continue;
            if (!(spelling ? isShown(central, layer) : central->isVisible(layer)))
                continue;
            for (const IdeaNode *idea : central->subtreeIdeas(layer, false)) {
                if (wanted(idea))
                    ids.append(idea->id());
            }
        }
        return ids;
    }
    for (Document::NodeVectorIterator it = m_documentNode->selectionIterator(); !it.atEnd(); it.next(1)) {
        const IdeaNode *idea = it.currentIdea();
        if (idea && idea->isLive() && idea->isSelected() && (!spelling || wanted(idea)))
            ids.append(idea->id());
    }
    return ids;
}

QVariant MindmapViewImpl::firstSpellPosition()
{
    m_spellCheckIdeaIds = textRunIdeas(true);
    return -1;
}

QVariant MindmapViewImpl::firstSpeechPosition()
{
    m_speechIdeaIds = textRunIdeas(false);
    return -1;
}

bool MindmapViewImpl::canStartTextRun() const
{
    return m_documentNode && m_documentNode->selectedCount() > 0;
}

QVariant MindmapViewImpl::startJob()
{
    const QVariant first = firstSpellPosition();
    setChunkCount(m_spellCheckIdeaIds.size());
    return first;
}

QPair<QVariant, SpellCheckerLib::SpellCheckChunk *> MindmapViewImpl::nextChunk(const QVariant &position)
{
    QVariant next;
    QTextEdit *text = nextSpellChunk(position, &next);
    SpellCheckerLib::SpellCheckChunk *chunk = SpellCheckerLib::SpellTextEditIF::adapterOf(text);
    return qMakePair(chunk ? next : QVariant(), chunk);
}

QTextEdit *MindmapViewImpl::nextSpellChunk(const QVariant &position, QVariant *next)
{
    return nextTitleChunk(m_spellCheckIdeaIds, position, next);
}

QTextEdit *MindmapViewImpl::nextSpeechChunk(const QVariant &position, QVariant *next)
{
    return nextTitleChunk(m_speechIdeaIds, position, next);
}

QVariant MindmapViewImpl::speechJobStart()
{
    return firstSpeechPosition();
}

std::pair<QVariant, SpeechLib::SpeechChunk *> MindmapViewImpl::speechJobChunk(const QVariant &position)
{
    QVariant next;
    QTextEdit *title = nextSpeechChunk(position, &next);
    SpeechLib::SpeechTextEditIF *chunk = SpeechLib::SpeechTextEditIF::adapterFor(title);
    return {chunk ? next : QVariant(), chunk};
}

QTextEdit *MindmapViewImpl::nextTitleChunk(const QVector<QUuid> &ids, const QVariant &position, QVariant *next)
{
    // Read before next is cleared: a caller may pass the same variable for both.
    const int index = (position.isValid() ? position.toInt() : -1) + 1;
    *next = QVariant();
    if (index < 0 || index >= ids.size() || !m_documentNode || !m_canvas)
        return nullptr;
    // An idea deleted meanwhile, or one the map does not show, ends the run quietly.
    auto *idea = qobject_cast<IdeaNode *>(m_documentNode->childById(ids.at(index)));
    CanvasIdeaNode *item = idea && idea->isLive() ? m_canvas->canvasIdeaNodeFor(idea) : nullptr;
    if (!item)
        return nullptr;
    const QRectF area = item->sceneBoundingRect();
    ensureVisible(area.topLeft(), int(area.width()), int(area.height()));
    // One title at a time: the one read before is stored and closed.
    closeOpenTitleEdits();
    item->showTitleEdit();
    CanvasTitleEdit *editor = item->titleEdit();
    QTextEdit *text = editor ? editor->textWidget() : nullptr;
    if (text)
        *next = index;
    return text;
}

} // namespace MMView
} // namespace Orvan
