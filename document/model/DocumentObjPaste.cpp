/*
 * Copies ideas, their shapes and the links between them from another node tree into this document,
 * and builds a map around one central idea from an SVG or SVGX picture file. A paste goes in order
 * of dependency: shapes, then the ideas that wear them, then the links that join the ideas, with a
 * table of original and copied identities carrying results from one stage to the next. Both ways
 * in change the tree first, then ask for its structure to be repaired, and only then set nodes
 * live. Progress goes to a handler that may be null.
 */
#include "document/model/DocumentObj.h"

#include "core/Enums.h"
#include "core/FileUtils.h"
#include "core/ProgressHandler.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/ShapeNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "document/styles/StyleDefaults.h"
#include "richtext/image/SvgxPictures.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/pictures/ShapePicture.h"

#include <QFileInfo>
#include <QHash>
#include <QRectF>
#include <QStringList>
#include <QVector>

namespace Orvan {
namespace Document {

namespace {

const int PasteDocumentNodeType = 0x5;

// The text reaches tr() as a variable, where the translation tools cannot collect it, so callers
// mark their literals with QT_TR_NOOP.
void pasteLog(Util::ProgressHandler *progress, const char *text)
{
    if (progress)
        progress->logMessage(DocumentObj::tr(text));
}

void pasteStep(Util::ProgressHandler *progress)
{
    if (progress)
        progress->logIncProgress();
}

// A pasted idea whose shape did not come along wears its kind's shape from the map style,
// kept within the program's largest icon size.
void applyDefaultShape(IdeaNode *idea, const IdeaMapStyle &style)
{
    // The style's shape identity is tried first, its shape name only when that finds nothing. The
    // name is stored on the idea even if both lookups fail.
    const int kind = idea->ideaType();
    const QString name = style.defaultIdeaShapeName(kind);
    ShapeLib::Shape *shape = ShapeLib::shapeById(style.defaultIdeaShapeUuid(kind));
    if (!shape && !name.isEmpty())
        shape = ShapeLib::shapeByName(name);
    if (shape)
        idea->setShape(shape, true);
    idea->setShapeName(name);
    idea->restrictIconSize();
}

} // namespace

// Returns the identities of the new shapes, ideas and links, in that order; the list is empty when
// a needed node is missing or the source holds no ideas. The ideas keep their arrangement: all are
// shifted alike, so that the mean of their positions lands on the target.
QList<QUuid> DocumentObj::importNodes(Node *source, int layer, double x, double y,
                                      Util::ProgressHandler *progress)
{
    QList<QUuid> created;
    LayeredNode *doc = documentNode();
    Node *resources = resourcesNode();
    if (!source || !doc || !resources)
        return created;
    if (progress) {
        progress->logSetLabelText(tr("Importing Nodes..."));
        progress->logTotalSteps(source->countOfType(Node::NodeType));
    }
    UIUtil::Vec2D target(x, y);
    // Exactly (0, 0) stands for no chosen place and means the centre of the layer's canvas;
    // without a canvas node the target stays at the origin.
    if (x == 0 && y == 0) {
        if (CanvasNode *canvas = canvasNode()) {
            const QPointF centre = canvas->rect(layer).center();
            target = UIUtil::Vec2D(centre.x(), centre.y());
        }
    }
    // The source may itself be the parent of the nodes to paste, so a missing document or
    // resources node falls back to the source.
    Node *sourceDoc = source->findByTitle(QStringLiteral("document"), PasteDocumentNodeType, false);
    if (!sourceDoc)
        sourceDoc = source;
    Node *sourceResources = source->findByTitle(QStringLiteral("resources"), Node::NodeType, true);
    if (!sourceResources)
        sourceResources = source;

    QVector<IdeaNode *> sourceIdeas;
    QVector<LinkNode *> sourceLinks;
    for (const QPointer<Node> &child : sourceDoc->childList()) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child.data()))
            sourceIdeas.append(idea);
        else if (LinkNode *link = LinkNode::toLinkNode(child.data()))
            sourceLinks.append(link);
    }
    // Shapes and links alone are not pasted.
    if (sourceIdeas.isEmpty()) {
        if (progress)
            progress->logHideProgress();
        return created;
    }
    // Positions are read from layer 0 of the source, whichever layer receives the paste. Ideas at
    // (0, 0) and (100, 0) have the mean (50, 0), so a target of (10, 10) puts them at (-40, 10)
    // and (60, 10). The division relies on the empty list having been turned away above.
    UIUtil::Vec2D mean;
    for (IdeaNode *idea : qAsConst(sourceIdeas))
        mean = mean + idea->position(0);
    mean = mean * (1.0 / sourceIdeas.size());

    // Original identity to copied identity, for shapes and ideas alike. An original that is
    // missing here was not pasted, which is how the later stages tell.
    QHash<QUuid, QUuid> copies;
    QVector<Node *> pasted;
    if (progress)
        progress->logStepTitle(tr("Importing Shapes..."));
    for (const QPointer<Node> &child : sourceResources->childList()) {
        pasteStep(progress);
        ShapeNode *shapeNode = ShapeNode::toShapeNode(child.data());
        if (!shapeNode)
            continue;
        ShapeNode *copy = createShapeNode(resources, QString());
        if (!copy)
            continue;
        copy->copyShapeFrom(shapeNode);
        copies.insert(shapeNode->id(), copy->id());
        created.append(copy->id());
    }

    if (progress)
        progress->logStepTitle(tr("Importing Ideas..."));
    const IdeaMapStyle *style = nullptr;
    if (DocumentSettings *settings = documentSettings())
        style = settings->ideaMapStyle();
    for (IdeaNode *original : qAsConst(sourceIdeas)) {
        IdeaNode *idea = IdeaNode::createIdeaChildOnLayer(doc, layer, original->ideaType());
        if (!idea)
            continue;
        idea->copyFrom(original);
        idea->moveToLayer(layer);
        // A shape that was not copied gives a null identity here. The idea then drops its
        // reference, which names a node of the source, and takes the default shape if the document
        // has a map style.
        const QUuid shapeCopy = copies.value(original->shapeNodeId());
        if (!original->shapeNodeId().isNull() && !shapeCopy.isNull()) {
            idea->setShapeNodeId(shapeCopy);
            idea->RestoreShapePtr();
        } else {
            idea->setShapeNodeId(QUuid());
            if (style)
                applyDefaultShape(idea, *style);
        }
        idea->setPosition(layer, original->position(0) - mean + target, false, false);
        const int layout = idea->subtreeLayout(layer);
        // A layout family switched off in this document is not carried over with the copy: the
        // idea goes back to layout 0.
        if ((!simpleListLayoutsEnabled() && Global::Enums::isSimpleListLayout(layout))
            || (!treeLayoutsEnabled() && Global::Enums::isTreeLayout(layout)))
            idea->setSubtreeLayout(layer, 0, true);
        copies.insert(original->id(), idea->id());
        created.append(idea->id());
        pasted.append(idea);
        pasteStep(progress);
    }

    if (progress)
        progress->logStepTitle(tr("Importing Links..."));
    for (LinkNode *original : qAsConst(sourceLinks)) {
        pasteStep(progress);
        IdeaNode *from = original->fromIdea();
        IdeaNode *to = original->toIdea();
        // A link is pasted only together with both its ends; one that leads to an idea outside the
        // pasted set is skipped.
        if (!from || !to || !copies.contains(from->id()) || !copies.contains(to->id()))
            continue;
        IdeaNode *fromCopy = IdeaNode::castFromNode(doc->findById(copies.value(from->id())));
        IdeaNode *toCopy = IdeaNode::castFromNode(doc->findById(copies.value(to->id())));
        if (!fromCopy || !toCopy)
            continue;
        LinkNode *link = createLinkNode(doc);
        if (!link)
            continue;
        if (createLinkBetween(link, layer, fromCopy, toCopy, fromCopy)) {
            link->copyAttributesFrom(original);
            link->moveToLayer(layer);
        }
        created.append(link->id());
        pasted.append(link);
    }

    if (progress)
        progress->logHideProgress();
    // Into a live map only the pasted trees are repaired: the rest was whole before, and
    // the whole pass costs the size of the map. The pass around costs a few times as much
    // a node, so a paste that makes up much of the map takes the whole pass.
    const bool mostlyPasted = doc->childList().size() <= 3 * pasted.size();
    // With 10 pasted nodes, a document of 30 children takes the whole pass and one of 31 the local
    // repair. While the undo stack is not idle the other branch is taken, and
    // refreshStructure(false) then returns without repairing.
    if (doc->isLive() && !mostlyPasted && (!m_ownedUndoStack || m_ownedUndoStack->isIdle()))
        refreshStructureAround(pasted);
    else
        refreshStructure(false);
    emitDocumentChanged();
    // Into a live document only what was pasted comes to life: the rest is live already, and
    // a paste costs what it adds, not the size of the map.
    if (doc->isLive()) {
        for (Node *node : qAsConst(pasted))
            node->setStateRecursive(Node::StateLive);
    } else {
        doc->setStateRecursive(Node::StateLive);
    }
    return created;
}

// A text idea with the record's identity, colours and texts is created first, then given the
// picture as its shape and made central on the layer. The result is true only if the url names a
// readable local file.
bool DocumentObj::importSvg(int layer, const ImportedIdea &record, int subtreeLayout,
                            Util::ProgressHandler *progress)
{
    pasteLog(progress, QT_TR_NOOP("Initialising SVG document..."));
    initializeStructure();
    LayeredNode *doc = documentNode();
    if (!doc)
        return false;
    const QString title = record.title.trimmed();
    // The canvas starts as a square from (-200, -200) to (200, 200), so the idea placed at (0, 0)
    // is in its middle.
    if (CanvasNode *canvas = canvasNode())
        canvas->setRect(layer, QRectF(-200, -200, 400, 400));

    pasteLog(progress, QT_TR_NOOP("Creating an SVG idea..."));
    IdeaNode *idea = IdeaNode::addTextIdea(doc, layer, UIUtil::Vec2D(0, 0));
    if (!idea)
        return false;
    idea->setId(record.id);
    idea->fetchSettings(doc);
    idea->setSubtreeLayout(layer, subtreeLayout, true);
    idea->moveToLayer(layer);
    idea->setFont(record.font);
    idea->setTextColor(record.textColor);
    idea->setFillColor(record.fillColor);
    idea->setText(record.text);
    idea->setTip(record.tip);
    idea->setShapeName(QString());

    if (!record.url.isLocalFile())
        return false;
    const QString path = record.url.toLocalFile();
    if (!Util::isReadableFile(path))
        return false;
    auto *picture = new ShapeLib::ShapePicture(QUuid::createUuid());
    picture->setName(title.toLower());
    // Upper case makes the test ignore how the extension is written: svg, Svg and SVG take the
    // same path.
    const QString suffix = QFileInfo(path).completeSuffix().toUpper();
    if (suffix == QLatin1String("SVG"))
        picture->setSvg(Util::readTextLines(path, 100000, QStringLiteral("UTF-8"))
                            .join(QLatin1Char('\n')),
                        true);
    else if (suffix == QLatin1String("SVGX"))
        picture->setSvg(QString::fromUtf8(UIUtil::readSvgxFile(path)), true);
    idea->setShape(picture, true);
    picture->deleteLater();

    idea->setTitleLocation(record.titleLocation);
    idea->setTitle(title);
    idea->setCollapsed(layer, false);
    idea->setPosition(layer, UIUtil::Vec2D(0, 0), false, false);
    idea->setPriority(layer, 1);
    idea->setLevel(layer, 1);
    // The repair gives a central idea to a tree that has none, so the choice is made here, before
    // refreshStructure runs.
    idea->setIsCentral(layer, true);

    pasteLog(progress, QT_TR_NOOP("Adjusting idea..."));
    idea->updateShapeGeometry();
    pasteLog(progress, QT_TR_NOOP("Autoarranging..."));
    idea->autoArrange(layer, subtreeLayout, false, 0.0);
    pasteLog(progress, QT_TR_NOOP("Resizing canvas..."));
    refreshStructure(false);
    pasteLog(progress, QT_TR_NOOP("Activating document..."));
    doc->setStateRecursive(Node::StateLive);
    if (CanvasNode *canvas = canvasNode())
        canvas->updateRect(layer);
    return true;
}

} // namespace Document
} // namespace Orvan
