/*
 * Checks a document's graph of ideas and links against the records it keeps twice, and says in
 * words what disagrees first; an empty string means agreement. violation gathers the undeleted
 * ideas and links once, runs the chosen checks in a fixed order, and last saves, reopens and
 * compares the document. structure turns a document into text that names nodes by order of
 * appearance instead of identity, withoutIdentities does the like for saved bytes, and difference
 * finds the first line where two texts part.
 */
#include "tests/support/model/ModelInvariants.h"

#include "core/Exception.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/FigureNumbers.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/native/XMLDocImporter.h"
#include "richtext/SharedTextDocument.h"

#include <QBuffer>
#include <QHash>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QUuid>

namespace TestSupport {

using Orvan::Document::DocumentObj;
using Orvan::Document::DrawableNode;
using Orvan::Document::IdeaNode;
using Orvan::Document::LayeredNode;
using Orvan::Document::LinkNode;
using Orvan::Document::NeighbourView;
using Orvan::Document::Node;

namespace {

// Accepts null, so that a message about a missing end or parent can still be put together.
QString nameOf(const Node *node)
{
    if (!node)
        return QStringLiteral("(none)");
    return QStringLiteral("'%1' %2").arg(node->title(), node->id().toString());
}

// The document's ideas and links that are not deleted, in child order.
struct Members
{
    QVector<IdeaNode *> ideas;
    QVector<LinkNode *> links;
    // The nodes of both lists by address. A pointer found in a neighbour list or the selection is
    // looked up here before it counts as part of the document.
    QSet<const Node *> present;
};

Members membersOf(const LayeredNode *doc)
{
    Members members;
    for (Node *child : doc->children()) {
        // Deleted children are left out of present as well, so a link that still ends at a deleted
        // idea is reported as ending outside the document.
        if (!child || child->isDeleted())
            continue;
        if (IdeaNode *idea = IdeaNode::castFromNode(child))
            members.ideas.append(idea);
        else if (LinkNode *link = LinkNode::toLinkNode(child))
            members.links.append(link);
        else
            continue;
        members.present.insert(child);
    }
    return members;
}

// A link lives on exactly one layer, has two different ends there and none elsewhere, and each end
// lists it once. This looks from the link to its ideas; neighbourViolation looks the other way,
// and only both together show that the two sides agree.
QString linkViolation(const LinkNode *link, int layers, const Members &members)
{
    const int layer = link->linkLayer();
    if (layer < 0 || layer >= layers)
        return QStringLiteral("link %1 belongs to no layer (%2)").arg(nameOf(link)).arg(layer);
    for (int other = 0; other < layers; ++other) {
        const NeighbourView view = link->neighbourView(other);
        // The raw range counts the stored entries, count() those the message calls present. Two
        // stored entries of which one is present give 2 and 1, and are reported although the raw
        // number is right.
        const int raw = int(view.rawEnd() - view.rawBegin());
        if (other != layer && raw != 0)
            return QStringLiteral("link %1 of layer %2 has %3 ends on layer %4").arg(nameOf(link)).arg(layer).arg(raw).arg(other);
        if (other != layer)
            continue;
        if (raw != 2 || view.count() != 2)
            return QStringLiteral("link %1 has %2 ends (%3 present) on its layer %4").arg(nameOf(link)).arg(raw).arg(view.count()).arg(layer);
    }
    const IdeaNode *from = link->fromIdea();
    const IdeaNode *to = link->toIdea();
    if (!from || !to || from == to)
        return QStringLiteral("link %1 joins %2 and %3").arg(nameOf(link), nameOf(from), nameOf(to));
    for (const IdeaNode *end : {from, to}) {
        if (!members.present.contains(end))
            return QStringLiteral("link %1 ends at %2, which is not in the document").arg(nameOf(link), nameOf(end));
        // Zero means the end does not know of the link, two that it was entered twice; both are
        // wrong.
        int entries = 0;
        const NeighbourView view = end->neighbourView(layer);
        for (const NeighbourView::Entry *at = view.rawBegin(); at != view.rawEnd(); ++at)
            entries += at->data() == link ? 1 : 0;
        if (entries != 1)
            return QStringLiteral("link %1 stands %2 times in the neighbours of its end %3 on layer %4")
                .arg(nameOf(link)).arg(entries).arg(nameOf(end)).arg(layer);
    }
    return QString();
}

// Goes through the raw entries, so that an empty one is reported rather than skipped. A neighbour
// must be a link of the document, listed once, lying on this layer and having this idea as one of
// its ends.
QString neighbourViolation(const IdeaNode *idea, int layer, const Members &members)
{
    const NeighbourView view = idea->neighbourView(layer);
    QSet<const DrawableNode *> seen;
    for (const NeighbourView::Entry *at = view.rawBegin(); at != view.rawEnd(); ++at) {
        const DrawableNode *neighbour = at->data();
        if (!neighbour || !members.present.contains(neighbour))
            return QStringLiteral("idea %1 keeps a neighbour on layer %2 that is not in the document")
                .arg(nameOf(idea)).arg(layer);
        const LinkNode *link = LinkNode::toLinkNode(neighbour);
        // present holds ideas and links alone, so a neighbour that passed the test above and is no
        // link must be an idea.
        if (!link)
            return QStringLiteral("idea %1 has the idea %2 as its neighbour on layer %3")
                .arg(nameOf(idea), nameOf(neighbour)).arg(layer);
        if (seen.contains(link))
            return QStringLiteral("idea %1 lists the link %2 twice on layer %3").arg(nameOf(idea), nameOf(link)).arg(layer);
        seen.insert(link);
        if (link->linkLayer() != layer || (link->fromIdea() != idea && link->toIdea() != idea))
            return QStringLiteral("idea %1 lists the link %2 on layer %3, which does not end there")
                .arg(nameOf(idea), nameOf(link)).arg(layer);
    }
    return QString();
}

// On one layer: every idea but a central one has one parent, whose link comes first among
// its tree links; a central idea has none; the chain of parents ends at a central idea.
QString treeViolation(const Members &members, int layer)
{
    QHash<const IdeaNode *, const LinkNode *> parentLink;
    for (const IdeaNode *idea : members.ideas) {
        // One pass finds both the link from the parent and the first tree link of any direction;
        // comparing them afterwards shows whether the parent's link leads the list.
        const LinkNode *incoming = nullptr;
        const LinkNode *firstTreeLink = nullptr;
        for (const DrawableNode *neighbour : idea->neighbourView(layer)) {
            const LinkNode *link = LinkNode::toLinkNode(neighbour);
            // Reference links are no part of the tree: they may stand before the parent's link and
            // never count as a second parent.
            if (!link || link->isReference())
                continue;
            if (!firstTreeLink)
                firstTreeLink = link;
            // A tree link that does not end at this idea leads down to a child, so it matters only
            // for the order.
            if (link->toIdea() != idea)
                continue;
            if (incoming)
                return QStringLiteral("idea %1 has two parents on layer %2: %3 and %4")
                    .arg(nameOf(idea)).arg(layer).arg(nameOf(incoming->fromIdea()), nameOf(link->fromIdea()));
            incoming = link;
        }
        if (idea->isCentral(layer)) {
            if (incoming)
                return QStringLiteral("central idea %1 has the parent %2 on layer %3")
                    .arg(nameOf(idea), nameOf(incoming->fromIdea())).arg(layer);
            continue;
        }
        if (!incoming)
            return QStringLiteral("idea %1 has neither a parent nor the central flag on layer %2").arg(nameOf(idea)).arg(layer);
        if (firstTreeLink != incoming)
            return QStringLiteral("idea %1 lists a child link before the link to its parent on layer %2")
                .arg(nameOf(idea)).arg(layer);
        // The idea's own answer for its up link must be the link found by the scan, since other
        // code may ask the one or read the other.
        if (idea->upLink(layer) != incoming)
            return QStringLiteral("idea %1 takes another link than the one from its parent for its up link on layer %2")
                .arg(nameOf(idea)).arg(layer);
        // Only ideas that are not central get an entry, so the climb below has to stop at a
        // central idea by its flag.
        parentLink.insert(idea, incoming);
    }
    // Every chain of parents ends at a central idea; a chain that meets an idea twice is a loop.
    QSet<const IdeaNode *> rooted;
    // Ideas known to reach a central one are remembered, so later climbs stop early. With A
    // central, B under A and C under B, starting at C climbs C and B, stops at A and marks all
    // three; B then ends at once. If X and Y are each other's parent, the climb from X goes X, Y,
    // X and is reported as a loop.
    for (const IdeaNode *idea : members.ideas) {
        QVector<const IdeaNode *> chain;
        QSet<const IdeaNode *> onChain;
        const IdeaNode *at = idea;
        while (at && !rooted.contains(at) && !at->isCentral(layer)) {
            if (onChain.contains(at))
                return QStringLiteral("the parents of %1 on layer %2 run in a loop").arg(nameOf(idea)).arg(layer);
            onChain.insert(at);
            chain.append(at);
            const LinkNode *up = parentLink.value(at);
            // An idea without a recorded parent link gives null, which ends the climb and is
            // reported below as a chain without a central idea.
            at = up ? up->fromIdea() : nullptr;
        }
        if (!at)
            return QStringLiteral("the parents of %1 on layer %2 end at no central idea").arg(nameOf(idea)).arg(layer);
        for (const IdeaNode *member : qAsConst(chain))
            rooted.insert(member);
        rooted.insert(at);
    }
    return QString();
}

// Links are checked first, over all layers, because the tree check relies on their ends. Within a
// layer the neighbour lists come before the tree, which is read from those lists. The first fault
// ends the search.
QString structureViolation(const LayeredNode *doc, const Members &members)
{
    const int layers = doc->noOfLayers();
    // Without this test a document with no layers and no links would pass, as the loop over layers
    // would check nothing.
    if (layers < 1)
        return QStringLiteral("the document has no layer");
    for (const LinkNode *link : members.links) {
        const QString wrong = linkViolation(link, layers, members);
        if (!wrong.isEmpty())
            return wrong;
    }
    for (int layer = 0; layer < layers; ++layer) {
        for (const IdeaNode *idea : members.ideas) {
            const QString wrong = neighbourViolation(idea, layer, members);
            if (!wrong.isEmpty())
                return wrong;
        }
        const QString wrong = treeViolation(members, layer);
        if (!wrong.isEmpty())
            return wrong;
    }
    return QString();
}

// Compares the stored word counts from the smallest part upwards: the title against a fresh count,
// the idea's total against title, body and caption, then the subtree sums layer by layer. The body
// and caption counts are taken as the idea gives them.
QString countViolation(const LayeredNode *doc, const Members &members)
{
    using Orvan::UIUtil::SharedTextDocument;
    for (const IdeaNode *idea : members.ideas) {
        const int title = SharedTextDocument::countWords(idea->title());
        if (idea->titleWordCount() != title)
            return QStringLiteral("idea %1 keeps %2 title words where a count gives %3")
                .arg(nameOf(idea)).arg(idea->titleWordCount()).arg(title);
        const int own = idea->titleWordCount() + idea->bodyWordCount() + idea->captionWordCount();
        if (idea->wordCount() != own)
            return QStringLiteral("idea %1 keeps %2 words where its parts add up to %3")
                .arg(nameOf(idea)).arg(idea->wordCount()).arg(own);
    }
    // Each idea keeps its own shown words and its children's sums; a central idea's sum is
    // also counted afresh. Together they give every idea's fresh count, in one pass a layer.
    const int layers = doc->noOfLayers();
    for (int layer = 0; layer < layers; ++layer) {
        for (const IdeaNode *idea : members.ideas) {
            // The sum starts from the words shown on this layer, not from the total checked above.
            // An idea showing 5 words with children whose subtrees keep 3 and 4 must keep 12
            // itself; 11 would be reported.
            int sum = idea->shownWordCount(layer);
            for (auto down = Orvan::Document::IdeaNodeNeighbourConstIterator::downNeighbours(idea, layer);
                 !down.atEnd(); down.next()) {
                if (const IdeaNode *child = down.current())
                    sum += child->subtreeWordCount(layer);
            }
            if (sum != idea->subtreeWordCount(layer))
                return QStringLiteral("idea %1 keeps %2 words for its subtree on layer %3 where its own and its "
                                      "children's add up to %4")
                    .arg(nameOf(idea)).arg(idea->subtreeWordCount(layer)).arg(layer).arg(sum);
            // A recount at the central idea is enough: a wrong sum further down either breaks the
            // addition at some idea or carries up to the top, where the recount differs.
            if (!idea->isCentral(layer))
                continue;
            // A new set for every recount, so that ideas visited for one central idea or layer do
            // not influence the next count.
            QSet<QUuid> visited;
            int counted = 0;
            try {
                counted = idea->computeSubtreeWordCount(layer, visited);
            } catch (const Orvan::Util::Exception &) {
                // An exception from the recount becomes a violation text, so the caller gets a
                // message that names the idea and layer.
                return QStringLiteral("the subtree of %1 on layer %2 cannot be counted").arg(nameOf(idea)).arg(layer);
            }
            if (counted != idea->subtreeWordCount(layer))
                return QStringLiteral("idea %1 keeps %2 words for its subtree on layer %3 where a recount gives %4")
                    .arg(nameOf(idea)).arg(idea->subtreeWordCount(layer)).arg(layer).arg(counted);
        }
    }
    return QString();
}

// Walks each central idea's tree afresh on every layer and compares the resulting figure numbers
// with those the ideas report. Figures that no such walk returns are not looked at.
QString figureViolation(const LayeredNode *doc, const Members &members)
{
    const int layers = doc->noOfLayers();
    for (int layer = 0; layer < layers; ++layer) {
        for (IdeaNode *central : members.ideas) {
            if (!central->isCentral(layer))
                continue;
            for (const auto &numbered : Orvan::Document::FigureNumbers::numbersByWalk(central, layer)) {
                const IdeaNode *figure = numbered.first;
                const bool image = figure->ideaType() == Orvan::Document::IdeaNodeTypes::Image;
                // Images and tables are asked through different getters; whatever the walk returns
                // that is not an image is read as a table.
                const int kept = image ? figure->imageNo(layer) : figure->tableNo(layer);
                if (kept != numbered.second)
                    return QStringLiteral("the %1 %2 reads number %3 on layer %4 where a walk of the tree of %5 gives %6")
                        .arg(image ? QStringLiteral("image") : QStringLiteral("table"), nameOf(figure))
                        .arg(kept).arg(layer).arg(nameOf(central)).arg(numbered.second);
            }
        }
    }
    return QString();
}

// Checks the list against the nodes and then the nodes against the list, so that neither a stale
// entry nor a stray selected flag goes unnoticed.
QString selectionViolation(const LayeredNode *doc, const Members &members)
{
    QSet<const Node *> listed;
    for (const QPointer<Node> &entry : doc->selectionList()) {
        const Node *node = entry.data();
        // A QPointer turns null when its object is destroyed. Such entries are passed over and not
        // counted: three entries with one of them null must match a selectedCount() of 2.
        if (!node)
            continue;
        if (listed.contains(node))
            return QStringLiteral("the selection holds %1 twice").arg(nameOf(node));
        listed.insert(node);
        if (!members.present.contains(node) || !node->isLive())
            return QStringLiteral("the selection holds %1, which is not a live item of the document").arg(nameOf(node));
        if (!node->isSelected())
            return QStringLiteral("the selection holds %1, which does not know it is selected").arg(nameOf(node));
    }
    if (listed.size() != doc->selectedCount())
        return QStringLiteral("the selection counts %1 items and holds %2").arg(doc->selectedCount()).arg(listed.size());
    // present is a hash set without a fixed order, so when several nodes are wrongly flagged,
    // which one gets named can vary.
    for (const Node *node : members.present) {
        if (node->isSelected() && !listed.contains(node))
            return QStringLiteral("%1 says it is selected but the selection does not hold it").arg(nameOf(node));
    }
    return QString();
}

// Seven significant digits: 1234.5678 is written as 1234.568. Positions that differ only beyond
// that give the same text and count as equal.
QString pointText(double x, double y)
{
    return QStringLiteral("(%1, %2)").arg(x, 0, 'g', 7).arg(y, 0, 'g', 7);
}

} // namespace

// parts is a bit mask of the checks to run. Each check runs only while none before it has found a
// fault, so the result is one message, not a collection.
QString ModelInvariants::violation(DocumentObj *doc, int parts)
{
    LayeredNode *docNode = doc ? doc->documentNode() : nullptr;
    if (!docNode)
        return QStringLiteral("the document has no document node");
    // Holds plain pointers into the document, so nodes must not be destroyed while the checks
    // below run.
    const Members members = membersOf(docNode);
    QString wrong;
    if (parts & Structure)
        wrong = structureViolation(docNode, members);
    // Counts walk the trees, so they are only read once the trees are sound.
    if (wrong.isEmpty() && (parts & Counts))
        wrong = countViolation(docNode, members);
    if (wrong.isEmpty() && (parts & Figures))
        wrong = figureViolation(docNode, members);
    if (wrong.isEmpty() && (parts & Selection))
        wrong = selectionViolation(docNode, members);
    if (wrong.isEmpty() && (parts & SavedForm)) {
        // Both sides of the comparison are made by structure, so only what that text carries is
        // compared; a loss of anything else in saving does not show here.
        const QString before = structure(doc);
        QString error;
        const std::unique_ptr<DocumentObj> read = open(save(doc), &error);
        if (!read)
            return QStringLiteral("the saved document cannot be read: %1").arg(error);
        const QString after = structure(read.get());
        if (after != before)
            wrong = QStringLiteral("the saved document reads back otherwise: %1").arg(difference(before, after));
    }
    return wrong;
}

// Describes the document as text, with lines for each idea, one more per layer, and one for each
// link. Null or a document without a node gives an empty string.
QString ModelInvariants::structure(DocumentObj *doc)
{
    LayeredNode *docNode = doc ? doc->documentNode() : nullptr;
    if (!docNode)
        return QString();
    const Members members = membersOf(docNode);
    QHash<QUuid, int> numbers;
    const auto number = [&numbers](const Node *node) {
        if (!node)
            return QStringLiteral("-");
        const int next = numbers.size();
        // A known identity keeps its number and a new one gets the next, so identities A, B, A
        // become #0, #1, #0. Documents of the same shape and order thus give the same text even
        // when their identities differ.
        return QStringLiteral("#%1").arg(*numbers.insert(node->id(), numbers.value(node->id(), next)));
    };
    const int layers = docNode->noOfLayers();
    QStringList lines;
    lines << QStringLiteral("layers %1: %2").arg(layers).arg(docNode->layerNames().join(QLatin1Char('|')));
    for (const IdeaNode *idea : members.ideas) {
        // The title is filled in last, so a "%1" typed in a title is not taken for a place marker.
        lines << QStringLiteral("idea %1 kind %2 '%3'").arg(number(idea)).arg(idea->ideaType()).arg(idea->title());
        for (int layer = 0; layer < layers; ++layer) {
            QStringList neighbours;
            // The neighbours stay in list order, so two children that change places count as a
            // difference.
            for (const DrawableNode *neighbour : idea->neighbourView(layer))
                neighbours << number(neighbour);
            const Orvan::UIUtil::Vec2D at = idea->position(layer);
            lines << QStringLiteral("  %1: central %2 visible %3 collapsed %4 layout %5 at %6 links [%7]")
                         .arg(layer)
                         .arg(idea->isCentral(layer))
                         .arg(idea->isVisible(layer))
                         .arg(idea->isCollapsed(layer))
                         .arg(idea->subtreeLayout(layer))
                         .arg(pointText(at.x, at.y), neighbours.join(QLatin1Char(' ')));
        }
    }
    // In a sound document the idea lines have already numbered every link and both of its ends, so
    // no new numbers arise here.
    for (const LinkNode *link : members.links) {
        QStringList shown;
        for (int layer = 0; layer < layers; ++layer) {
            // Writes one plus sign for each neighbour: a link with two ends on layer 0 gives
            // "0++", and one that is visible on layer 1 without ends there gives a bare "1".
            if (link->isVisible(layer) || link->noOfNeighbours(layer) > 0)
                shown << QStringLiteral("%1%2").arg(layer).arg(QString(link->noOfNeighbours(layer), QLatin1Char('+')));
        }
        lines << QStringLiteral("link %1 layer %2 from %3 to %4 reference %5 last %6 on [%7]")
                     .arg(number(link))
                     .arg(link->linkLayer())
                     .arg(number(link->fromIdea()), number(link->toIdea()))
                     .arg(link->isReference())
                     .arg(link->isLastDownLink())
                     .arg(shown.join(QLatin1Char(' ')));
    }
    return lines.join(QLatin1Char('\n'));
}

// Saves to memory; the file name is only passed along. When the factory gives no exporter, the
// result is an empty array.
QByteArray ModelInvariants::save(DocumentObj *doc)
{
    const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(Orvan::Persistence::createDocExporter(1, QString()));
    QByteArray bytes;
    if (exporter)
        exporter->exportToBuffer(&bytes, QStringLiteral("check.ovk"), doc);
    return bytes;
}

std::unique_ptr<DocumentObj> ModelInvariants::open(const QByteArray &bytes, QString *error)
{
    auto doc = std::make_unique<DocumentObj>(nullptr);
    QBuffer buffer;
    buffer.setData(bytes);
    Orvan::Persistence::XMLDocImporter importer;
    // As the program opens a document: every layer's lists.
    importer.setPerLayerLists(true);
    // The importer wants the address of a plain pointer, which a unique_ptr does not offer. target
    // is a copy for that call, and doc stays the owner.
    DocumentObj *target = doc.get();
    try {
        importer.readDevice(QStringLiteral("check.ovk"), &buffer, &target, 0);
    } catch (const Orvan::Util::Exception &refusal) {
        // The caller may pass null for error when the reason does not matter. Returning null also
        // destroys the partly read document.
        if (error)
            *error = refusal.message();
        return nullptr;
    }
    return doc;
}

// Replaces each identity by a number in order of first appearance, so that two saves can be
// compared although their identities differ. Identities A, B, A become {id0}, {id1}, {id0}.
QByteArray ModelInvariants::withoutIdentities(const QByteArray &saved)
{
    static const QRegularExpression identity(
        QStringLiteral("\\{?[0-9a-fA-F]{8}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{4}-[0-9a-fA-F]{12}\\}?"));
    const QString text = QString::fromUtf8(saved);
    QHash<QString, int> numbers;
    QString out;
    out.reserve(text.size());
    int from = 0;
    QRegularExpressionMatchIterator it = identity.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        out += text.midRef(from, match.capturedStart() - from);
        // The file writes identities bare and in braces: both name the same node.
        QString id = match.captured().toLower();
        // With case and braces gone, every spelling of an identity finds the same number; the
        // replacement is written in braces even where the file had none.
        id.remove(QLatin1Char('{')).remove(QLatin1Char('}'));
        const int next = numbers.size();
        out += QStringLiteral("{id%1}").arg(*numbers.insert(id, numbers.value(id, next)));
        from = match.capturedEnd();
    }
    // The rest after the last identity; when there was none, from is still 0 and this is the whole
    // text.
    out += text.midRef(from);
    // The canvas's extent follows the ideas as the view shows them, and the content version
    // counts changes made and undone: neither is a part of what an undo gives back.
    static const QRegularExpression extent(QStringLiteral("(<Canvas [^>]*?) size=\"[^\"]*\" origin=\"[^\"]*\"([^>]*?) rectv=\"[^\"]*\""));
    // Puts back the two captured parts of the tag and drops size, origin and rectv. The pattern
    // needs them in that order, with origin right after size; a tag written otherwise stays as it
    // is.
    out.replace(extent, QStringLiteral("\\1\\2"));
    static const QRegularExpression version(QStringLiteral(" contentver=\"[^\"]*\""));
    out.remove(version);
    return out.toUtf8();
}

// Reports only the first line that differs, with its number counted from 1, or the line counts
// when one text merely continues the other. Equal texts give an empty string.
QString ModelInvariants::difference(const QString &before, const QString &after)
{
    const QStringList a = before.split(QLatin1Char('\n'));
    const QStringList b = after.split(QLatin1Char('\n'));
    for (int i = 0; i < qMin(a.size(), b.size()); ++i) {
        const QString &was = a.at(i);
        const QString &is = b.at(i);
        if (was == is)
            continue;
        // A long line is shown from a little before where it parts.
        int at = 0;
        // Stops at the end of the shorter line at the latest: "abc" against "abcd" parts at 3.
        while (at < was.size() && at < is.size() && was.at(at) == is.at(at))
            ++at;
        // Lines that part at character 100 are shown from 40 on, after "..."; lines that part at
        // 20 are shown from their start. Either way at most 200 characters of each appear.
        const int from = qMax(0, at - 60);
        const QString lead = from > 0 ? QStringLiteral("...") : QString();
        // The line number goes in first and the texts together in one call, so place markers
        // inside the compared text are left alone.
        return QStringLiteral("line %1\n  %2%3\nbecame\n  %2%4")
            .arg(i + 1)
            .arg(lead, was.mid(from, 200), is.mid(from, 200));
    }
    // Every shared line is equal at this point, so equal line counts mean equal texts.
    if (a.size() == b.size())
        return QString();
    return QStringLiteral("%1 lines became %2").arg(a.size()).arg(b.size());
}

} // namespace TestSupport
