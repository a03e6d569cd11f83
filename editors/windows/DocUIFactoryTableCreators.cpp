/*
 * Makes the floating window of a table idea, which differs from the other windows in its fallback:
 * without a record it opens at the table editor's own first size.
 */
#include "editors/windows/DocUIFactory.h"

#include "editors/table/IdeaTableEditSubWindowWidget.h"

namespace Orvan {
namespace DocUI {

IdeaTableEditSubWindowWidget *DocUIFactory::createIdeaTableEditSubWindow(OrvanBase::Container *container,
                                                                         QWidget *parent, Document::IdeaNode *idea,
                                                                         UIUtil::ResourceContainer *resources,
                                                                         const QString &title)
{
    auto *window = new IdeaTableEditSubWindowWidget(parent, idea, container, resources, title);
    if (!instance()->restoreSubWindowGeometry(window))
        applyInitialTableEditSize(window);
    return window;
}

void DocUIFactory::applyInitialTableEditSize(DocUISubWindowWidget *window)
{
    if (!window || !window->usesInitialSize())
        return;
    // The size comes from the window class instead of AppEnv. With 600 x 400 and a hint of 300 x
    // 450 the window becomes 600 x 450.
    window->resize(IdeaTableEditSubWindowWidget::initialSize().expandedTo(window->sizeHint()));
}

} // namespace DocUI
} // namespace Orvan
