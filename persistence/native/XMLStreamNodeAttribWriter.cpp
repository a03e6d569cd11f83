/*
 * Writes a node's values as XML attributes, with one visit overload per node class. Each overload
 * first passes the node on as a more general class and then adds its own values, so an idea gets
 * the id and title, then the drawable values, then the idea values. The writer must have just
 * opened the node's element, because attributes can no longer be added once content follows.
 * Values that vary by layer are written for the current layer under a plain name and, when
 * per-layer lists are on, once more for all layers under a second name, usually ending in v.
 */
#include "persistence/native/XMLStreamNodeAttribWriter.h"

#include "core/Enums.h"
#include "core/HtmlScanner.h"
#include "core/ImageAlignment.h"
#include "core/StyleKeyTables.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/IdeaStyle.h"
#include "references/model/BibUtils.h"
#include "richtext/TextForms.h"

#include <QLocale>
#include <QXmlStreamWriter>

namespace Orvan {
namespace Persistence {

namespace {

// Type bits every idea kind carries: ideas keep even a black line colour.
const int IdeaTypeBits = 0x309;

// Calls the given per-layer getter for each layer and joins the answers with semicolons, first
// layer first. Comparing with inverted flips each answer when it is true: a node collapsed only on
// the second of two layers gives false, true from the getter and is written as true, then false.
QString trueFalseList(
    const Document::DrawableNode *node, bool (Document::DrawableNode::*flag)(int) const, bool inverted = false)
{
    QStringList items;
    for (int layer = 0; layer < node->layerValueCount(); ++layer)
        items << UIUtil::boolToString((node->*flag)(layer) != inverted);
    return items.join(QLatin1Char(';'));
}

// Uses as few digits as still read back as exactly the same double: 0.5 stays 0.5, and a number
// that needs many digits keeps them. The per-layer lists use this, while the single x, y and z
// values are cut to six digits.
QString shortestNumber(double value)
{
    return QString::number(value, 'g', QLocale::FloatingPointShortest);
}

QString neighbourText(const Document::DrawableNode *node, int layer)
{
    QString ids;
    // Null entries and neighbours with a null id are passed over, and the comma is added only once
    // something has been collected, so skipped entries leave no empty places. A node without
    // usable neighbours gives an empty string.
    for (const Document::DrawableNode *neighbour : node->neighbourView(layer)) {
        if (!neighbour || neighbour->id().isNull())
            continue;
        if (!ids.isEmpty())
            ids += QLatin1Char(',');
        ids += UIUtil::uuidToStringWithoutBraces(neighbour->id());
    }
    return ids;
}

} // namespace

XMLStreamNodeAttribWriter::XMLStreamNodeAttribWriter(QXmlStreamWriter *writer)
    : m_writer(writer)
{
}

void XMLStreamNodeAttribWriter::visit(const Document::Node *node)
{
    m_writer->writeAttribute(QStringLiteral("id"), UIUtil::uuidToStringWithoutBraces(node->id()));
    m_writer->writeAttribute(QStringLiteral("title"), Util::xmlSafeText(node->title()));
}

void XMLStreamNodeAttribWriter::visit(const Document::LayeredNode *node)
{
    // The cast picks the overload for the base class. Without it the call would resolve to this
    // same method and never return.
    visit(static_cast<const Document::Node *>(node));
    if (m_perLayerLists)
        m_writer->writeAttribute(QStringLiteral("layernames"), node->layerNames().join(QLatin1Char(';')));
}

void XMLStreamNodeAttribWriter::visit(const Document::CanvasNode *node)
{
    // The canvas has no layer names: its values per layer are its own lists.
    visit(static_cast<const Document::Node *>(node));
    // The single values come first and are written for every canvas; the lists follow only when
    // they are asked for.
    writeCanvas(node);
}

void XMLStreamNodeAttribWriter::writeCanvas(const Document::CanvasNode *node)
{
    const auto write = [this](const QString &name, const QString &value) { m_writer->writeAttribute(name, value); };
    // Size and origin are two attributes made from one rectangle, so both describe the same layer.
    const QRectF rect = node->rect(m_layer);
    write(QStringLiteral("size"), UIUtil::sizeFToString(rect.size()));
    write(QStringLiteral("origin"), UIUtil::pointFToString(rect.topLeft()));
    write(QStringLiteral("color"), UIUtil::colorToString(node->color(m_layer)));
    write(QStringLiteral("alignment"), Util::imageAlignmentToKey(node->imageAlignment(m_layer)));
    write(QStringLiteral("gridvisibility"), Global::Enums::gridVisibilityToKey(node->gridVisibility(m_layer)));
    write(QStringLiteral("gridcolor"), UIUtil::colorToString(node->gridColor(m_layer)));
    write(QStringLiteral("gridlinedistance"), QString::number(node->gridLineDistance(m_layer)));
    write(QStringLiteral("gridlinewidth"), QString::number(node->gridLineWidth(m_layer)));
    // This flag is written as 1 or 0, unlike most flags of ideas and links, which are written as
    // words.
    write(QStringLiteral("snaptogrid"), node->snapToGrid(m_layer) ? QStringLiteral("1") : QStringLiteral("0"));
    write(QStringLiteral("rotationcenterideaid"), UIUtil::uuidToStringWithoutBraces(node->rotationCenterIdeaId(m_layer)));
    // Everything below repeats the values above for all layers, so a new per-layer canvas value
    // needs a line in both halves.
    if (!m_perLayerLists)
        return;
    QStringList rects;
    // Each layer becomes left, top, width, height with commas between, and layers are parted by
    // semicolons. Two layers, one at -100,50 sized 800 by 600 and one at 0,0 sized 400 by 300,
    // give -100,50,800,600;0,0,400,300. Unlike the single attributes, this puts the position
    // before the size.
    const QVector<QRectF> rectList = node->rectList();
    for (const QRectF &layerRect : rectList) {
        QStringList numbers;
        for (qreal value : {layerRect.left(), layerRect.top(), layerRect.width(), layerRect.height()})
            numbers << shortestNumber(value);
        rects << numbers.join(QLatin1Char(','));
    }
    write(QStringLiteral("rectv"), rects.join(QLatin1Char(';')));
    write(QStringLiteral("colorv"), UIUtil::colorVectorToString(node->colorList()));
    write(QStringLiteral("alignmentv"), UIUtil::imageAlignmentVectorToString(node->imageAlignmentList()));
    write(QStringLiteral("gridvisibilityv"), Global::Enums::gridVisibilityListToString(node->gridVisibilityList()));
    write(QStringLiteral("gridcolorv"), UIUtil::colorVectorToString(node->gridColorList()));
    write(QStringLiteral("gridlinedistancev"), UIUtil::intVectorToString(node->gridLineDistanceList()));
    write(QStringLiteral("gridlinewidthv"), UIUtil::intVectorToString(node->gridLineWidthList()));
    write(QStringLiteral("snaptogridv"), UIUtil::boolVectorToString(node->snapToGridList()));
    write(QStringLiteral("rotationcenterideaidv"), UIUtil::uuidVectorToString(node->rotationCenterIdeaIdList()));
}

void XMLStreamNodeAttribWriter::visit(const Document::DrawableNode *node)
{
    // Goes straight to the plain node overload, not to the layered one, so drawable nodes, ideas
    // and links carry no layernames attribute.
    visit(static_cast<const Document::Node *>(node));
    writeDrawable(node);
}

void XMLStreamNodeAttribWriter::visit(const Document::IdeaNode *node)
{
    visit(static_cast<const Document::DrawableNode *>(node));
    writeIdea(node);
}

void XMLStreamNodeAttribWriter::writeIdea(const Document::IdeaNode *node)
{
    namespace Enums = Global::Enums;
    // Most values below are written only when they differ from a default. The constant in each
    // test is thus part of the file format: a missing attribute has to be read as that constant.
    // Priority 1 leaves no attribute and priority 3 writes 3; changing a constant here alone would
    // change the meaning of files already saved.
    const auto write = [this](const QString &name, const QString &value) { m_writer->writeAttribute(name, value); };
    const int layer = m_layer;
    if (!node->shapeName().isEmpty())
        write(QStringLiteral("shapeid"), node->shapeName());
    if (node->isCentral(layer))
        write(QStringLiteral("iscentralidea"), QStringLiteral("1"));
    if (node->subtreeLayout(layer) != 0)
        write(QStringLiteral("subtreestyle"), Enums::subtreeLayoutToKey(node->subtreeLayout(layer)));
    // Priority and level read 1 for a central idea.
    if (node->priority(layer) != 1)
        write(QStringLiteral("priority"), QString::number(node->priority(layer)));
    if (node->orientation(layer) != 1)
        write(QStringLiteral("orientation"), Enums::orientationToKey(node->orientation(layer)));
    if (node->level(layer) != 1)
        write(QStringLiteral("level"), QString::number(node->level(layer)));
    // Written for every idea, even when the id is null, as are the position and the matrix further
    // down.
    write(QStringLiteral("shapenodeid"), UIUtil::uuidToStringWithoutBraces(node->shapeNodeId()));
    // Zero is the value left out for ideas. Links use the same attribute name but leave out -1, so
    // a link at location 0 does write it.
    if (node->titleLocation() != 0)
        write(QStringLiteral("titlelocation"), Enums::titleLocationToKey(node->titleLocation()));
    if (!node->showInTOC())
        write(QStringLiteral("showintoc"), QStringLiteral("false"));
    if (!node->showTitleInTextView(layer))
        write(QStringLiteral("showtitleintextview"), QStringLiteral("false"));
    if (!node->hasSeparateTitle())
        write(QStringLiteral("hasseparatetitle"), QStringLiteral("false"));
    if (node->taskDone())
        write(QStringLiteral("taskdone"), QStringLiteral("true"));
    if (node->status() != 0)
        write(QStringLiteral("status"), QString::number(node->status()));
    const Document::IdeaNode::Xyz place = node->xyz(layer);
    // Six significant digits are kept, so 1234.5678 is written as 1234.57. The exact position is
    // found only in the xyzv list, when per-layer lists are on.
    write(QStringLiteral("x"), QString::number(double(place.x), 'g', 6));
    write(QStringLiteral("y"), QString::number(double(place.y), 'g', 6));
    write(QStringLiteral("z"), QString::number(double(place.z), 'g', 6));
    write(QStringLiteral("matrix"), UIUtil::matrixToString(node->wMatrix()));
    if (node->examPoints() != 0)
        write(QStringLiteral("exampoints"), QString::number(node->examPoints()));
    if (node->requiredWordCount(layer) != 0)
        write(QStringLiteral("requiredwordcount"), QString::number(node->requiredWordCount(layer)));
    if (!node->phrasePath().isEmpty())
        write(QStringLiteral("phrasecontext"), node->phrasePath());
    if (!node->url().isEmpty())
        write(QStringLiteral("url"), node->url().toString());
    if (node->fileContained())
        write(QStringLiteral("contained"), QStringLiteral("true"));
    if (node->refType() != 0)
        write(QStringLiteral("reftype"), BibRefLib::BibUtils::refTypeKey(node->refType()));
    if (!node->caption().isEmpty())
        write(QStringLiteral("caption"), node->caption());
    // Zero and negative numbers both count as no set and leave the attribute out; the table set
    // and the frame width below follow the same rule.
    if (node->imageSet() > 0)
        write(QStringLiteral("imageset"), QString::number(node->imageSet()));
    if (node->tableSet() > 0)
        write(QStringLiteral("tableset"), QString::number(node->tableSet()));
    // A size is valid when neither side is negative, so 0 by 0 is still written, while a
    // default-constructed size is not.
    if (node->printSize().isValid())
        write(QStringLiteral("printsize"), UIUtil::sizeToString(node->printSize()));
    if (node->frameWidth() > 0)
        write(QStringLiteral("framewidth"), QString::number(node->frameWidth()));
    if (m_perLayerLists)
        writeIdeaLayerLists(node);
    // The plan's values, which only planned ideas have.
    const QVector<QPair<QString, QString>> project = node->projectItemAttributes();
    // The names come from the node, not from this class. XML allows a name only once per element,
    // so none of them may equal an attribute written above or by the drawable part.
    for (const QPair<QString, QString> &attribute : project)
        m_writer->writeAttribute(attribute.first, attribute.second);
}

void XMLStreamNodeAttribWriter::writeIdeaLayerLists(const Document::IdeaNode *node)
{
    namespace Enums = Global::Enums;
    const auto write = [this](const QString &name, const QString &value) { m_writer->writeAttribute(name, value); };
    // One entry per layer with x, y and z parted by commas: layers at (1.5, -2, 0) and (10, 20, 1)
    // give 1.5,-2,0;10,20,1.
    QStringList places;
    const QVector<Document::IdeaNode::Xyz> positions = node->xyzList();
    for (const Document::IdeaNode::Xyz &place : positions) {
        places << shortestNumber(double(place.x)) + QLatin1Char(',') + shortestNumber(double(place.y))
                      + QLatin1Char(',') + shortestNumber(double(place.z));
    }
    write(QStringLiteral("xyzv"), places.join(QLatin1Char(';')));
    // No list is left out for holding only defaults, in contrast to the single values: an entry is
    // tied to its layer by its position alone.
    write(QStringLiteral("iscentralv"), UIUtil::boolVectorToString(node->isCentralList()));
    write(QStringLiteral("priorityv"), UIUtil::intVectorToString(node->priorityList()));
    write(QStringLiteral("levelv"), UIUtil::intVectorToString(node->levelList()));
    write(QStringLiteral("subtreestylev"), Enums::subtreeLayoutListToString(node->subtreeLayoutList()));
    write(QStringLiteral("orientationv"), Enums::orientationListToString(node->orientationList()));
    write(QStringLiteral("showtitleintextviewv"), UIUtil::boolVectorToString(node->showTitleInTextViewList()));
    write(QStringLiteral("requiredwordcountv"), UIUtil::intVectorToString(node->requiredWordCountList()));
}

void XMLStreamNodeAttribWriter::visit(const Document::LinkNode *node)
{
    visit(static_cast<const Document::DrawableNode *>(node));
    writeLink(node);
}

void XMLStreamNodeAttribWriter::writeLink(const Document::LinkNode *node)
{
    namespace Enums = Global::Enums;
    const auto write = [this](const QString &name, const QString &value) { m_writer->writeAttribute(name, value); };
    // Here -1 is the default and 0 a real location, the reverse of the rule for ideas.
    if (node->titleLocation() != -1)
        write(QStringLiteral("titlelocation"), Enums::linkTitleLocationToKey(node->titleLocation()));
    if (node->direction() != 0)
        write(QStringLiteral("direction"), Enums::directionToKey(node->direction()));
    if (node->arrowStyle() != 0)
        write(QStringLiteral("arrowstyle"), Enums::arrowStyleToKey(node->arrowStyle()));
    if (node->lineStyle() != 0)
        write(QStringLiteral("linestyle"), Enums::lineStyleToKey(node->lineStyle()));
    // The stored polyline: a list layout's path is worked out again after reading.
    write(QStringLiteral("points"), UIUtil::vec2DListToString(node->storedPoints()));
    if (node->isReference())
        write(QStringLiteral("isref"), QStringLiteral("true"));
    if (node->isLastDownLink())
        write(QStringLiteral("islastitem"), QStringLiteral("true"));
    // These last three are written for every link, whatever their value, so a reader needs no
    // default for them.
    write(QStringLiteral("linecoloralgorithm"), Enums::linkLineColorAlgorithmToKey(node->linkLineColorAlgorithm()));
    write(QStringLiteral("usegraduatedlinewidth"), UIUtil::boolToString(node->useGraduatedLineWidth()));
    write(QStringLiteral("titlefillcoloralgorithm"), Enums::linkTitleFillColorAlgorithmToKey(node->titleFillColorAlgorithm()));
}

void XMLStreamNodeAttribWriter::writeDrawable(const Document::DrawableNode *node)
{
    // Names are literals made at compile time: converted from text per attribute, every
    // attribute of every node would cost an allocation.
    const auto write = [this](const QString &name, const QString &value) { m_writer->writeAttribute(name, value); };
    if (node->fillStyle() != UIUtil::FillStyleEnum::Solid)
        write(QStringLiteral("fillstyle"), UIUtil::fillStyleName(node->fillStyle()));
    // A node in the application font stores no font, so it takes whatever font the reading side
    // uses for a missing attribute.
    if (node->font() != Document::applicationFont())
        write(QStringLiteral("font"), UIUtil::fontToString(node->font()));
    // All the bits of the mask must be set, not just some: 0x309 joins 0x200, 0x100, 0x8 and 0x1,
    // so a type of 0x301 lacks 0x8 and is not taken for an idea. Such a node leaves out a black
    // line colour, while an idea writes it.
    const bool isIdea = (node->nodeType() & IdeaTypeBits) == IdeaTypeBits;
    if (isIdea || node->lineColor() != QColor(Qt::black))
        write(QStringLiteral("linecolor"), UIUtil::colorToString(node->lineColor()));
    if (node->lineWidth() != 2)
        write(QStringLiteral("linewidth"), QString::number(node->lineWidth()));
    // The comparison covers opacity too, so half-transparent black differs from the default and is
    // written.
    if (node->textColor() != QColor(Qt::black))
        write(QStringLiteral("textcolor"), UIUtil::colorToString(node->textColor()));
    if (node->fillColor() != QColor(Qt::white))
        write(QStringLiteral("fillcolor"), UIUtil::colorToString(node->fillColor()));
    if (!node->useAutomaticFillColor())
        write(QStringLiteral("useautomaticfillcolor"), QStringLiteral("false"));
    if (!node->useAutomaticTextColor())
        write(QStringLiteral("useautomatictextcolor"), QStringLiteral("false"));
    if (!node->isVisible(m_layer))
        write(QStringLiteral("visibleonlayer"), QStringLiteral("false"));
    // Despite its name, this attribute holds the collapsed state, turned round: false means
    // collapsed. Whether the node itself shows on the layer is in visibleonlayer above.
    if (node->isCollapsed(m_layer))
        write(QStringLiteral("visible"), QStringLiteral("false"));
    if (!node->showInTextView(m_layer))
        write(QStringLiteral("showtext"), QStringLiteral("false"));
    if (node->isStyle())
        write(QStringLiteral("isstyle"), QStringLiteral("true"));
    if (node->isLocked())
        write(QStringLiteral("islocked"), QStringLiteral("true"));
    // A null date leaves the attribute out. The ISO format used for all three dates has no
    // milliseconds.
    if (!node->dateAdded().isNull())
        write(QStringLiteral("dateadded"), node->dateAdded().toString(Qt::ISODate));
    if (!node->dateModified().isNull())
        write(QStringLiteral("datemodified"), node->dateModified().toString(Qt::ISODate));
    if (!node->dateVisited().isNull())
        write(QStringLiteral("datevisited"), node->dateVisited().toString(Qt::ISODate));
    // Kept in a variable because the per-layer list at the end uses the same text again for its
    // first entry.
    const QString neighbours = neighbourText(node, 0);
    if (!neighbours.isEmpty())
        write(QStringLiteral("neighbours"), neighbours);
    if (!m_perLayerLists)
        return;
    write(QStringLiteral("visibleonlayerv"), trueFalseList(node, &Document::DrawableNode::isVisible));
    // Inverted to agree with the single visible attribute, where true stands for not collapsed.
    write(QStringLiteral("visiblev"), trueFalseList(node, &Document::DrawableNode::isCollapsed, true));
    write(QStringLiteral("showtextv"), trueFalseList(node, &Document::DrawableNode::showInTextView));
    // A layer without neighbours still adds an empty entry, which keeps the later layers in their
    // places: with three layers and neighbours only on the first, the ids are followed by two
    // semicolons. Commas part the ids within a layer, semicolons the layers.
    QStringList perLayer;
    // The first layer's list is the one just written.
    for (int layer = 0; layer < node->layerValueCount(); ++layer)
        perLayer << (layer == 0 ? neighbours : neighbourText(node, layer));
    write(QStringLiteral("neighboursv"), perLayer.join(QLatin1Char(';')));
}

} // namespace Persistence
} // namespace Orvan
