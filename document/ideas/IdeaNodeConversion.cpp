/*
 * Changes an idea's type, copies one idea into another and re-emits an idea's values on request.
 * convertTo wraps the emptying of the old content and the type operation in one undo step, while
 * convertTo_p changes the type itself and settles what depends on it. copyFrom converts first and
 * then goes through the setters one by one. emitChanges sends out the groups of values that a bit
 * mask asks for. onStateChanged takes the text snapshot against which later edits are measured.
 */
#include "document/ideas/IdeaNode.h"

#include "core/Enums.h"
#include "document/ideas/IdeaNodeContentOps.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "references/model/BibUtils.h"

namespace Orvan {
namespace Document {

namespace {
constexpr int ConvertMask = 0x1020;
} // namespace

// --- conversion ---

void IdeaNode::convertTo(int type)
{
    if (type == m_ideaType)
        return;
    // Emptying the old content and changing the type are one step; undo gives both back.
    const OrvanUtil::OperationHandle operation = beginOperation(tr("modify idea type"));
    // Must run before the type changes, because it looks at m_ideaType to decide what to empty.
    clearKindContent();
    pushOp(new IdeaNodeConvertOp(this, type), true);
    if (!IdeaNodeTypes::listsIdeas(type))
        return;
    // A list idea never lays its children out as a simple list.
    const int layers = layerValueCount();
    // Still inside the operation begun above, so undoing the conversion brings the old layouts
    // back as well.
    for (int layer = 0; layer < layers; ++layer) {
        if (Global::Enums::isSimpleListLayout(subtreeLayout(layer)))
            setSubtreeLayout(layer, 0, true);
    }
}

// Empties the content through the recording setters, not the _p ones, so that undo can restore it.
// It belongs inside an operation, or the user would have to undo several steps.
void IdeaNode::clearKindContent()
{
    const int layers = layerValueCount();
    for (int layer = 0; layer < layers; ++layer)
        closeAction(layer, QUuid());
    switch (m_ideaType) {
    case IdeaNodeTypes::Text:
        setText(QString());
        break;
    case IdeaNodeTypes::Hyperlink:
        setURL(QUrl());
        setFileContained(false);
        setFileBlob(QByteArray());
        break;
    case IdeaNodeTypes::BibRef:
        setRefType(0);
        break;
    default:
        // An image converted to text keeps its picture, which the text idea does not show.
        break;
    }
}

void IdeaNode::convertTo_p(int type)
{
    if (type == m_ideaType)
        return;
    // Must come while m_ideaType still holds the old type, which decides whether the idea was
    // following its parent. The matching call for the new type comes after the change.
    if (IdeaNodeTypes::followsParent(m_ideaType))
        followParent(parentNode(), false);
    // Remembered now because the answer can differ once the type has changed. Image to text is
    // seen only by this value and text to image only by the later call; both shift the numbers of
    // other figures.
    const bool wasFigure = isFigure();
    m_ideaType = type;
    // The kind decides whether the body and caption words count (a caption kept by a text
    // idea counts no more).
    for (int layer = 0; layer < noOfLayers(); ++layer)
        refreshSubtreeWordCount(layer);
    // The cached icon belongs to the old type, so it goes before typeConverted is emitted and
    // listeners ask for the icon again.
    clearTypeIconCache();
    emit typeConverted();
    if (isLive())
        announceNodeChanged(ConvertMask);
    if (IdeaNodeTypes::followsParent(m_ideaType)) {
        followParent(parentNode(), true);
        emitContentsChanged();
    }
    // A list made by conversion was never attached to its siblings.
    if (isListIdea())
        attachToListSiblings();
    // A figure gained or lost renumbers the figures after it.
    if (wasFigure || isFigure())
        noteFigureNumbersChanged();
}

// --- copying ---

void IdeaNode::copyFrom(IdeaNode *other)
{
    // Copying an idea onto itself is stopped here, before the conversion and the setters run.
    if (!other || other == this)
        return;
    copyAttributesFrom(other);
    // The type comes before the content: convertTo empties what the old type held, so a text or
    // address copied earlier could be lost again.
    convertTo(other->ideaType());
    setShapeNodeId(other->shapeNodeId());
    setShapeName(other->shapeName());

    // The layers of the source are counted, not those of this idea, so that a value the source has
    // on a higher layer is copied too.
    const int layers = other->layerValueCount();
    for (int layer = 0; layer < layers; ++layer) {
        setIsCentral(layer, other->isCentral(layer));
        setPriority(layer, other->priority(layer));
        setLevel(layer, other->level(layer));
        setOrientation(layer, other->orientation(layer));
        setSubtreeLayout(layer, other->subtreeLayout(layer), true);
        setShowTitleInTextView(layer, other->showTitleInTextView(layer));
        setPosition(layer, other->position(layer), false, false);
        setZ(layer, other->z(layer));
        setRequiredWordCount(layer, other->requiredWordCount(layer));
        setImageNo(layer, other->imageNo(layer));
        setTableNo(layer, other->tableNo(layer));
    }

    setTitleLocation(other->titleLocation());
    setShowInTOC(other->showInTOC());
    setHasSeparateTitle(other->hasSeparateTitle());
    // A pasted task keeps its done mark, as the operations that re-create an idea do.
    setTaskDone(other->taskDone());
    setStatus(other->status());
    setExamPoints(other->examPoints());
    setVxy(other->vx(), other->vy());
    setWMatrix(other->wMatrix());

    // Content is copied whatever the type, because an idea can hold more than it shows: an image
    // converted to text still has its picture, and the copy should keep it as well.
    setText(other->text());
    setURL(other->url());
    setFileContained(other->fileContained());
    setFileBlob(other->fileBlob());
    setPreview(other->preview());
    setPhrasePath(other->phrasePath());
    setPageNo(other->pageNo());
    setLineBreaksBefore(other->lineBreaksBefore());
    setRemainingSeconds(other->remainingSeconds());

    setRefType(other->refType());
    // The fields are those of the source's reference type, which was set just before. Values the
    // source may hold for fields outside that type are not carried over.
    const QList<BibRefLib::BibUtils::FieldType> fields =
        BibRefLib::BibUtils::refTypeFields(other->refType(), false);
    for (BibRefLib::BibUtils::FieldType field : fields)
        setRefFieldValue(field, other->refFieldValue(field));

    setCaption(other->caption());
    setPrintSize(other->printSize());
    setImage(other->image());
    setMovie(other->movie());
    setImageSet(other->imageSet());
    setFrameWidth(other->frameWidth());
    setTableXML(other->tableXML());
    setTableSet(other->tableSet());

    setProjectItemType(other->projectItemType());
    setProjectItemAutoStart(other->projectItemAutoStart());
    setProjectItemStart(other->projectItemStart());
    setProjectItemDuration(other->projectItemDuration());
    setProjectItemCompletion(other->projectItemCompletion());
    setProjectItemResources(other->projectItemResources());
}

// --- re-emission ---

int IdeaNode::emitChanges(int requestMask)
{
    // The mask is a set of bits, and a group goes out when it shares at least one with the
    // request. A request of 0x40 runs the groups tested with 0x40, 0x140, 0x340 and 0x240, but not
    // those tested with 0x80, 0x100, 0x200 or 0x300. The base class comes first, and the results
    // are joined into one mask.
    int result = DrawableNode::emitChanges(requestMask);
    if (requestMask & 0x80)
        result |= emitVxyChanged();
    if (requestMask & 0x100) {
        // Joined with | and not ||, since || would stop at the first emitter with a result other
        // than zero and leave the rest silent.
        result |= emitShapeIdChanged() | emitWMatrixChanged() | emitExamPointsChanged()
            | emitImageChanged() | emitTitleLocationChanged();
    }
    if (requestMask & 0x40) {
        result |= emitTaskDoneChanged() | emitStatusChanged() | emitFileBlobChanged()
            | emitFileContainedChanged() | emitPreviewChanged() | emitUrlChanged()
            | emitPhrasePathChanged() | emitTextChanged() | emitRefFieldValuesChanged()
            | emitRefTypeChanged() | emitTableChanged() | emitCaptionChanged()
            | emitPrintSizeChanged() | emitMovieChanged() | emitFrameWidthChanged()
            | emitProjectItemTypeChanged() | emitProjectItemAutoStartChanged()
            | emitProjectItemStartChanged() | emitProjectItemDurationChanged()
            | emitProjectItemCompletionChanged() | emitProjectItemResourcesChanged();
    }
    if (requestMask & 0x140)
        result |= emitShowInTOCChanged();
    if (requestMask & 0x340)
        result |= emitHasSeparateTitleChanged();
    if (requestMask & 0x240)
        result |= emitTableSetChanged() | emitImageSetChanged();

    const int layers = layerValueCount();
    for (int layer = 0; layer < layers; ++layer) {
        if (requestMask & 0x80)
            result |= emitMovedTo(layer) | emitRectChanged(layer) | emitZChanged(layer);
        if (requestMask & 0x300) {
            result |= emitIsCentralChanged(layer) | emitSubtreeLayoutChanged(layer)
                | emitPriorityChanged(layer) | emitLevelChanged(layer)
                | emitOrientationChanged(layer) | emitTableNoChanged(layer)
                | emitImageNoChanged(layer);
        }
        if (requestMask & 0x140)
            result |= emitShowTitleInTextViewChanged(layer);
        if (requestMask & 0x100)
            result |= emitRequiredWordCountChanged(layer);
        // Refreshes the cached lists of the list types rather than emitting a value, so nothing is
        // added to the result. An idea has one type, hence at most one of the three runs.
        if (requestMask & 0x200) {
            if (m_ideaType == IdeaNodeTypes::Bib)
                updateCachedConnectedBibRefIds(layer);
            else if (m_ideaType == IdeaNodeTypes::LOI)
                updateCachedListOfImagesTable(layer);
            else if (m_ideaType == IdeaNodeTypes::LOT)
                updateCachedListOfTablesTable(layer);
        }
    }
    return result;
}

// The snapshot is taken again each time the idea becomes live, so text set before that is not
// mistaken for a later edit.
void IdeaNode::onStateChanged(int oldState, int newState)
{
    DrawableNode::onStateChanged(oldState, newState);
    // Edits recorded from now on are measured against the text the idea has on arrival.
    if (newState == StateLive)
        m_textSnapshot = text();
}

} // namespace Document
} // namespace Orvan
