#include "document/model/DocumentObj.h"

#include "core/HtmlScanner.h"
#include "core/ProgressHandler.h"
#include "core/Vec2D.h"
#include "core/Vec2DList.h"
#include "document/DocumentLogging.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/ideas/ImportedIdea.h"
#include "document/model/CanvasNode.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "references/model/BibRefStruct.h"
#include "shapes/factory/ShapesFactory.h"
#include "shapes/pictures/ShapeImage.h"

#include <QCoreApplication>
#include <QRectF>
#include <QSet>
#include <QStringList>

#include <algorithm>
#include <numeric>
#include <cmath>

namespace Orvan {
namespace Document {

int ImportedIdea::ideaKind() const
{
    switch (typeCode) {
    case 0xb09:
        return IdeaNodeTypes::Hyperlink;
    case 0x4309:
        return IdeaNodeTypes::Bib;
    case 0x8309:
        return IdeaNodeTypes::BibRef;
    case 0x40309:
        return IdeaNodeTypes::Image;
    default:
        return IdeaNodeTypes::Text;
    }
}

namespace {

void importLog(Util::ProgressHandler *progress, const char *text)
{
    if (progress)
        progress->logMessage(DocumentObj::tr(text));
}

// The first word of a title when it is a label number ("1.", "a)", "2-").
QString importLabelOf(const QString &title)
{
    const int blank = title.indexOf(QLatin1Char(' '));
    if (blank < 1)
        return QString();
    const QString word = title.left(blank);
    if (word.endsWith(QLatin1Char('.')) || word.endsWith(QLatin1Char('-'))
        || word.endsWith(QLatin1Char(')')))
        return word;
    return QString();
}

// Gives the idea the record's picture: an image idea shows it, another kind wears it as
// its shape; without a picture the named library shape.
void importPicture(IdeaNode *idea, const ImportedIdea &record)
{
    if (record.image.isNull()) {
        if (record.shapeName.isEmpty())
            return;
        if (ShapeLib::Shape *shape = ShapeLib::shapeByName(record.shapeName))
            idea->setShape(shape, false);
        else
            qCWarning(lcDocument, "fetchSettings - failed to find shape %s.",
                      qUtf8Printable(record.shapeName));
        return;
    }
    ShapeLib::Shape *shape = nullptr;
    if (idea->ideaType() == IdeaNodeTypes::Image) {
        idea->setImage(record.image);
        idea->setShapeName(QString());
        shape = new ShapeLib::ShapeImageDummy(QUuid::createUuid());
    } else {
        auto *picture = new ShapeLib::ShapeImage(QUuid::createUuid());
        picture->setName(QCoreApplication::translate("Orvan::Document::DocumentObj", "image")
                             .toLower());
        picture->setImage(record.image);
        shape = picture;
    }
    idea->setShape(shape, false);
    shape->deleteLater();
}

void makeImportedCentral(IdeaNode *idea, int layer)
{
    idea->setPriority(layer, 1);
    idea->setLevel(layer, 1);
    idea->setIsCentral(layer, true);
}

// How far a build is, reported every so many ideas out of three steps per idea (made, linked,
// and arranged with the rest); false once the person has cancelled it.
constexpr int kImportReportEvery = 256;

bool importGoesOn(Util::ProgressHandler *progress, int done)
{
    if (!progress)
        return true;
    progress->logProgress(done);
    return !progress->isCancelled();
}

// The trees the outline levels make: each record hangs below the nearest one before it of a
// lower level, one with none before it starts a tree of its own.
struct ImportedTrees
{
    QVector<IdeaNode *> centrals;
    // The ideas of each central's tree, for placing the trees apart.
    QVector<QVector<IdeaNode *>> members;
    // Each idea's parent by index, -1 for a central idea.
    QVector<int> parents;
};

// False when the person cancelled. A new document that records no steps is linked without the
// checks a link drawn by hand needs; one that records (a file imported into an open map) goes
// the undoable way.
bool linkImportedIdeas(LayeredNode *doc, int layer, const QVector<ImportedIdea> &items,
                       const QVector<IdeaNode *> &ideas, Util::ProgressHandler *progress, ImportedTrees &trees)
{
    const int count = ideas.size();
    const bool bulk = !doc->isRecording();
    QVector<IdeaNode *> stack;
    QVector<int> indexStack;
    QVector<int> counters;
    trees.parents.fill(-1, count);
    for (int i = 0; i < count; ++i) {
        if (i % kImportReportEvery == 0 && !importGoesOn(progress, count + i))
            return false;
        IdeaNode *idea = ideas.at(i);
        const int level = items.at(i).level;
        while (!stack.isEmpty() && stack.last()->level(layer) >= level) {
            stack.removeLast();
            indexStack.removeLast();
            counters.removeLast();
        }
        if (stack.isEmpty()) {
            makeImportedCentral(idea, layer);
            trees.centrals.append(idea);
            trees.members.append({idea});
        } else {
            trees.members.last().append(idea);
            trees.parents[i] = indexStack.last();
            IdeaNode *top = stack.last();
            // The top is named as the parent end, so the link runs down from it whatever
            // the two kinds are.
            if (bulk)
                addNewTreeLink(doc, layer, top, idea);
            else
                addLink(doc, layer, top->id(), idea->id(), UIUtil::Vec2DList(), top->id());
            idea->setPriority(layer, ++counters.last());
            idea->setLevel(layer, level);
        }
        stack.append(idea);
        indexStack.append(i);
        counters.append(1);
    }
    return true;
}

// Room left between two groups of imported ideas, and between them and ideas already there.
constexpr double kImportGap = 40;

// The most an arranged tree is spread: ideas the layout put on nearly one point would
// otherwise blow the map up to no purpose.
constexpr double kMostSpread = 10;

// Spreads an arranged tree about its central idea, its shape kept, just enough that no two of
// its shown ideas overlap: a layout that sets siblings apart by a fixed measure lets ideas with
// long titles cover one another. Distances grow, sizes do not, so a pair apart stays apart.
void spreadImportedTree(int layer, const QVector<IdeaNode *> &tree, const QVector<IdeaNode *> &shown)
{
    if (tree.isEmpty() || shown.size() < 2)
        return;
    QVector<QRectF> boxes;
    boxes.reserve(shown.size());
    for (const IdeaNode *idea : shown)
        boxes.append(idea->rect(layer));
    QVector<int> order(boxes.size());
    std::iota(order.begin(), order.end(), 0);
    std::sort(order.begin(), order.end(),
              [&boxes](int a, int b) { return boxes.at(a).left() < boxes.at(b).left(); });
    double spread = 1;
    for (int i = 0; i < order.size(); ++i) {
        const QRectF &a = boxes.at(order.at(i));
        for (int j = i + 1; j < order.size() && boxes.at(order.at(j)).left() < a.right(); ++j) {
            const QRectF &b = boxes.at(order.at(j));
            if (b.top() >= a.bottom() || a.top() >= b.bottom())
                continue;
            const double dx = std::abs(b.center().x() - a.center().x());
            const double dy = std::abs(b.center().y() - a.center().y());
            const double needX = (a.width() + b.width()) / 2 + kImportGap / 4;
            const double needY = (a.height() + b.height()) / 2 + kImportGap / 4;
            const double byX = dx > 0 ? needX / dx : kMostSpread;
            const double byY = dy > 0 ? needY / dy : kMostSpread;
            spread = std::max(spread, std::min({byX, byY, kMostSpread}));
        }
    }
    if (spread <= 1)
        return;
    const UIUtil::Vec2D centre = tree.first()->position(layer);
    for (IdeaNode *idea : tree)
        idea->setPosition(layer, centre + (idea->position(layer) - centre) * spread, false, false);
}

QRectF importedBounds(const QVector<IdeaNode *> &ideas, int layer)
{
    QRectF bounds;
    for (const IdeaNode *idea : ideas)
        bounds = bounds.isNull() ? idea->rect(layer) : bounds.united(idea->rect(layer));
    return bounds;
}

// What the layer showed before the import: imported ideas go beside it, not onto it.
QRectF occupiedBefore(const LayeredNode *doc, int layer, const QSet<const IdeaNode *> &imported)
{
    QRectF occupied;
    for (Node *node : doc->children()) {
        const IdeaNode *idea = IdeaNode::dynamicCastFromNode(node);
        if (!idea || imported.contains(idea) || !idea->isVisible(layer))
            continue;
        occupied = occupied.isNull() ? idea->rect(layer) : occupied.united(idea->rect(layer));
    }
    return occupied;
}

// Places the groups (a tree each, or an idea alone) in rows, in their order, so that no group
// covers another or what the layer held already; a group keeps its own arrangement. Sized by
// what the ideas measure, so long titles never pile up the way a fixed grid would.
void packImportedGroups(const LayeredNode *doc, int layer, const QVector<QVector<IdeaNode *>> &groups)
{
    QSet<const IdeaNode *> imported;
    for (const QVector<IdeaNode *> &group : groups) {
        for (const IdeaNode *idea : group)
            imported.insert(idea);
    }
    const QRectF occupied = occupiedBefore(doc, layer, imported);
    if (groups.size() < 2 && occupied.isNull())
        return;
    QVector<QRectF> bounds;
    bounds.reserve(groups.size());
    double area = 0;
    double widest = 0;
    for (const QVector<IdeaNode *> &group : groups) {
        const QRectF rect = importedBounds(group, layer);
        bounds.append(rect);
        area += (rect.width() + kImportGap) * (rect.height() + kImportGap);
        widest = std::max(widest, rect.width());
    }
    // Rows about half again as wide as the whole is tall, the shape of a screen.
    const double rowWidth = std::max(widest, std::sqrt(area * 1.5));
    const double left = occupied.isNull() ? 0 : occupied.left();
    double x = left;
    double y = occupied.isNull() ? 0 : occupied.bottom() + kImportGap;
    double rowHeight = 0;
    for (int i = 0; i < groups.size(); ++i) {
        const QRectF &rect = bounds.at(i);
        if (x > left && x - left + rect.width() > rowWidth) {
            x = left;
            y += rowHeight + kImportGap;
            rowHeight = 0;
        }
        const UIUtil::Vec2D offset(x - rect.left(), y - rect.top());
        if (offset.x != 0 || offset.y != 0) {
            for (IdeaNode *idea : groups.at(i))
                idea->setPosition(layer, idea->position(layer) + offset, false, false);
        }
        x += rect.width() + kImportGap;
        rowHeight = std::max(rowHeight, rect.height());
    }
}

} // namespace

bool DocumentObj::buildFromImport(int layer, const QList<ImportedIdea> &records,
                                  int subtreeLayout, Util::ProgressHandler *progress)
{
    importLog(progress, QT_TR_NOOP("Initialising document..."));
    initializeStructure();
    LayeredNode *doc = documentNode();
    if (!doc)
        return false;
    QVector<ImportedIdea> items = records.toVector();
    // Imported text may hold characters a native file cannot store; they would cut the
    // title short when the document is opened again.
    for (ImportedIdea &item : items)
        item.title = Util::xmlSafeText(item.title.trimmed());

    // Label numbers are dropped only when they run in order, so that titles which merely
    // start with a number-like word keep it.
    QStringList labels;
    labels.reserve(items.size());
    for (const ImportedIdea &item : qAsConst(items))
        labels.append(importLabelOf(item.title));
    const bool stripLabels = std::is_sorted(labels.cbegin(), labels.cend());

    const double r = double(std::sqrt(float(items.size()))) * 200 + 200;
    if (CanvasNode *canvas = canvasNode())
        canvas->setRect(layer, QRectF(-r / 2, -r / 2, r, r));
    importLog(progress, QT_TR_NOOP("Creating ideas..."));
    const int count = items.size();
    if (progress)
        progress->logTotalSteps(3 * count);

    QVector<IdeaNode *> ideas;
    ideas.reserve(items.size());
    double x = 0;
    double y = 0;
    for (int i = 0; i < items.size(); ++i) {
        if (i % kImportReportEvery == 0 && !importGoesOn(progress, i))
            return false;
        const ImportedIdea &item = items.at(i);
        IdeaNode *idea = IdeaNode::createIdeaChildOnLayer(doc, layer, item.ideaKind());
        if (!idea) {
            qCWarning(lcDocument) << "Import stopped: an idea could not be created.";
            return false;
        }
        idea->setId(item.id);
        idea->fetchSettings(doc);
        idea->setSubtreeLayout(layer, subtreeLayout, true);
        idea->moveToLayer(layer);
        idea->setFont(item.font);
        idea->setTextColor(item.textColor);
        idea->setFillColor(item.fillColor);
        idea->setText(item.text);
        idea->setTip(item.tip);
        importPicture(idea, item);
        idea->setTitleLocation(item.titleLocation);
        if (item.url.isValid())
            idea->setURL(item.url);
        if (!item.bibRef.fieldIds().isEmpty())
            idea->setBibRef(item.bibRef);
        if (item.dateAdded.isValid())
            idea->setDateAdded(item.dateAdded);
        if (item.dateModified.isValid())
            idea->setDateModified(item.dateModified);
        if (item.dateVisited.isValid())
            idea->setDateVisited(item.dateVisited);
        idea->setCollapsed(layer, item.collapsed);
        if (idea->ideaType() == IdeaNodeTypes::Hyperlink && !item.fileData.isEmpty()) {
            idea->setFileContained(true);
            idea->setFileBlob(item.fileData);
        }
        idea->setPosition(layer, UIUtil::Vec2D(x, y), false, false);
        x += 100;
        if (x > r) {
            x = 100;
            y += 100;
        }
        QString title = item.title;
        const QString &label = labels.at(i);
        if (stripLabels && !label.isEmpty())
            title = title.mid(label.size() + 1);
        idea->setTitle(title);
        ideas.append(idea);
    }

    importLog(progress, QT_TR_NOOP("Creating links..."));
    ImportedTrees trees;
    m_defersSubtreeWordCounts = true;
    const bool linked = linkImportedIdeas(doc, layer, items, ideas, progress, trees);
    m_defersSubtreeWordCounts = false;
    if (!linked)
        return false;
    const QVector<IdeaNode *> &centrals = trees.centrals;
    const QVector<int> &parents = trees.parents;
    for (IdeaNode *central : qAsConst(centrals))
        central->recalculateTreeWordCount(layer);

    if (!importGoesOn(progress, 2 * count))
        return false;
    importLog(progress, QT_TR_NOOP("Adjusting ideas..."));
    for (IdeaNode *idea : qAsConst(ideas))
        idea->updateShapeGeometry();

    if (!importGoesOn(progress, 2 * count + count / 4))
        return false;
    importLog(progress, QT_TR_NOOP("Autoarranging..."));
    // The layouts place only ideas of a live tree: arranged before activation, the ideas
    // kept their grid places, a row of touching ideas hiding their links.
    doc->setStateRecursive(Node::StateLive);
    for (IdeaNode *central : qAsConst(centrals))
        central->autoArrange(layer, subtreeLayout, false, 0.0);
    for (IdeaNode *idea : qAsConst(ideas)) {
        if (idea->ideaType() == IdeaNodeTypes::Bib)
            idea->collapseSubtree(layer, true);
    }
    // What shows of each tree: nothing below a closed branch.
    QVector<bool> hidden(ideas.size(), false);
    QSet<const IdeaNode *> shown;
    for (int i = 0; i < ideas.size(); ++i) {
        const int parent = parents.at(i);
        hidden[i] = parent >= 0 && (hidden.at(parent) || ideas.at(parent)->isCollapsed(layer));
        if (!hidden.at(i))
            shown.insert(ideas.at(i));
    }
    for (const QVector<IdeaNode *> &tree : qAsConst(trees.members)) {
        QVector<IdeaNode *> treeShown;
        for (IdeaNode *idea : tree) {
            if (shown.contains(idea))
                treeShown.append(idea);
        }
        spreadImportedTree(layer, tree, treeShown);
    }
    // Each tree is arranged around its own central idea, all of them near one point.
    packImportedGroups(doc, layer, trees.members);

    if (!importGoesOn(progress, 2 * count + count / 2))
        return false;
    importLog(progress, QT_TR_NOOP("Resizing canvas..."));
    if (CanvasNode *canvas = canvasNode())
        canvas->updateRect(layer);
    // Also where nothing records: the repair is what orders the trees built link by link.
    refreshStructure(true);

    if (!importGoesOn(progress, 2 * count + 3 * count / 4))
        return false;
    importLog(progress, QT_TR_NOOP("Activating document..."));
    doc->setStateRecursive(Node::StateLive);
    // The canvas fits only ideas of a live document: fitted before activation it would
    // keep its first guess and leave imported ideas outside.
    if (CanvasNode *canvas = canvasNode())
        canvas->updateRect(layer);
    if (progress)
        progress->logProgress(3 * count);
    return true;
}

bool DocumentObj::fillDocument(int layer, const QVector<QUuid> &ids, const QStringList &titles,
                               const QVector<QFont> &fonts, const QVector<QColor> &fillColors,
                               const QVector<int> &levels, const QStringList &texts,
                               const QVector<int> &typeCodes, const QStringList &tips,
                               const QVector<QImage> &images,
                               const QVector<BibRefLib::BibRefStruct> &references,
                               const QVector<QUrl> &urls, const QStringList &shapeNames,
                               const QVector<QDateTime> &datesAdded,
                               const QVector<QDateTime> &datesModified,
                               const QVector<QDateTime> &datesVisited, int subtreeLayout,
                               Util::ProgressHandler *progress)
{
    const int n = ids.size();
    // Every list but the optional ones must cover every id; short lists would be read
    // past their end.
    const bool consistent = titles.size() == levels.size() && titles.size() == texts.size()
        && titles.size() == typeCodes.size() && titles.size() >= n && tips.size() >= n
        && images.size() >= n && references.size() >= n && urls.size() >= n
        && shapeNames.size() >= n && (fonts.isEmpty() || fonts.size() >= n)
        && (fillColors.isEmpty() || fillColors.size() >= n)
        && (datesAdded.isEmpty() || datesAdded.size() >= n)
        && (datesModified.isEmpty() || datesModified.size() >= n)
        && (datesVisited.isEmpty() || datesVisited.size() >= n);
    if (!consistent) {
        qCWarning(lcDocument, "Failed to fill document, something wrong with the structure.");
        return false;
    }
    QList<ImportedIdea> records;
    records.reserve(n);
    for (int i = 0; i < n; ++i) {
        ImportedIdea record;
        record.id = ids.at(i);
        record.title = titles.at(i);
        record.typeCode = typeCodes.at(i);
        if (!fonts.isEmpty())
            record.font = fonts.at(i);
        if (!fillColors.isEmpty())
            record.fillColor = fillColors.at(i);
        record.level = levels.at(i);
        record.tip = tips.at(i);
        record.image = images.at(i);
        record.titleLocation = images.at(i).isNull() ? 0 : 1;
        record.bibRef = references.at(i);
        record.text = texts.at(i);
        record.url = urls.at(i);
        record.shapeName = shapeNames.at(i);
        if (!datesAdded.isEmpty())
            record.dateAdded = datesAdded.at(i);
        if (!datesModified.isEmpty())
            record.dateModified = datesModified.at(i);
        if (!datesVisited.isEmpty())
            record.dateVisited = datesVisited.at(i);
        records.append(record);
    }
    return buildFromImport(layer, records, subtreeLayout, progress);
}

bool DocumentObj::fillFromBibRefs(int layer, const QList<BibRefLib::BibRefStruct> &references,
                                  Util::ProgressHandler *progress)
{
    if (progress)
        progress->logTotalSteps(references.size());
    initializeStructure();
    LayeredNode *doc = documentNode();
    if (!doc)
        return false;
    CanvasNode *canvas = canvasNode();
    QVector<QVector<IdeaNode *>> placed;
    placed.reserve(references.size());
    bool complete = true;
    for (const BibRefLib::BibRefStruct &reference : references) {
        IdeaNode *idea = IdeaNode::createIdeaChildOnLayer(doc, layer, IdeaNodeTypes::BibRef);
        if (!idea) {
            complete = false;
            break;
        }
        idea->fetchSettings(doc);
        idea->moveToLayer(layer);
        idea->setState(Node::StateLive);
        idea->setTitle(reference.shortTag());
        idea->setBibRef(reference);
        idea->updateShapeGeometry();
        placed.append({idea});
        if (progress) {
            progress->logIncProgress();
            // Cancelled, the document is dropped by whoever asked for it.
            if (progress->isCancelled()) {
                complete = false;
                break;
            }
        }
    }
    // In rows in the file's order, each reference in view of its own: scattered at random
    // over a small square, most of them covered one another.
    packImportedGroups(doc, layer, placed);
    if (canvas)
        canvas->updateRect(layer);
    // Also where nothing records (a new document): it is the one repair the ideas get.
    refreshStructure(true);
    if (progress)
        progress->logHideProgress();
    return complete;
}

} // namespace Document
} // namespace Orvan
