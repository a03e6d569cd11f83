/*
 * Makes the views of the four list ideas, either embedded in the text view or as floating windows.
 * An embedded view is simply constructed with its title line switched off, and three of them also
 * take the layer to show. A floating window is constructed first and then passed through one
 * shared template, which restores its recorded place or falls back to the text editor's first
 * size.
 */
#include "editors/windows/DocUIFactory.h"

#include "editors/lists/IdeaBibView.h"
#include "editors/lists/IdeaLOIView.h"
#include "editors/lists/IdeaLOTView.h"
#include "editors/lists/IdeaListViewSubWindowWidget.h"
#include "editors/lists/IdeaTOCView.h"

namespace Orvan {
namespace DocUI {

namespace {

// Where the window's record says, else at the text editor's first size.
template<typename Window>
Window *placedListWindow(Window *window)
{
    // The restore needs the window's document window and idea to find the record, so the window
    // has to be fully constructed before it gets here.
    if (!DocUIFactory::instance()->restoreSubWindowGeometry(window))
        DocUIFactory::applyInitialTextEditSize(window);
    return window;
}

} // namespace

// Embedded views have no title line (the heading above shows it) and no spell checker.

IdeaBibView *DocUIFactory::createIdeaBibView(Document::IdeaNode *idea, QWidget *parent)
{
    // This view has no layer argument, so a caller cannot hand it the layer that the text view
    // shows.
    return new IdeaBibView(idea, parent, false, nullptr);
}

IdeaTOCView *DocUIFactory::createIdeaTOCView(Document::IdeaNode *idea, QWidget *parent, int layer)
{
    return new IdeaTOCView(idea, parent, false, layer, nullptr);
}

IdeaLOIView *DocUIFactory::createIdeaLOIView(Document::IdeaNode *idea, QWidget *parent, int layer)
{
    return new IdeaLOIView(idea, parent, false, layer, nullptr);
}

IdeaLOTView *DocUIFactory::createIdeaLOTView(Document::IdeaNode *idea, QWidget *parent, int layer)
{
    // As with the other embedded views, Qt deletes the view together with its parent, so the
    // caller does not have to.
    return new IdeaLOTView(idea, parent, false, layer, nullptr);
}

IdeaBibViewSubWindowWidget *DocUIFactory::createIdeaBibViewSubWindow(OrvanBase::Container *container,
                                                                     QWidget *parent, Document::IdeaNode *idea,
                                                                     UIUtil::ResourceContainer *resources,
                                                                     const QString &title)
{
    // The template deduces the window's own class from the argument and returns it unchanged, so
    // no cast is needed. The constructor wants parent and idea first, while this method takes the
    // container first.
    return placedListWindow(new IdeaBibViewSubWindowWidget(parent, idea, container, resources, title));
}

IdeaTOCViewSubWindowWidget *DocUIFactory::createIdeaTOCViewSubWindow(OrvanBase::Container *container,
                                                                     QWidget *parent, Document::IdeaNode *idea,
                                                                     UIUtil::ResourceContainer *resources,
                                                                     const QString &title)
{
    return placedListWindow(new IdeaTOCViewSubWindowWidget(parent, idea, container, resources, title));
}

IdeaLOIViewSubWindowWidget *DocUIFactory::createIdeaLOIViewSubWindow(OrvanBase::Container *container,
                                                                     QWidget *parent, Document::IdeaNode *idea,
                                                                     UIUtil::ResourceContainer *resources,
                                                                     const QString &title)
{
    return placedListWindow(new IdeaLOIViewSubWindowWidget(parent, idea, container, resources, title));
}

IdeaLOTViewSubWindowWidget *DocUIFactory::createIdeaLOTViewSubWindow(OrvanBase::Container *container,
                                                                     QWidget *parent, Document::IdeaNode *idea,
                                                                     UIUtil::ResourceContainer *resources,
                                                                     const QString &title)
{
    // Records are kept by document window and idea, not by window class, so an image list and a
    // table list keep separate places because they are separate ideas.
    return placedListWindow(new IdeaLOTViewSubWindowWidget(parent, idea, container, resources, title));
}

} // namespace DocUI
} // namespace Orvan
