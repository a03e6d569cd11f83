/*
 * Checks how drawable nodes keep their per-layer flags, link to neighbours, step font sizes,
 * announce their values on going live and take part in undo. The simplest tests use nodes on the
 * stack without a parent. Others attach nodes under a layered parent from makeLayers(), and the
 * undo tests use DocumentFixture, whose document records steps. A signal spy counts from the
 * moment it is created, so later expectations in a test include the signals of earlier steps.
 * Services and settings are rebuilt around each test by init() and cleanup().
 */
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/DrawableNode.h"
#include "document/model/LayeredNode.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/SingletonTeardown.h"
#include "tests/support/TestRegistry.h"

#include "TestNodes.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DrawableNode;
using Orvan::Document::LayeredNode;
using Orvan::Document::Node;
using Orvan::Document::NodeOp;
using TestSupport::ProgramServices;

namespace {


// A layered parent with the given number of layers, outside any document: every change
// applies at once.
std::unique_ptr<LayeredNode> makeLayers(int count)
{
    auto layers = std::make_unique<LayeredNode>();
    // The loop relies on each insertion raising noOfLayers(). A count no higher than what a new
    // LayeredNode already has adds nothing.
    while (layers->noOfLayers() < count)
        layers->insertLayer(-1, 0);
    return layers;
}

// Returns the child under its own type, so that a test can create and attach a TestDrawable and
// keep the typed pointer in one expression. The tests that use it do not delete the child
// themselves.
template <typename T>
T *attach(Node *parent, T *child)
{
    parent->attachChild(child);
    return child;
}

} // namespace

// Qt Test runs the private slots as tests, with init() before and cleanup() after each one, and
// again for each row of a data-driven test. A slot ending in _data fills the table for the slot of
// the same name without the ending, so the two must be renamed together.
class tst_DrawableNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void newDrawableDefaults();
    void perLayerSetterGrowsTheLists();
    void hidingAlsoHidesInTheTextView();
    void fillStyleMinusOneIsIgnored();
    void onlyLayerFollowsVisibility();
    void listsGrowInsertAndSwitchTogether();
    void linkingIsMutualAndAnnouncedOnce();
    void linkFillsTheDeadEntryOfADestroyedNeighbour();
    void theViewShowsOnlyPresentNeighbours();
    void unlinkingAStrangerOnlyDropsConnections();
    void swappingNeighbours();
    void restoreReferencesResolvesSiblingsAndEmptiesPending();
    void fontSteps_data();
    void fontSteps();
    void fontStepsSkipLockedNodes();
    void moveToLayerLeavesOneLayer();
    void becomingLiveAnnouncesValues();
    void becomingLiveReportsToTheParentHeardOrNot_data();
    void becomingLiveReportsToTheParentHeardOrNot();

    void undoneUnlinkPutsTheNeighbourBackInPlace();
    void titleStepStampsTheModificationDate();
    void deletionUndoBringsBackEveryValue();

private:
    // Declared before m_services, because members are destroyed in reverse order: the services go
    // before the sandbox even where cleanup() has not run.
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<ProgramServices> m_services;
};

void tst_DrawableNode::init()
{
    // Per test, so that no test sees settings or services another one left.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    // Created after the sandbox, so that the services start with the test's own settings in place.
    m_services = std::make_unique<ProgramServices>();
}

void tst_DrawableNode::cleanup()
{
    // Deferred deletions run while the services still exist, so that no node is destroyed after
    // them. The services and then the sandbox follow, the reverse of init().
    TestSupport::flushDeletions();
    m_services.reset();
    m_sandbox.reset();
}

void tst_DrawableNode::newDrawableDefaults()
{
    TestDrawable node;
    QCOMPARE(node.nodeType(), int(Node::DrawableNodeType));
    QVERIFY(node.isVisible(0));
    QVERIFY(!node.isCollapsed(0));
    QVERIFY(node.showInTextView(0));
    // A new node has no values for layer 5. The getters then answer with fixed fallbacks, and
    // these differ by flag: not visible, not collapsed, but shown in the text view.
    QVERIFY(!node.isVisible(5));
    QVERIFY(!node.isCollapsed(5));
    QVERIFY(node.showInTextView(5));
    QCOMPARE(node.onlyLayer(), 0);
    QCOMPARE(node.fillColor(), QColor(Qt::white));
    QCOMPARE(node.lineColor(), QColor(Qt::black));
    QCOMPARE(node.lineWidth(), 2);
    QVERIFY(node.useAutomaticFillColor());
    // Constructing a node does not stamp a date; it stays invalid until something sets it.
    QVERIFY(!node.dateAdded().isValid());
}

void tst_DrawableNode::perLayerSetterGrowsTheLists()
{
    TestDrawable node;
    // Writing to layer 2 of a one-layer node first fills the gap, so layer 1 becomes visible by
    // default and only layer 2 is hidden. The other lists grow to three entries as well, since all
    // of them are indexed by the same layer number.
    node.setVisible_p(2, false);
    QCOMPARE(node.visibleList(), (QVector<bool>{true, true, false}));
    QCOMPARE(node.collapsedList().size(), 3);
    QCOMPARE(node.showInTextViewList().size(), 3);
    // A negative layer is ignored and must not change the size of the lists.
    node.setVisible_p(-1, false);
    QCOMPARE(node.layerValueCount(), 3);
}

void tst_DrawableNode::hidingAlsoHidesInTheTextView()
{
    TestDrawable node;
    // Hiding carries over to the text view flag of the same layer.
    node.setVisible(0, false);
    QVERIFY(!node.isVisible(0));
    QVERIFY(!node.showInTextView(0));

    // The coupling runs one way: showing the node in the text view again leaves it hidden on the
    // layer.
    node.setShowInTextView(0, true);
    QVERIFY(!node.isVisible(0));
    QVERIFY(node.showInTextView(0));
}

void tst_DrawableNode::fillStyleMinusOneIsIgnored()
{
    TestDrawable node;
    node.setFillStyle(5);
    // Both setters have to refuse -1 and keep the earlier style, so each is tried in turn against
    // the 5 set first.
    node.setFillStyle(-1);
    QCOMPARE(node.fillStyle(), 5);
    node.setFillStyle_p(-1);
    QCOMPARE(node.fillStyle(), 5);
}

void tst_DrawableNode::onlyLayerFollowsVisibility()
{
    TestDrawable node;
    // Layers 0 and 2 are now both visible, so there is no only layer and onlyLayer() gives -1.
    // Once layers 1 and 2 are hidden, layer 0 remains and becomes the answer.
    node.setVisible(2, true);
    QCOMPARE(node.onlyLayer(), -1);
    node.setVisible(1, false);
    node.setVisible(2, false);
    QCOMPARE(node.onlyLayer(), 0);
    QCOMPARE(node.visibleLayers(), QList<int>{0});

    // Leaving every layer is recorded as -1 without touching visibility.
    node.moveToLayer(-1);
    QCOMPARE(node.onlyLayer(), -1);
    QVERIFY(node.isVisible(0));
}

void tst_DrawableNode::listsGrowInsertAndSwitchTogether()
{
    TestDrawable node;
    // Layer 0 gets values that all differ from the defaults. That shows whether the layers added
    // by ensureLayerCount() take the defaults, as they should, or repeat layer 0.
    node.setVisible_p(0, false);
    node.setShowInTextView_p(0, false);
    node.setCollapsed_p(0, true);
    node.ensureLayerCount(3);
    QCOMPARE(node.visibleList(), (QVector<bool>{false, true, true}));
    QCOMPARE(node.collapsedList(), (QVector<bool>{true, false, false}));
    QCOMPARE(node.showInTextViewList(), (QVector<bool>{false, true, true}));
    QVERIFY(node.neighbours(2).isEmpty());

    TestDrawable copied;
    copied.setShowInTextView_p(0, false);
    copied.setCollapsed_p(0, true);
    // The copy of layer 0 lands at the end, as layer 1. It takes over the text view flag, false
    // here, but not the fold: layer 0 is collapsed and the new layer is not.
    copied.insertLayerCopy(-1, 0);
    QCOMPARE(copied.isVisible(1), true);
    QCOMPARE(copied.showInTextView(1), false);
    QCOMPARE(copied.isCollapsed(1), false);

    // Switching between layers that look the same reports nothing, but deselects.
    Node parent;
    auto *child = attach(&parent, new TestDrawable);
    child->ensureLayerCount(2);
    child->setSelected(true);
    QSignalSpy visibility(child, &DrawableNode::visibilityChanged);
    QSignalSpy collapsed(child, &DrawableNode::collapsedChanged);
    child->emitLayerSwitch(0, 1);
    QVERIFY(!child->isSelected());
    QCOMPARE(visibility.count(), 0);
    QCOMPARE(collapsed.count(), 0);
    // With layer 1 hidden, the two layers differ in visibility, so the switch has something to
    // report. The spy has been counting since before the first switch, so 1 is the total for both
    // switches and the setter.
    child->setVisible_p(1, false);
    child->emitLayerSwitch(0, 1);
    QCOMPARE(visibility.count(), 1);
}

void tst_DrawableNode::linkingIsMutualAndAnnouncedOnce()
{
    TestDrawable a;
    TestDrawable b;
    QSignalSpy aLinked(&a, &DrawableNode::linkedToNode);
    QSignalSpy bLinked(&b, &DrawableNode::linkedToNode);
    // One call links both sides. Each node emits linkedToNode once, carrying the id of the other
    // node, not its own.
    a.linkToNode(0, &b);
    QCOMPARE(a.neighbours(0), QVector<DrawableNode *>{&b});
    QCOMPARE(b.neighbours(0), QVector<DrawableNode *>{&a});
    QCOMPARE(aLinked.count(), 1);
    QCOMPARE(bLinked.count(), 1);
    QCOMPARE(aLinked.first().at(0).toUuid(), b.id());
    QCOMPARE(bLinked.first().at(0).toUuid(), a.id());

    // Repeating the link from either side adds no second entry and emits nothing.
    a.linkToNode(0, &b);
    b.linkToNode(0, &a);
    QCOMPARE(a.noOfNeighbours(0), 1);
    QCOMPARE(aLinked.count(), 1);

    QSignalSpy aUnlinked(&a, &DrawableNode::unlinkedFromNode);
    QSignalSpy bUnlinked(&b, &DrawableNode::unlinkedFromNode);
    // The link was made from a but is removed from b, which shows that either end may undo it and
    // that both ends announce it.
    b.unlinkFromNode(0, &a);
    QVERIFY(a.neighbours(0).isEmpty());
    QVERIFY(b.neighbours(0).isEmpty());
    QCOMPARE(aUnlinked.count(), 1);
    QCOMPARE(bUnlinked.count(), 1);
}

void tst_DrawableNode::linkFillsTheDeadEntryOfADestroyedNeighbour()
{
    TestDrawable link;
    TestDrawable from;
    // On the heap, because the test destroys it in the middle while the link still refers to it.
    auto *to = new TestDrawable;
    link.linkToNode(0, &from);
    link.linkToNode(0, to);
    delete to;
    // neighbours() leaves the destroyed node out, and asking for its old position gives null
    // instead of a dangling pointer.
    QCOMPARE(link.neighbours(0), QVector<DrawableNode *>{&from});
    QCOMPARE(link.neighbour(0, 1), nullptr);

    TestDrawable replacement;
    link.linkToNode(0, &replacement);
    QCOMPARE(link.neighbours(0), (QVector<DrawableNode *>{&from, &replacement}));
    // The flag picks the direction, true for the next neighbour and false for the previous one.
    // Stepping past the last entry gives null and does not wrap round to the first.
    QCOMPARE(link.adjacentNeighbour(0, &from, true), &replacement);
    QCOMPARE(link.adjacentNeighbour(0, &replacement, false), &from);
    QCOMPARE(link.adjacentNeighbour(0, &replacement, true), nullptr);
}

void tst_DrawableNode::unlinkingAStrangerOnlyDropsConnections()
{
    TestDrawable node;
    TestDrawable stranger;
    // The leading 2 and 1 are the codes that Qt's SIGNAL and SLOT macros put before a signature,
    // so the strings have the form that string-based connections expect.
    node.connect_p(&stranger, QStringLiteral("2titleChanged( QString )"), &node,
                   QStringLiteral("1setTitle( QString )"));
    QSignalSpy unlinked(&node, &DrawableNode::unlinkedFromNode);
    node.unlinkFromNode_p(0, &stranger);
    // The two nodes were never linked, so no unlinking is announced. The connection records are
    // still cleared on both nodes.
    QCOMPARE(unlinked.count(), 0);
    QVERIFY(node.connectionRecords().isEmpty());
    QVERIFY(stranger.connectionRecords().isEmpty());
    // A null neighbour has to be accepted without effect.
    node.unlinkFromNode_p(0, nullptr);
}

void tst_DrawableNode::swappingNeighbours()
{
    TestDrawable idea;
    TestDrawable first;
    TestDrawable second;
    idea.linkToNode(0, &first);
    idea.linkToNode(0, &second);
    QSignalSpy order(&idea, &DrawableNode::neighbourOrderChanged);

    // None of these three calls may reorder anything or emit: the first names an id that is no
    // neighbour, the second the same neighbour twice, the third a layer where neither is linked.
    idea.swapNeighbours(0, first.id(), QUuid::createUuid());
    idea.swapNeighbours(0, first.id(), first.id());
    idea.swapNeighbours(3, first.id(), second.id());
    QCOMPARE(order.count(), 0);

    idea.swapNeighbours(0, first.id(), second.id());
    // A swap is announced once, although two entries change place.
    QCOMPARE(order.count(), 1);
    QCOMPARE(idea.neighbours(0), (QVector<DrawableNode *>{&second, &first}));
}

void tst_DrawableNode::restoreReferencesResolvesSiblingsAndEmptiesPending()
{
    auto layers = makeLayers(2);
    auto *idea = attach(layers.get(), new TestDrawable);
    auto *link = attach(layers.get(), new TestDrawable);
    // Only link holds the id of idea, yet after restoring both nodes list each other. The random
    // ids match no node and are dropped.
    link->setNeighbourIds_p(0, {idea->id(), QUuid::createUuid()});
    link->setNeighbourIds_p(1, {QUuid::createUuid()});
    layers->restoreReferences();
    QCOMPARE(link->neighbours(0), QVector<DrawableNode *>{idea});
    QCOMPARE(idea->neighbours(0), QVector<DrawableNode *>{link});
    QVERIFY(link->neighbours(1).isEmpty());
    QVERIFY(link->pendingNeighbourIds(0).isEmpty());
    // The pending list is emptied even on layer 1, where nothing could be resolved, so no stale id
    // waits for a later restore.
    QVERIFY(link->pendingNeighbourIds(1).isEmpty());
}

void tst_DrawableNode::fontSteps_data()
{
    QTest::addColumn<double>("size");
    QTest::addColumn<bool>("increase");
    QTest::addColumn<double>("expected");
    // Standard sizes 8, 10, 12 and 14.
    QTest::newRow("standard size up") << 10.0 << true << 12.0;
    QTest::newRow("standard size down") << 12.0 << false << 10.0;
    // A size between two standard ones moves to the nearest one in the chosen direction: 13.2 goes
    // up to 14, and 10.6 goes down to 10, not to 8.
    QTest::newRow("between sizes up") << 13.2 << true << 14.0;
    QTest::newRow("between sizes down") << 10.6 << false << 10.0;
    // Where the list offers no further size, the step is a factor of 1.25: 8 / 1.25 = 6.4 and 14 *
    // 1.25 = 17.5. Sizes already outside the list do the same, 5 becoming 4 and 20 becoming 25.
    QTest::newRow("smallest shrinks") << 8.0 << false << 6.4;
    QTest::newRow("largest grows") << 14.0 << true << 17.5;
    QTest::newRow("below the smallest") << 5.0 << false << 4.0;
    QTest::newRow("above the largest") << 20.0 << true << 25.0;
}

void tst_DrawableNode::fontSteps()
{
    QFETCH(double, size);
    QFETCH(bool, increase);
    QFETCH(double, expected);
    // QCOMPARE compares doubles with a small relative tolerance, so results such as 6.4 need not
    // match to the last bit.
    QCOMPARE(DrawableNode::steppedFontSize(size, {8, 10, 12, 14}, increase), expected);
}

void tst_DrawableNode::fontStepsSkipLockedNodes()
{
    TestDrawable node;
    QFont font;
    font.setPointSize(12);
    node.setFont(font);
    node.increaseFontSize();
    // The list of standard sizes is not chosen by this test, so it checks the direction of the
    // step and not an exact size.
    QVERIFY(node.font().pointSizeF() > 12.0);

    node.setIsLocked(true);
    const QFont before = node.font();
    node.increaseFontSize();
    node.decreaseFontSize();
    QCOMPARE(node.font(), before);
}

void tst_DrawableNode::moveToLayerLeavesOneLayer()
{
    auto layers = makeLayers(3);
    auto *idea = createTestIdea(layers.get());
    auto *other = createTestIdea(layers.get());
    auto *link = createTestLink(layers.get());
    QVERIFY(idea && other && link);
    // Links are only deleted from a live tree.
    layers->setStateRecursive(Node::StateLive);
    // The idea starts out on layers 0 and 2, so that moving it has a layer to leave.
    idea->setVisibleList({true, false, true});
    // A link lives on one layer, as its creation leaves it.
    link->moveToLayer(0);
    link->linkToNode(0, idea);
    link->linkToNode(0, other);
    // Becomes null when the link object is destroyed, which a plain pointer could not show.
    QPointer<DrawableNode> linkGuard = link;
    QCOMPARE(idea->neighbours(0), QVector<DrawableNode *>{link});

    // Moving keeps the target layer and hides the node on the others: {true, false, true} becomes
    // {false, false, true}. The text view flag of the left layer goes with it.
    idea->moveToLayer(2);
    QCOMPARE(idea->visibleList(), (QVector<bool>{false, false, true}));
    QCOMPARE(idea->onlyLayer(), 2);
    QVERIFY(!idea->showInTextView(0));
    // The link on the layer the idea left is deleted with it.
    QCOMPARE(layers->findById(link->id()), nullptr);
    // The link can no longer be found in the tree at once, but its object may live until deferred
    // deletions run, so the guard is checked after the flush.
    TestSupport::flushDeletions();
    QVERIFY(linkGuard.isNull());

    // The tree has layers 0 to 2, so a move to layer 7 is ignored and the idea stays on layer 2.
    idea->moveToLayer(7);
    QCOMPARE(idea->onlyLayer(), 2);
}

void tst_DrawableNode::becomingLiveAnnouncesValues()
{
    auto layers = makeLayers(2);
    auto *node = attach(layers.get(), new TestDrawable);
    QSignalSpy visibility(node, &DrawableNode::visibilityChanged);
    QSignalSpy fonts(node, &DrawableNode::fontChanged);
    QSignalSpy changes(node, &Node::nodeChanged);
    node->setState(Node::StateLive);
    // Visibility is reported once per layer, hence 2, while the font belongs to the whole node and
    // is reported once. nodeChanged gathers everything into a single signal.
    QCOMPARE(visibility.count(), 2);
    QCOMPARE(fonts.count(), 1);
    QCOMPARE(changes.count(), 1);
    // Requires all bits of 0x7940 to be set but allows others beside them. The check after
    // setLineWidth() below is exact, so there a further bit would fail.
    QCOMPARE(changes.first().at(0).toInt() & 0x7940, 0x7940);

    // Once live, one change reports once.
    node->setLineWidth(5);
    QCOMPARE(changes.count(), 2);
    QCOMPARE(changes.last().at(0).toInt(), 0x5100);
}

void tst_DrawableNode::becomingLiveReportsToTheParentHeardOrNot_data()
{
    QTest::addColumn<bool>("listener");
    QTest::newRow("nothing connected to the node") << false;
    QTest::newRow("a function connected to the node") << true;
}

// A node nobody listens to skips its signals on going live, but its parent still hears of
// every value; a listener connected any way hears them all.
void tst_DrawableNode::becomingLiveReportsToTheParentHeardOrNot()
{
    QFETCH(bool, listener);
    auto layers = makeLayers(2);
    auto *node = attach(layers.get(), new TestDrawable);
    // Plain counters take the place of spies here. A QSignalSpy on the node would itself be a
    // connection and would spoil the row without a listener, so the one spy sits on the parent.
    int fonts = 0;
    int visibilities = 0;
    if (listener) {
        QObject::connect(node, &DrawableNode::fontChanged, [&fonts] { ++fonts; });
        QObject::connect(node, &DrawableNode::visibilityChanged, [&visibilities] { ++visibilities; });
    }
    QSignalSpy reported(layers.get(), &Node::childChanged);
    node->setState(Node::StateLive);
    // The parent gets one childChanged for all values together, with the node and the combined
    // bits, whether or not anything listens to the node.
    QCOMPARE(reported.count(), 1);
    QCOMPARE(reported.first().at(0).value<Node *>(), static_cast<Node *>(node));
    QCOMPARE(reported.first().at(1).toInt() & 0x7940, 0x7940);
    QCOMPARE(fonts, listener ? 1 : 0);
    // The listener hears visibility once for each of the two layers.
    QCOMPARE(visibilities, listener ? 2 : 0);

    // A listener connected once the node is live hears its next change.
    int widths = 0;
    // In the row without a listener this is the node's first connection, made after it skipped its
    // signals. Skipping must therefore not be remembered.
    QObject::connect(node, &DrawableNode::lineWidthChanged, [&widths] { ++widths; });
    node->setLineWidth(5);
    QCOMPARE(widths, 1);
    QCOMPARE(reported.count(), 2);
}

namespace {
// A document with its default structure and an empty undo stack, for tests that need recorded
// steps or a live tree.
struct DocumentFixture
{
    DocumentFixture()
    {
        doc.createDefaultStructure();
        layers = doc.documentNode();
        // Cleared last, so that building the structure leaves no steps behind. Tests that count,
        // name or undo steps clear the stack again after adding their nodes.
        doc.clearUndoStack();
    }
    TestDrawable *add(TestDrawable *node)
    {
        // The node is attached before it goes live, so it already has its place in the document
        // when its values are announced.
        layers->attachChild(node);
        node->setState(Node::StateLive);
        return node;
    }

    DocumentObj doc{nullptr};
    // Points into doc and is not owned here.
    LayeredNode *layers = nullptr;
};
} // namespace

void tst_DrawableNode::theViewShowsOnlyPresentNeighbours()
{
    DocumentFixture fixture;
    auto *node = fixture.add(new TestDrawable);
    auto *first = fixture.add(new TestDrawable);
    auto *destroyed = fixture.add(new TestDrawable);
    auto *deleted = fixture.add(new TestDrawable);
    auto *last = fixture.add(new TestDrawable);
    for (DrawableNode *other : {first, destroyed, deleted, last})
        node->linkToNode_p(0, other);
    // The two neighbours vanish in different ways. This one is gone from memory, while
    // deleteChild() leaves an object that still exists and answers isDeleted(). Both must be left
    // out.
    delete destroyed;
    fixture.doc.documentNode()->deleteChild(deleted);
    QVERIFY(deleted->isDeleted());

    const QVector<DrawableNode *> expected{first, last};
    QCOMPARE(node->neighbours(0), expected);
    QVector<DrawableNode *> viewed;
    for (DrawableNode *present : node->neighbourView(0))
        viewed.append(present);
    QCOMPARE(viewed, expected);
    QCOMPARE(node->neighbourView(0).count(), 2);
    // Positions in the view count present neighbours alone: last was linked as the fifth node's
    // fourth neighbour but stands at 1. An index past the end gives null.
    QCOMPARE(node->neighbourView(0).at(1), last);
    QCOMPARE(node->neighbourView(0).at(2), nullptr);
    QVERIFY(!node->neighbourView(0).contains(deleted));
    // A layer without neighbours and a negative layer both give an empty view.
    QVERIFY(node->neighbourView(3).isEmpty());
    QCOMPARE(node->neighbourView(-1).count(), 0);
}

void tst_DrawableNode::undoneUnlinkPutsTheNeighbourBackInPlace()
{
    DocumentFixture fixture;
    auto *idea = fixture.add(new TestDrawable);
    auto *first = fixture.add(new TestDrawable);
    auto *second = fixture.add(new TestDrawable);
    idea->linkToNode(0, first);
    idea->linkToNode(0, second);
    fixture.doc.clearUndoStack();

    idea->unlinkFromNode(0, first);
    QCOMPARE(fixture.doc.undoStack()->undoText(), QStringLiteral("unlink node"));
    fixture.doc.undoStack()->undo();
    // The order matters here: an undo that merely linked again at the end would give {second,
    // first}.
    QCOMPARE(idea->neighbours(0), (QVector<DrawableNode *>{first, second}));
    QVERIFY(first->isLinkedTo(0, idea));
}

void tst_DrawableNode::titleStepStampsTheModificationDate()
{
    DocumentFixture fixture;
    auto *node = fixture.add(new TestDrawable);
    fixture.doc.clearUndoStack();

    node->setTitle(QStringLiteral("named"));
    // The title and the modification date share one step, so a single undo takes back both.
    QCOMPARE(fixture.doc.undoStack()->count(), 1);
    QCOMPARE(fixture.doc.undoStack()->undoText(), QStringLiteral("change title"));
    QVERIFY(node->dateModified().isValid());

    // Undoing takes the date back as part of the same step, and marks nothing new.
    fixture.doc.undoStack()->undo();
    QCOMPARE(node->title(), QString());
    QVERIFY(!node->dateModified().isValid());
    // count() still includes the undone step, so 1 means that undoing pushed nothing further.
    QCOMPARE(fixture.doc.undoStack()->count(), 1);
}

void tst_DrawableNode::deletionUndoBringsBackEveryValue()
{
    DocumentFixture fixture;
    const QUuid id = QUuid::createUuid();
    // Created by type number under a known id, so that both can be compared on the node that undo
    // brings back.
    fixture.layers->createChild(0x1309, id);
    auto *node = DrawableNode::castFromNode(fixture.layers->findById(id));
    QVERIFY(node);
    node->setState(Node::StateLive);
    auto *link = fixture.add(new TestDrawable);
    link->linkToNode(0, node);
    node->setFillColor(Qt::red);
    node->setLineWidth(7);
    node->setShowInTextView(0, false);
    // The three dates lie a day apart, so that a mix-up between them on restoring would show.
    const QDateTime added(QDate(2020, 1, 2), QTime(3, 4, 5));
    node->setDateAdded(added);
    node->setDateModified(added.addDays(1));
    node->setDateVisited(added.addDays(2));
    fixture.doc.clearUndoStack();

    fixture.layers->pushDeleteChildOp(node);
    // The deferred deletions run before the undo, so the old pointer must not be used from here
    // on; the restored node is looked up by its id.
    TestSupport::flushDeletions();
    QCOMPARE(fixture.layers->findById(id), nullptr);
    fixture.doc.undoStack()->undo();

    auto *restored = DrawableNode::castFromNode(fixture.layers->findById(id));
    QVERIFY(restored);
    QCOMPARE(restored->nodeType(), 0x1309);
    QCOMPARE(restored->fillColor(), QColor(Qt::red));
    QCOMPARE(restored->lineWidth(), 7);
    QVERIFY(!restored->showInTextView(0));
    QCOMPARE(restored->dateAdded(), added);
    QCOMPARE(restored->dateModified(), added.addDays(1));
    QCOMPARE(restored->dateVisited(), added.addDays(2));
    // The link is checked from both ends, since link stayed in the document and has to get its
    // neighbour back too.
    QVERIFY(restored->isLinkedTo(0, link));
    QVERIFY(link->isLinkedTo(0, restored));
}

// The class with Q_OBJECT is declared in this .cpp file, so its generated moc code has to be
// included below.
TW_TEST_MAIN(tst_DrawableNode)
#include "tst_drawablenode.moc"
