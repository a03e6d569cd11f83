#pragma once

#include "framework/managers/WidgetActivationSwitcher.h"

#include <QPointer>

class QWidget;

namespace Orvan {
namespace Document {

class Node;

// Selects the node an editor widget edits when the focus enters the widget or one of its
// children; with exclusive, the node's siblings are deselected first. Leaving the widget
// keeps the selection.
class NodeWidgetActivationSelector : public UIUtil::WidgetActivationSwitcher
{
    Q_OBJECT
public:
    NodeWidgetActivationSelector(QObject *parent, Node *node, QWidget *widget, bool exclusive);
    ~NodeWidgetActivationSelector() override;

    Node *node() const;
    bool isExclusive() const { return m_exclusive; }

public slots:
    void onActivated();
    void onDeactivated();

private:
    QPointer<Node> m_node;
    bool m_exclusive;
};

} // namespace Document
} // namespace Orvan
