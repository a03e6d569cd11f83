/*
 * Carries what the floating idea windows have in common: the link to idea and document window, the
 * title that follows the idea, and the steps taken on closing. Derived classes supply the editor
 * and may override the size and state hooks, which by default accept the initial size and keep no
 * state.
 */
#include "editors/windows/DocUISubWindowWidget.h"

#include "core/IDItem.h"
#include "document/ideas/IdeaNode.h"
#include "editors/windows/DocUIFactory.h"
#include "framework/managers/Container.h"

#include <QCloseEvent>

namespace Orvan {
namespace DocUI {

DocUISubWindowWidget::DocUISubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                           Orvan::OrvanBase::Container *container,
                                           Orvan::UIUtil::ResourceContainer *resources,
                                           const QString &title)
    : SDISubWindowWidget(parent, Qt::WindowFlags())
    , DocUIWidget(idea)
    , m_parentWindow(parent)
    , m_resources(resources)
    , m_container(container)
{
    setWindowTitle(title);
    // Closing destroys the object, so whatever must be remembered has to be taken in closeEvent().
    setAttribute(Qt::WA_DeleteOnClose);
    // The window is named after its idea, whatever it is renamed to.
    if (idea)
        connect(idea, qOverload<const QString &>(&Orvan::Document::IdeaNode::titleChanged), this,
                &QWidget::setWindowTitle);
}

DocUISubWindowWidget::~DocUISubWindowWidget() = default;

bool DocUISubWindowWidget::usesInitialSize()
{
    return true;
}

QVariant DocUISubWindowWidget::saveState()
{
    return QVariant();
}

void DocUISubWindowWidget::restoreState(const QVariant &)
{
}

QUuid DocUISubWindowWidget::windowId() const
{
    // The cast also gives null when the document window is already gone or carries no identity,
    // and the id is then null too.
    const auto *identity = dynamic_cast<const Orvan::Util::IDItem *>(m_parentWindow.data());
    return identity ? identity->id() : QUuid();
}

Orvan::OrvanBase::Container *DocUISubWindowWidget::container() const
{
    return m_container.data();
}

void DocUISubWindowWidget::closeEvent(QCloseEvent *event)
{
    if (!event)
        return;
    setSafe();
    // The record is taken while the window still exists and after setSafe() has run.
    DocUIFactory::instance()->storeSubWindowGeometry(this);
    event->accept();
}

} // namespace DocUI
} // namespace Orvan
