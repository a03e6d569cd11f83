/*
 * Turns the activation of an editor widget into the selection of its node, which is held by a weak
 * pointer and so may be deleted before the widget is.
 */
#include "document/ideas/NodeWidgetActivationSelector.h"

#include "document/model/Node.h"

#include <QWidget>

namespace Orvan {
namespace Document {

NodeWidgetActivationSelector::NodeWidgetActivationSelector(QObject *parent, Node *node,
                                                           QWidget *widget, bool exclusive)
    : UIUtil::WidgetActivationSwitcher(parent, widget, nullptr, nullptr, nullptr, true)
    , m_node(node)
    , m_exclusive(exclusive)
{
    // The empty qOverload picks the signal without arguments.
    connect(this, qOverload<>(&UIUtil::WidgetActivationSwitcher::activated), this,
            &NodeWidgetActivationSelector::onActivated);
    connect(this, qOverload<>(&UIUtil::WidgetActivationSwitcher::deactivated), this,
            &NodeWidgetActivationSelector::onDeactivated);
}

NodeWidgetActivationSelector::~NodeWidgetActivationSelector()
{
    m_node.clear();
}

Node *NodeWidgetActivationSelector::node() const
{
    return m_node.data();
}

void NodeWidgetActivationSelector::onActivated()
{
    // A node deleted by an undoable step lives on for the undo; it is gone all the same.
    Node *node = m_node.data();
    if (!node || !node->isInLiveTree())
        return;
    // The siblings are cleared through the parent, and before the node is selected: the other way
    // round, the clearing would take the node's own new selection away too. A node without a
    // parent is simply selected.
    if (m_exclusive) {
        if (Node *parent = node->parentNode())
            parent->clearSelection();
    }
    node->setSelected(true);
}

void NodeWidgetActivationSelector::onDeactivated()
{
}

} // namespace Document
} // namespace Orvan
