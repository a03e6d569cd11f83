/*
 * Stacks an idea's text editor window above an optional project form and passes the editor's
 * anchor clicks on as its own signals. The constructor builds everything; the other methods reach
 * the parts through guarded pointers that read null once a part is gone, so they test them before
 * use. The cursor position travels as a plain integer, which saveState() writes and restoreState()
 * reads back.
 */
#include "editors/ideawindow/IdeaTextEditSubWindowWidget.h"

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "editors/ideatext/IdeaTextEditWidget.h"
#include "editors/ideawindow/IdeaTextEditMainWidget.h"
#include "editors/project/IdeaProjectItemEditWidget.h"
#include "framework/app/AppEnv.h"
#include "framework/settings/FeatureManager.h"
#include "widgets/IconLookup.h"

#include <QAction>
#include <QToolBar>
#include <QVBoxLayout>

namespace Orvan {
namespace DocUI {

IdeaTextEditSubWindowWidget::IdeaTextEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                                         Orvan::OrvanBase::Container *container,
                                                         Orvan::UIUtil::ResourceContainer *resources,
                                                         const QString &title)
    : DocUISubWindowWidget(parent, idea, container, resources, title)
{
    auto *layout = new QVBoxLayout(this);
    layout->setSpacing(0);
    layout->setContentsMargins(0, 0, 0, 0);

    // The pictures of the text live in the idea's document.
    Orvan::UIUtil::ResourceContainer *pictures = idea ? idea->document() : nullptr;
    // The resources argument goes to the base class only; the editor gets the document instead.
    // Without an idea both the document and the caption are empty, and the window is still built.
    m_window = new IdeaTextEditMainWidget(idea, container, pictures, this, idea ? idea->title() : QString(), -1);
    m_window->setAutoHideToolBars(false);
    // Giving this window the focus hands it to the editor window, so typing can start there.
    setFocusProxy(m_window);
    // The tool bars wrap to the width the window opens with.
    m_window->updateLayout(Orvan::OrvanBase::AppEnv::instance()->TextEditOptionsUI::TextEditSettingsContainer::initialSize().width());
    m_window->setMinimumSize(10, 10);
    layout->addWidget(m_window);
    connect(m_window, &IdeaTextEditMainWidget::anchorClicked, this, &DocUISubWindowWidget::anchorClicked);
    connect(m_window, &IdeaTextEditMainWidget::anchorDoubleClicked, this, &DocUISubWindowWidget::anchorDoubleClicked);

    // With the feature off, the form and the toggle stay null, and projectForm() and
    // projectToggle() return null.
    if (Orvan::FeatureMan::FeatureManager::isEnabled(Orvan::FeatureMan::ProjectPlanner)) {
        // Owned by the sub-window, so that it lives exactly as long as the form it shows.
        m_projectToggle =
            new QAction(Orvan::OrvanWidgets::databaseIcon(QStringLiteral("taskdone")), tr("Project Data"), this);
        m_projectToggle->setCheckable(true);
        m_projectForm = new IdeaProjectItemEditWidget(idea, this);
        layout->addWidget(m_projectForm);
        // The toggle starts unchecked, so the form has to start hidden to match; otherwise it
        // would appear together with its parent, and the first click would change nothing.
        m_projectForm->hide();
        connect(m_projectToggle, &QAction::toggled, m_projectForm.data(), &QWidget::setVisible);
        // Without that tool bar the toggle still exists and works, but it is reachable only
        // through projectToggle().
        if (QToolBar *tools = m_window->extraToolBar())
            tools->addAction(m_projectToggle);
    }
}

IdeaTextEditSubWindowWidget::~IdeaTextEditSubWindowWidget() = default;

IdeaTextEditMainWidget *IdeaTextEditSubWindowWidget::textWindow() const
{
    return m_window.data();
}

IdeaProjectItemEditWidget *IdeaTextEditSubWindowWidget::projectForm() const
{
    return m_projectForm.data();
}

QAction *IdeaTextEditSubWindowWidget::projectToggle() const
{
    return m_projectToggle.data();
}

void IdeaTextEditSubWindowWidget::showUI()
{
    show();
}

void IdeaTextEditSubWindowWidget::closeUI()
{
}

void IdeaTextEditSubWindowWidget::hideUI()
{
}

void IdeaTextEditSubWindowWidget::setSafe()
{
    if (m_window)
        m_window->setSafe();
}

QVariant IdeaTextEditSubWindowWidget::saveState()
{
    if (!m_window || !m_window->ideaEditor())
        return QVariant();
    return QVariant(m_window->cursorPosition());
}

// Anything but an integer is ignored, including the invalid value saveState() gives without an
// editor, and the cursor then stays where it is.
void IdeaTextEditSubWindowWidget::restoreState(const QVariant &state)
{
    if (m_window && m_window->ideaEditor() && state.type() == QVariant::Int)
        m_window->setCursorPosition(state.toInt());
}

} // namespace DocUI
} // namespace Orvan
