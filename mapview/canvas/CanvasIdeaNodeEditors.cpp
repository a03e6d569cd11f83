/*
 * Opens, reuses and hides the floating editor of an idea, one window per item at a time. An action
 * or edit request sent by this view first asks whether the text view already covers the idea; if
 * not, the living editor is shown again or a new one is made for the idea's kind. The window is
 * held through a guarded pointer in the item's handling data, so its destruction simply leads to a
 * new one at the next request. Links clicked inside the editor come back here and act on the
 * idea's siblings.
 */
#include "mapview/canvas/CanvasIdeaNode.h"

#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "editors/bibref/IdeaBibRefEditSubWindowWidget.h"
#include "editors/hyperlink/HyperlinkIdeaEditSubWindowWidget.h"
#include "editors/image/IdeaImageEditSubWindowWidget.h"
#include "editors/ideawindow/IdeaTextEditSubWindowWidget.h"
#include "editors/lists/IdeaListViewSubWindowWidget.h"
#include "editors/table/IdeaTableEditSubWindowWidget.h"
#include "editors/windows/DocUIFactory.h"
#include "mapview/canvas/CanvasStateRoot.h"

namespace Orvan {
namespace MMView {

using DocUI::DocUIFactory;
using DocUI::DocUISubWindowWidget;
namespace Kinds = Document::IdeaNodeTypes;

DocUISubWindowWidget *CanvasIdeaNode::floatingEditor() const
{
    // Reading does not create the handling data, so asking an item that was never opened costs no
    // allocation.
    return m_handling ? m_handling->floatingEditor.data() : nullptr;
}

void CanvasIdeaNode::handleDoAction(const QUuid &, int, const QUuid &originator)
{
    // The same idea may stand in several views, and only the one whose id the request carries
    // answers; otherwise one request could open an editor per view.
    if (canvas() && m_idea && root() && originator == root()->viewId())
        openFloatingEditor();
}

void CanvasIdeaNode::handleEditAction(const QUuid &id, int layer, const QUuid &originator)
{
    handleDoAction(id, layer, originator);
}

void CanvasIdeaNode::openFloatingEditor()
{
    CanvasStateOwner *owner = root() ? root()->owner() : nullptr;
    if (!owner || !m_idea)
        return;
    // With the text view open, an idea it includes is not given a second editor. A text idea in
    // the text on this layer has its floating editor hidden and its body edited there; one left
    // out of the text breaks from the switch and gets the floating editor as usual.
    if (owner->isTextViewShown()) {
        const int layer = currentLayer();
        const bool inText = m_idea->showInTextView(layer);
        switch (m_kind) {
        case Kinds::Text:
            if (inText) {
                hideFloatingEditor();
                m_idea->editBodyTextAction(layer);
                return;
            }
            break;
        case Kinds::Hyperlink:
            if (inText) {
                // Unlike a text idea, nothing is opened in its place: the request ends with the
                // floating editor hidden.
                hideFloatingEditor();
                return;
            }
            break;
        case Kinds::TOC:
        case Kinds::Bib:
        case Kinds::LOT:
        case Kinds::LOI:
            // The text view shows these lists in place.
            hideFloatingEditor();
            return;
        default:
            break;
        }
    }
    if (floatingEditor()) {
        showFloatingEditor();
        return;
    }
    DocUISubWindowWidget *editor = createFloatingEditor();
    // A null result is stored as well, so a kind without an editor goes through creation again at
    // each request.
    handling().floatingEditor = editor;
    if (!editor)
        return;
    // The idea and this item outlive an editor, so a second editor would connect typeConverted
    // again; unique connections keep the handler from running twice for one conversion.
    const auto unique = Qt::UniqueConnection;
    // The editor belongs to the kind: a converted idea closes it, even on an item that
    // follows its idea only through the canvas.
    connect(m_idea.data(), &Document::IdeaNode::typeConverted, this, &CanvasIdeaNode::handleTypeConverted, unique);
    connect(editor, &DocUISubWindowWidget::anchorClicked, this, &CanvasIdeaNode::handleAnchorClicked,
            unique);
    connect(editor, &DocUISubWindowWidget::anchorDoubleClicked, this,
            &CanvasIdeaNode::handleAnchorDoubleClicked, unique);
    showFloatingEditor();
}

DocUISubWindowWidget *CanvasIdeaNode::createFloatingEditor()
{
    // Relies on the caller having checked the root, its owner and the idea; none is tested again
    // here.
    CanvasStateOwner *owner = root()->owner();
    OrvanBase::Container *container = owner->ownerContainer();
    QWidget *parent = owner->ownerWindow();
    Document::IdeaNode *idea = m_idea.data();
    UIUtil::ResourceContainer *resources = idea->document();
    const QString title = idea->title();
    switch (m_kind) {
    case Kinds::Text:
        return DocUIFactory::createIdeaTextEditSubWindow(container, parent, idea, resources, title);
    case Kinds::Hyperlink:
        return DocUIFactory::createHyperlinkIdeaEditSubWindow(container, parent, idea, resources, title);
    case Kinds::BibRef:
        return DocUIFactory::createIdeaBibRefEditSubWindow(container, parent, idea, resources, title);
    case Kinds::Bib:
        return DocUIFactory::createIdeaBibViewSubWindow(container, parent, idea, resources, title);
    case Kinds::TOC:
        return DocUIFactory::createIdeaTOCViewSubWindow(container, parent, idea, resources, title);
    case Kinds::LOI:
        return DocUIFactory::createIdeaLOIViewSubWindow(container, parent, idea, resources, title);
    case Kinds::LOT:
        return DocUIFactory::createIdeaLOTViewSubWindow(container, parent, idea, resources, title);
    case Kinds::Image:
        return DocUIFactory::createIdeaImageEditSubWindow(container, parent, idea, resources, title);
    case Kinds::Table:
        return DocUIFactory::createIdeaTableEditSubWindow(container, parent, idea, resources, title);
    default:
        // The editors of the other kinds are not part of the program yet.
        return nullptr;
    }
}

void CanvasIdeaNode::showFloatingEditor()
{
    DocUISubWindowWidget *editor = floatingEditor();
    if (!editor)
        return;
    // Showing comes first because a hidden window cannot become the active one.
    if (editor->isHidden())
        editor->show();
    editor->raise();
    editor->activateWindow();
    editor->setFocus(Qt::OtherFocusReason);
}

void CanvasIdeaNode::hideFloatingEditor()
{
    if (DocUISubWindowWidget *editor = floatingEditor())
        editor->hide();
}

void CanvasIdeaNode::handleAnchorClicked(const QUuid &id)
{
    if (!m_idea || id.isNull())
        return;
    Document::Node *sibling = m_idea->siblingById(id);
    if (!sibling)
        return;
    // Clearing must precede selecting, or the linked idea would lose its selection again. With A
    // selected and a link to B clicked, A is cleared first and B alone ends up selected among
    // them.
    if (Document::Node *parent = sibling->parentNode())
        parent->clearSelection();
    sibling->setSelected(true);
}

void CanvasIdeaNode::handleAnchorDoubleClicked(const QUuid &id)
{
    if (!m_idea || id.isNull())
        return;
    // The cast gives null both for an unknown id and for a sibling that is not an idea, so one
    // test covers the two.
    auto *sibling = qobject_cast<Document::IdeaNode *>(m_idea->siblingById(id));
    if (sibling)
        sibling->editAction(currentLayer(), root() ? root()->viewId() : QUuid());
}

} // namespace MMView
} // namespace Orvan
