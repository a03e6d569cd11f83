/*
 * Holds the edited idea through a guarded pointer and ignores the layer unless an editor overrides
 * setLayer().
 */
#include "editors/windows/DocUIWidget.h"

#include "document/ideas/IdeaNode.h"

namespace Orvan {
namespace DocUI {

DocUIWidget::DocUIWidget(Orvan::Document::IdeaNode *idea)
    : m_idea(idea)
{
}

DocUIWidget::~DocUIWidget() = default;

Orvan::Document::IdeaNode *DocUIWidget::editedIdea() const
{
    return m_idea.data();
}

void DocUIWidget::setLayer(int)
{
}

} // namespace DocUI
} // namespace Orvan
