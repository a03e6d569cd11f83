/*
 * Wraps a list view in a floating window. Each concrete window creates its view in its
 * constructor, with the title line on and the container's spell checker, and passes it to setView,
 * which lays it out and forwards its two anchor signals. The base keeps a guarded pointer, through
 * which setSafe reaches the view.
 */
#include "editors/lists/IdeaListViewSubWindowWidget.h"

#include "editors/lists/IdeaBibView.h"
#include "editors/lists/IdeaLOIView.h"
#include "editors/lists/IdeaLOTView.h"
#include "editors/lists/IdeaTOCView.h"
#include "framework/managers/Container.h"
#include "framework/views/SpellManagerIF.h"

#include <QVBoxLayout>

namespace Orvan {
namespace DocUI {

using Orvan::Document::IdeaNode;
using Orvan::OrvanBase::Container;
using Orvan::UIUtil::ResourceContainer;

// Leaves the window empty; the derived constructor has to call setView.
IdeaListViewSubWindowWidget::IdeaListViewSubWindowWidget(QWidget *parent, IdeaNode *idea, Container *container,
                                                         ResourceContainer *resources, const QString &title)
    : DocUISubWindowWidget(parent, idea, container, resources, title)
{
}

IdeaListViewSubWindowWidget::~IdeaListViewSubWindowWidget() = default;

// Meant for one call per window: a QWidget does not accept a second layout while it has one.
void IdeaListViewSubWindowWidget::setView(IdeaListView *view)
{
    m_view = view;
    auto *layout = new QVBoxLayout;
    connect(view, &IdeaListView::anchorClicked, this, &DocUISubWindowWidget::anchorClicked);
    connect(view, &IdeaListView::anchorDoubleClicked, this, &DocUISubWindowWidget::anchorDoubleClicked);
    // The view hides its close button while being built, so it is shown again here; a view without
    // such a button ignores this.
    view->setCloseButtonHidden(false);
    setFocusProxy(view);
    layout->addWidget(view);
    setLayout(layout);
    raise();
}

void IdeaListViewSubWindowWidget::showUI()
{
    show();
}

void IdeaListViewSubWindowWidget::closeUI()
{
}

void IdeaListViewSubWindowWidget::hideUI()
{
}

void IdeaListViewSubWindowWidget::setSafe()
{
    // Null before setView and again once the view is destroyed.
    if (m_view)
        m_view->setSafe();
}

IdeaListView *IdeaListViewSubWindowWidget::view() const
{
    return m_view.data();
}

IdeaBibViewSubWindowWidget::IdeaBibViewSubWindowWidget(QWidget *parent, IdeaNode *idea, Container *container,
                                                       ResourceContainer *resources, const QString &title)
    : IdeaListViewSubWindowWidget(parent, idea, container, resources, title)
{
    // The window is the view's parent, and the view is built on layer 0 by its own constructor.
    setView(new IdeaBibView(idea, this, true, Orvan::SpellMan::spellCheckerOf(container)));
}

IdeaTOCViewSubWindowWidget::IdeaTOCViewSubWindowWidget(QWidget *parent, IdeaNode *idea, Container *container,
                                                       ResourceContainer *resources, const QString &title)
    : IdeaListViewSubWindowWidget(parent, idea, container, resources, title)
{
    // The 0 is the layer the contents view is given.
    setView(new IdeaTOCView(idea, this, true, 0, Orvan::SpellMan::spellCheckerOf(container)));
}

IdeaLOIViewSubWindowWidget::IdeaLOIViewSubWindowWidget(QWidget *parent, IdeaNode *idea, Container *container,
                                                       ResourceContainer *resources, const QString &title)
    : IdeaListViewSubWindowWidget(parent, idea, container, resources, title)
{
    // Starts on layer 0. The window as parent is also what the view's close button closes.
    setView(new IdeaLOIView(idea, this, true, 0, Orvan::SpellMan::spellCheckerOf(container)));
}

IdeaLOTViewSubWindowWidget::IdeaLOTViewSubWindowWidget(QWidget *parent, IdeaNode *idea, Container *container,
                                                       ResourceContainer *resources, const QString &title)
    : IdeaListViewSubWindowWidget(parent, idea, container, resources, title)
{
    // Starts on layer 0, and its close button closes this window in the same way.
    setView(new IdeaLOTView(idea, this, true, 0, Orvan::SpellMan::spellCheckerOf(container)));
}

} // namespace DocUI
} // namespace Orvan
