/*
 * Cites other ideas in a text idea and can make a new reference idea to cite. The four ref actions
 * share insertReferenceTo(), and the can-queries share editsTextIdea(). Both ways of citing find
 * the target through the edited idea's document and open an undo operation before the text
 * changes.
 */
#include "framework/views/IdeaNodeTextEditRefView.h"

#include "framework/views/IdeaNodeIF.h"
#include "framework/dialogs/MouseCursorHandle.h"
#include "framework/undo/OperationHandle.h"
#include "framework/undo/OperationStack.h"

namespace Orvan {
namespace RefMan {

using DocLib::IdeaNodeIF;

IdeaNodeTextEditRefView::IdeaNodeTextEditRefView(QObject *container)
    : RefView(container)
{
}

IdeaNodeTextEditRefView::~IdeaNodeTextEditRefView() = default;

bool IdeaNodeTextEditRefView::editsTextIdea() const
{
    // Only presence and kind count here; the actions also require the idea to be attached to its
    // document.
    IdeaNodeIF *idea = DocLib::ideaNodeInterface(currentIdea());
    return idea && idea->ideaKind() == IdeaNodeIF::TextKind;
}

void IdeaNodeTextEditRefView::insertReferenceTo(const QUuid &id)
{
    IdeaNodeIF *idea = DocLib::attachedIdeaOfKind(currentIdea(), IdeaNodeIF::TextKind);
    if (!idea)
        return;
    // Looked up before the operation is opened, so an unknown id begins no undo step.
    QObject *target = idea->findIdeaInDocument(id);
    if (!target)
        return;
    // A step of its own: the edit would otherwise join the typing before it.
    OrvanUtil::OperationHandle operation(idea->documentOperationStack(), tr("Insert Reference"), false);
    insertCitation(target);
}

bool IdeaNodeTextEditRefView::canRefIdea() const
{
    return editsTextIdea();
}

void IdeaNodeTextEditRefView::refIdea(const QUuid &id)
{
    insertReferenceTo(id);
}

bool IdeaNodeTextEditRefView::canRefBibRef() const
{
    return editsTextIdea();
}

void IdeaNodeTextEditRefView::refBibRef(const QUuid &id)
{
    insertReferenceTo(id);
}

bool IdeaNodeTextEditRefView::canNewBibRef() const
{
    return editsTextIdea();
}

bool IdeaNodeTextEditRefView::canRefImage() const
{
    return editsTextIdea();
}

void IdeaNodeTextEditRefView::refImage(const QUuid &id)
{
    insertReferenceTo(id);
}

bool IdeaNodeTextEditRefView::canRefTable() const
{
    return editsTextIdea();
}

void IdeaNodeTextEditRefView::refTable(const QUuid &id)
{
    insertReferenceTo(id);
}

QUuid IdeaNodeTextEditRefView::newBibRef()
{
    IdeaNodeIF *idea = DocLib::attachedIdeaOfKind(currentIdea(), IdeaNodeIF::TextKind);
    if (!idea)
        return QUuid();

    UIUtil::MouseCursorHandle waitCursor;
    OrvanUtil::OperationStack *stack = idea->documentOperationStack();
    // Lives until the method returns, so that making the idea and citing it fall into the same
    // step.
    OrvanUtil::OperationHandle operation(stack, tr("Add Bibliographic Reference"), false);

    QString title = tr("[Reference Title]");
    // The plain title is tried first, then numbers from 1: with "[Reference Title]" and
    // "[Reference Title (1)]" taken, the new idea becomes "[Reference Title (2)]".
    for (int number = 1; idea->documentHasIdeaTitled(IdeaNodeIF::ReferenceKind, title); ++number)
        title = tr("[Reference Title (%1)]").arg(number);

    // Making the idea may move the editor's cursor; the citation goes where the user was.
    const int position = cursorPosition();
    const QUuid id = idea->addReferenceIdea(title);
    if (id.isNull())
        return QUuid();
    // Looked up again because only the identity came back. If the lookup fails nothing is cited,
    // yet the id is still returned, as the idea was made.
    if (QObject *reference = idea->findIdeaInDocument(id)) {
        setCursorPosition(position);
        insertCitation(reference);
    }
    return id;
}

} // namespace RefMan
} // namespace Orvan
