#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

namespace Orvan {
namespace Document {

class IdeaMapStyle;
class IdeaNode;

// Passes the map style's changes to the ideas that follow it, in the order they started
// following. One set of connections per style instead of fourteen per idea: a connection
// costs more memory than the rest of a new idea's bookkeeping.
class IdeaMapStyleRelay : public QObject
{
    Q_OBJECT
public:
    // Makes the idea follow the style; the relay is created with the style's first follower
    // and lives as the style's child.
    static void follow(IdeaMapStyle *style, IdeaNode *idea);

private:
    explicit IdeaMapStyleRelay(IdeaMapStyle *style);
    void add(IdeaNode *idea);
    template <typename... SignalArgs, typename... HandlerArgs>
    void relay(IdeaMapStyle *style, void (IdeaMapStyle::*signal)(SignalArgs...),
               void (IdeaNode::*handler)(HandlerArgs...));

    QVector<QPointer<IdeaNode>> m_followers;
};

} // namespace Document
} // namespace Orvan
