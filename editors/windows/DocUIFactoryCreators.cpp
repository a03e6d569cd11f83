/*
 * Builds the floating windows for text, hyperlink and BibRef ideas, and the hyperlink editor that
 * the text view embeds. The window creators here share one path: make the window, ask the factory
 * to restore its recorded geometry, and use the first size from the options when that returns
 * false. The same fallback size also serves the image and list windows.
 */
#include "editors/windows/DocUIFactory.h"

#include "editors/bibref/IdeaBibRefEditSubWindowWidget.h"
#include "editors/hyperlink/HyperlinkIdeaEdit.h"
#include "editors/hyperlink/HyperlinkIdeaEditSubWindowWidget.h"
#include "editors/ideawindow/IdeaTextEditSubWindowWidget.h"
#include "framework/app/AppEnv.h"

namespace Orvan {
namespace DocUI {

namespace {

// Window must derive from DocUISubWindowWidget and have a constructor that takes parent, idea,
// container, resources and title in that order, which is not the order of the parameters here.
template<typename Window>
Window *createPlaced(OrvanBase::Container *container, QWidget *parent, Document::IdeaNode *idea,
                     UIUtil::ResourceContainer *resources, const QString &title)
{
    auto *window = new Window(parent, idea, container, resources, title);
    // The first size may only be set when nothing was restored, since a resize after a restore
    // would replace the remembered size.
    if (!DocUIFactory::instance()->restoreSubWindowGeometry(window))
        DocUIFactory::applyInitialTextEditSize(window);
    return window;
}

} // namespace

IdeaTextEditSubWindowWidget *DocUIFactory::createIdeaTextEditSubWindow(OrvanBase::Container *container,
                                                                       QWidget *parent, Document::IdeaNode *idea,
                                                                       UIUtil::ResourceContainer *resources,
                                                                       const QString &title)
{
    return createPlaced<IdeaTextEditSubWindowWidget>(container, parent, idea, resources, title);
}

HyperlinkIdeaEdit *DocUIFactory::createHyperlinkIdeaEdit(Document::IdeaNode *idea, OrvanBase::Container *container,
                                                         QWidget *parent)
{
    // The editor's constructor takes the container before the idea, the reverse of this method's
    // parameters.
    return new HyperlinkIdeaEdit(container, idea, parent, false);
}

HyperlinkIdeaEditSubWindowWidget *DocUIFactory::createHyperlinkIdeaEditSubWindow(OrvanBase::Container *container,
                                                                                 QWidget *parent,
                                                                                 Document::IdeaNode *idea,
                                                                                 UIUtil::ResourceContainer *resources,
                                                                                 const QString &title)
{
    // The window declines the initial size: it keeps what its layout gives it.
    return createPlaced<HyperlinkIdeaEditSubWindowWidget>(container, parent, idea, resources, title);
}

IdeaBibRefEditSubWindowWidget *DocUIFactory::createIdeaBibRefEditSubWindow(OrvanBase::Container *container,
                                                                           QWidget *parent, Document::IdeaNode *idea,
                                                                           UIUtil::ResourceContainer *resources,
                                                                           const QString &title)
{
    return createPlaced<IdeaBibRefEditSubWindowWidget>(container, parent, idea, resources, title);
}

void DocUIFactory::applyInitialTextEditSize(DocUISubWindowWidget *window)
{
    // A window whose usesInitialSize() returns false is left at the size it has.
    if (!window || !window->usesInitialSize())
        return;
    // Width and height are compared separately: 400 x 300 with a hint of 500 x 200 gives 500 x
    // 300. The class name in the call picks one settings base of AppEnv.
    window->resize(OrvanBase::AppEnv::instance()->TextEditOptionsUI::TextEditSettingsContainer::initialSize().expandedTo(window->sizeHint()));
}

} // namespace DocUI
} // namespace Orvan
