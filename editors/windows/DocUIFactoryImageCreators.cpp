/*
 * Makes the image idea's editor for the text view and its floating window, with feature switches
 * deciding what the embedded editor offers. A window without a record gets the text editor's first
 * size.
 */
#include "editors/windows/DocUIFactory.h"

#include "editors/image/IdeaImageEdit.h"
#include "editors/image/IdeaImageEditSubWindowWidget.h"
#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"

namespace Orvan {
namespace DocUI {

// The features are read at each call, so a changed switch reaches the editors made afterwards.
IdeaImageEdit *DocUIFactory::createIdeaImageEdit(Document::IdeaNode *idea, QWidget *parent)
{
    using FeatureMan::FeatureManager;
    // The text view shows the picture's information only where no floating window offers it.
    return new IdeaImageEdit(idea, parent, true, !FeatureManager::isEnabled(FeatureMan::IdeaEditorSubWindows),
                             FeatureManager::isEnabled(FeatureMan::AddBibliography), nullptr);
}

IdeaImageEditSubWindowWidget *DocUIFactory::createIdeaImageEditSubWindow(OrvanBase::Container *container,
                                                                         QWidget *parent, Document::IdeaNode *idea,
                                                                         UIUtil::ResourceContainer *resources,
                                                                         const QString &title)
{
    auto *window = new IdeaImageEditSubWindowWidget(parent, idea, container, resources, title);
    // This runs before any resize because its result tells whether a first size is needed at all.
    if (!instance()->restoreSubWindowGeometry(window))
        applyInitialTextEditSize(window);
    return window;
}

} // namespace DocUI
} // namespace Orvan
