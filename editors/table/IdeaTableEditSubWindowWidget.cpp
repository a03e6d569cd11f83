/*
 * Wraps one IdeaTableEditMainWidget in a floating window and passes on to it what the window
 * system asks. The constructor builds the inner editor for the idea and relays its two link-click
 * signals; setSafe() and focusTitle() later reach it through a QPointer that they test first.
 * closeUI() and hideUI() leave the window as it is.
 */
#include "editors/table/IdeaTableEditSubWindowWidget.h"

#include <QLineEdit>

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "editors/table/IdeaTableEditMainWidget.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/HelpKey.h"

#include <QSize>
#include <QVBoxLayout>

namespace Orvan {
namespace DocUI {

IdeaTableEditSubWindowWidget::IdeaTableEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                                           Orvan::OrvanBase::Container *container,
                                                           Orvan::UIUtil::ResourceContainer *resources,
                                                           const QString &title)
    : DocUISubWindowWidget(parent, idea, container, resources, title)
{
    Orvan::OrvanBase::answerHelpKey(this, tr("table_editor_window.html"));
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);
    // Pictures of the cells live in the idea's document.
    Orvan::UIUtil::ResourceContainer *pictures = idea ? idea->document() : nullptr;
    // The caption is the idea's own title; the title parameter goes to the base class alone.
    // Without an idea the picture source is null and the caption empty.
    m_window = new IdeaTableEditMainWidget(idea, container, pictures, this, idea ? idea->title() : QString(), -1);
    m_window->setAutoHideToolBars(false);
    // Focus given to this window lands in the editor window, so keys work there at once.
    setFocusProxy(m_window);
    // The tool bars wrap to the width the window opens with.
    m_window->updateLayout(initialSize().width());
    layout->addWidget(m_window);
    connect(m_window, &IdeaTableEditMainWidget::anchorClicked, this, &DocUISubWindowWidget::anchorClicked);
    connect(m_window, &IdeaTableEditMainWidget::anchorDoubleClicked, this, &DocUISubWindowWidget::anchorDoubleClicked);
}

IdeaTableEditSubWindowWidget::~IdeaTableEditSubWindowWidget() = default;

// The size the Table Editor page of the options sets.
QSize IdeaTableEditSubWindowWidget::initialSize()
{
    // The qualified name picks the initialSize() of this one base of AppEnv.
    return OrvanBase::AppEnv::instance()->TableEditOptionsUI::TableEditSettingsContainer::initialSize();
}

IdeaTableEditMainWidget *IdeaTableEditSubWindowWidget::tableWindow() const
{
    return m_window.data();
}

void IdeaTableEditSubWindowWidget::showUI()
{
    show();
}

void IdeaTableEditSubWindowWidget::closeUI()
{
}

void IdeaTableEditSubWindowWidget::hideUI()
{
}

void IdeaTableEditSubWindowWidget::setSafe()
{
    if (m_window)
        m_window->setSafe();
}

void IdeaTableEditSubWindowWidget::focusTitle()
{
    QLineEdit *title = m_window ? m_window->titleEdit() : nullptr;
    if (!title)
        return;
    title->setFocus(Qt::OtherFocusReason);
    // With the whole title selected, the first typed character replaces it.
    title->selectAll();
}

} // namespace DocUI
} // namespace Orvan
