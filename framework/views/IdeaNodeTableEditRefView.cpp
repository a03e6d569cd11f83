/*
 * Puts references into the current cell of a table idea. The can-queries all answer through
 * canCite() and the ref actions all go through insertReferenceTo(), so ideas, bibliographic
 * references, images and tables are treated alike. The id is resolved within the table idea's own
 * document, so an id from elsewhere inserts nothing.
 */
#include "framework/views/IdeaNodeTableEditRefView.h"

#include "framework/views/IdeaNodeIF.h"

namespace Orvan {
namespace RefMan {

using DocLib::IdeaNodeIF;

IdeaNodeTableEditRefView::IdeaNodeTableEditRefView(QObject *container)
    : RefView(container)
{
}

IdeaNodeTableEditRefView::~IdeaNodeTableEditRefView() = default;

bool IdeaNodeTableEditRefView::canCite() const
{
    IdeaNodeIF *idea = DocLib::ideaNodeInterface(currentIdea());
    return idea && idea->ideaKind() == IdeaNodeIF::TableKind && hasCurrentCell();
}

void IdeaNodeTableEditRefView::insertReferenceTo(const QUuid &id)
{
    // Stricter than canCite() in that the idea must still be attached, but the current cell is not
    // checked again: callers rely on the can-query for that.
    IdeaNodeIF *idea = DocLib::attachedIdeaOfKind(currentIdea(), IdeaNodeIF::TableKind);
    if (!idea)
        return;
    if (QObject *target = idea->findIdeaInDocument(id))
        insertCitation(target);
}

bool IdeaNodeTableEditRefView::canRefIdea() const
{
    return canCite();
}

void IdeaNodeTableEditRefView::refIdea(const QUuid &id)
{
    insertReferenceTo(id);
}

bool IdeaNodeTableEditRefView::canRefBibRef() const
{
    return canCite();
}

void IdeaNodeTableEditRefView::refBibRef(const QUuid &id)
{
    insertReferenceTo(id);
}

bool IdeaNodeTableEditRefView::canRefImage() const
{
    return canCite();
}

void IdeaNodeTableEditRefView::refImage(const QUuid &id)
{
    insertReferenceTo(id);
}

bool IdeaNodeTableEditRefView::canRefTable() const
{
    return canCite();
}

void IdeaNodeTableEditRefView::refTable(const QUuid &id)
{
    insertReferenceTo(id);
}

} // namespace RefMan
} // namespace Orvan
