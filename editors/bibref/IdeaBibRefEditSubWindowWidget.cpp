/*
 * Hosts a reference idea's editor in a sub-window, built whole in the constructor and laid out
 * around that one editor. Showing acts on the window itself, while setSafe() is handed to the
 * editor if it still exists.
 */
#include "editors/bibref/IdeaBibRefEditSubWindowWidget.h"

#include "editors/bibref/IdeaBibRefEdit.h"
#include "framework/managers/Container.h"
#include "framework/views/SpellManagerIF.h"

#include <QVBoxLayout>

namespace Orvan {
namespace DocUI {

IdeaBibRefEditSubWindowWidget::IdeaBibRefEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                                             Orvan::OrvanBase::Container *container,
                                                             Orvan::UIUtil::ResourceContainer *resources,
                                                             const QString &title)
    : DocUISubWindowWidget(parent, idea, container, resources, title)
{
    auto *layout = new QVBoxLayout;
    // The layout makes the editor a child of this window, so both are deleted together; m_editor
    // is guarded and turns null should the editor go earlier.
    m_editor = new IdeaBibRefEdit(idea, this, true, Orvan::SpellMan::spellCheckerOf(container));
    // Focus given to the window lands in the editor.
    setFocusProxy(m_editor);
    layout->addWidget(m_editor);
    setLayout(layout);
    raise();
}

IdeaBibRefEditSubWindowWidget::~IdeaBibRefEditSubWindowWidget() = default;

void IdeaBibRefEditSubWindowWidget::showUI()
{
    show();
}

void IdeaBibRefEditSubWindowWidget::closeUI()
{
}

void IdeaBibRefEditSubWindowWidget::hideUI()
{
}

void IdeaBibRefEditSubWindowWidget::setSafe()
{
    if (m_editor)
        m_editor->setSafe();
}

IdeaBibRefEdit *IdeaBibRefEditSubWindowWidget::editor() const
{
    return m_editor.data();
}

} // namespace DocUI
} // namespace Orvan
