/*
 * Puts an image editor into a floating window as its one laid-out widget. The constructor builds
 * the editor for the idea, then the show, close and hide requests go to the window itself, while
 * setSafe is handed on to the editor.
 */
#include "editors/image/IdeaImageEditSubWindowWidget.h"

#include "editors/image/IdeaImageEdit.h"
#include "framework/managers/Container.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/views/SpellManagerIF.h"

#include <QVBoxLayout>

namespace Orvan {
namespace DocUI {

IdeaImageEditSubWindowWidget::IdeaImageEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                                           Orvan::OrvanBase::Container *container,
                                                           Orvan::UIUtil::ResourceContainer *resources,
                                                           const QString &title)
    : DocUISubWindowWidget(parent, idea, container, resources, title)
{
    using Orvan::FeatureMan::FeatureManager;
    auto *layout = new QVBoxLayout;
    // Whether bibliography is enabled is asked once, here; the window does not pass on a later
    // change of that feature.
    m_editor = new IdeaImageEdit(idea, this, false, true,
                                 FeatureManager::isEnabled(Orvan::FeatureMan::AddBibliography),
                                 Orvan::SpellMan::spellCheckerOf(container));
    // Focus given to the window lands in the editor.
    setFocusProxy(m_editor);
    layout->addWidget(m_editor);
    setLayout(layout);
    raise();
}

IdeaImageEditSubWindowWidget::~IdeaImageEditSubWindowWidget() = default;

void IdeaImageEditSubWindowWidget::showUI()
{
    show();
}

void IdeaImageEditSubWindowWidget::closeUI()
{
    close();
}

void IdeaImageEditSubWindowWidget::hideUI()
{
    hide();
}

void IdeaImageEditSubWindowWidget::setSafe()
{
    // The QPointer turns null once the editor is destroyed, so a late call does nothing.
    if (m_editor)
        m_editor->setSafe();
}

IdeaImageEdit *IdeaImageEditSubWindowWidget::editor() const
{
    return m_editor.data();
}

} // namespace DocUI
} // namespace Orvan
