/*
 * Puts a hyperlink idea's editor, title field included, into a window of its own. The constructor
 * builds, fills and sizes it in that order. Later calls act on the window or, for setSafe() and
 * the title focus, on the editor while it exists.
 */
#include "editors/hyperlink/HyperlinkIdeaEditSubWindowWidget.h"

#include "editors/hyperlink/HyperlinkIdeaEdit.h"

#include <QLineEdit>
#include <QVBoxLayout>

namespace Orvan {
namespace DocUI {

HyperlinkIdeaEditSubWindowWidget::HyperlinkIdeaEditSubWindowWidget(QWidget *parent, Orvan::Document::IdeaNode *idea,
                                                                   Orvan::OrvanBase::Container *container,
                                                                   Orvan::UIUtil::ResourceContainer *resources,
                                                                   const QString &title)
    : DocUISubWindowWidget(parent, idea, container, resources, title)
{
    auto *layout = new QVBoxLayout;
    m_editor = new HyperlinkIdeaEdit(container, idea, this, true);
    setFocusProxy(m_editor);
    layout->addWidget(m_editor);
    setLayout(layout);
    // Refreshing comes before adjustSize(), so the window is fitted to the filled fields and not
    // to an earlier state.
    m_editor->refresh();
    adjustSize();
    raise();
}

HyperlinkIdeaEditSubWindowWidget::~HyperlinkIdeaEditSubWindowWidget() = default;

bool HyperlinkIdeaEditSubWindowWidget::usesInitialSize()
{
    return false;
}

void HyperlinkIdeaEditSubWindowWidget::showUI()
{
    show();
}

void HyperlinkIdeaEditSubWindowWidget::closeUI()
{
    close();
}

void HyperlinkIdeaEditSubWindowWidget::hideUI()
{
    hide();
}

void HyperlinkIdeaEditSubWindowWidget::setSafe()
{
    if (m_editor)
        m_editor->setSafe();
}

HyperlinkIdeaEdit *HyperlinkIdeaEditSubWindowWidget::editor() const
{
    return m_editor.data();
}

void HyperlinkIdeaEditSubWindowWidget::focusTitle()
{
    if (!m_editor)
        return;
    // Selecting the whole title lets typing replace it at once. The constructor passed true for
    // showTitle, so the editor has its title field here.
    QLineEdit *title = m_editor->titleEdit();
    title->setFocus(Qt::OtherFocusReason);
    title->selectAll();
}

} // namespace DocUI
} // namespace Orvan
