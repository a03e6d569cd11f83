/*
 * Finds or makes one relay per style, stored as the style's child, and puts the idea on its
 * follower list. The constructor connects the style's signals once, through lambdas that call a
 * matching handler on the followers still alive. All these connections read the one list, so a
 * further idea costs an entry and no connection. Entries are weak pointers, so an idea can be
 * destroyed without signing off.
 */
#include "document/ideas/IdeaMapStyleRelay.h"

#include "document/ideas/IdeaNode.h"
#include "document/styles/IdeaMapStyle.h"

#include <algorithm>

namespace Orvan {
namespace Document {

void IdeaMapStyleRelay::follow(IdeaMapStyle *style, IdeaNode *idea)
{
    if (!style || !idea)
        return;
    auto *relay = style->findChild<IdeaMapStyleRelay *>(QString(), Qt::FindDirectChildrenOnly);
    if (!relay)
        relay = new IdeaMapStyleRelay(style);
    // Duplicates are not looked for: an idea passed twice for one style would have its handlers
    // run twice per change, so a caller follows a style once.
    relay->add(idea);
}

IdeaMapStyleRelay::IdeaMapStyleRelay(IdeaMapStyle *style)
    : QObject(style)
{
    relay(style, &IdeaMapStyle::defaultIdeaFillColorChanged,
          &IdeaNode::handleDefaultIdeaFillColorChanged);
    relay(style, &IdeaMapStyle::defaultIdeaTextColorChanged,
          &IdeaNode::handleDefaultIdeaTextColorChanged);
    relay(style, &IdeaMapStyle::defaultIdeaFillStyleChanged,
          &IdeaNode::handleDefaultIdeaFillStyleChanged);
    relay(style, &IdeaMapStyle::defaultIdeaFontChanged, &IdeaNode::handleDefaultIdeaFontChanged);
    relay(style, &IdeaMapStyle::defaultIdeaShapeUuidChanged,
          &IdeaNode::handledefaultIdeaShapeUuidChanged);
    relay(style, &IdeaMapStyle::defaultIdeaShapeNameChanged,
          &IdeaNode::handleDefaultIdeaShapeNameChanged);
    relay(style, &IdeaMapStyle::defaultIdeaTitleAlignmentChanged,
          &IdeaNode::handleDefaultIdeaTitleAlignmentChanged);
    relay(style, &IdeaMapStyle::autoIdeaFillColorChanged,
          &IdeaNode::handleAutoIdeaFillColorChanged);
    relay(style, &IdeaMapStyle::autoIdeaTextColorChanged,
          &IdeaNode::handleAutoIdeaTextColorChanged);
    relay(style, &IdeaMapStyle::autoFillTextColorPaletteChanged,
          &IdeaNode::handleAutoFillTextColorPaletteChanged);
    relay(style, &IdeaMapStyle::autoFillTextColorAlgorithmChanged,
          &IdeaNode::handleAutoFillTextColorAlgorithmChanged);
    relay(style, &IdeaMapStyle::ideaStatusMarkerChanged,
          &IdeaNode::handleIdeaStatusMarkerChanged);
    relay(style, &IdeaMapStyle::ideaStatusMarkerTextChanged,
          &IdeaNode::handleIdeaStatusMarkerTextChanged);
    relay(style, &IdeaMapStyle::ideaStatusMarkerFileNameChanged,
          &IdeaNode::handleIdeaStatusMarkerFileNameChanged);
}

void IdeaMapStyleRelay::add(IdeaNode *idea)
{
    // Destroyed ideas leave empty entries; they are dropped when the list would grow.
    if (m_followers.size() >= 32 && m_followers.size() == m_followers.capacity()) {
        // With 40 entries filling a capacity of 40 and 10 of them empty, 30 remain before the
        // append. remove_if keeps the order of the rest, which is the order of notification.
        m_followers.erase(std::remove_if(m_followers.begin(), m_followers.end(),
                                         [](const QPointer<IdeaNode> &entry) { return !entry; }),
                          m_followers.end());
    }
    m_followers.append(idea);
}

// Signal and handler have separate argument packs, so their parameter types need not be identical,
// just convertible.
template <typename... SignalArgs, typename... HandlerArgs>
void IdeaMapStyleRelay::relay(IdeaMapStyle *style, void (IdeaMapStyle::*signal)(SignalArgs...),
                              void (IdeaNode::*handler)(HandlerArgs...))
{
    connect(style, signal, this, [this, handler](SignalArgs... args) {
        // Ideas that start following while the change is passed on wait for the next one,
        // as a connection made during an emission does.
        const QVector<QPointer<IdeaNode>> followers = m_followers;
        // Walking a copy also keeps the loop valid when a handler adds a follower and the member
        // list reallocates.
        for (const QPointer<IdeaNode> &idea : followers) {
            // Tested right before the call, because an earlier handler in the same pass may have
            // destroyed this idea.
            if (idea)
                (idea.data()->*handler)(args...);
        }
    });
}

} // namespace Document
} // namespace Orvan
