/*
 * Exercises a document node tree with Qt Test: titles, states, lookups, selection, connections,
 * iteration, the type factory, cloning and scheduling. Tests build their own nodes on the stack or
 * through a six-node fixture, so none relies on what another left behind. Rows for a data-driven
 * test come from the slot with the same name plus _data, which Qt Test calls first. Spies are
 * attached after the setup whose signals should not count. Removed nodes stay alive until pending
 * deletions are flushed, so checks on them come before the flush. The last two tests activate a
 * tree through a stub container and compare scheduler pointers.
 */
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/LayeredNode.h"
#include "document/model/Node.h"
#include "document/model/NodeVectorIterator.h"
#include "framework/managers/Container.h"
#include "framework/tasks/Scheduler.h"
#include "framework/views/AnimationManagerTaskIF.h"
#include "tests/support/FlushDeletions.h"
#include "tests/support/TestRegistry.h"

#include "TestNodes.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::LayeredNode;
using Orvan::Document::Node;
using Orvan::Document::NodeVectorIterator;

namespace {

// A small detached tree: parent with children a, b, c; a has grandchildren a1, a2.
struct Tree
{
    Tree()
    {
        // Order matters: a must exist before a1 and a2 can go under it, and a, b, c take places 0,
        // 1, 2 in the child list. Tests rely on b being at place 1.
        parent = std::make_unique<Node>();
        a = addChild(parent.get(), QStringLiteral("a"));
        b = addChild(parent.get(), QStringLiteral("b"));
        c = addChild(parent.get(), QStringLiteral("c"));
        a1 = addChild(a, QStringLiteral("a1"));
        a2 = addChild(a, QStringLiteral("a2"));
    }

    static Node *addChild(Node *under, const QString &title)
    {
        // The child is fetched back by its fresh id instead of through a returned pointer, so the
        // fixture itself depends on childById() finding a node right after createChild(). A miss
        // would crash at setTitle().
        const QUuid id = QUuid::createUuid();
        under->createChild(Node::NodeType, id);
        Node *child = under->childById(id);
        child->setTitle(title);
        return child;
    }

    // Only the parent is owned here. The raw pointers merely look into the tree and go stale once
    // their node is deleted, either directly or by a flush after removal.
    std::unique_ptr<Node> parent;
    Node *a;
    Node *b;
    Node *c;
    Node *a1;
    Node *a2;
};

// A plain node answering any type code: enough for lookups that only compare codes.
class CodedNode : public Node
{
public:
    explicit CodedNode(int code)
        : m_code(code)
    {
    }
    int nodeType() const override { return m_code; }

private:
    // Fixed at construction, so a row can pick a code such as 0x105 without needing a real class
    // for it.
    int m_code;
};


} // namespace

class tst_NodeTree : public QObject
{
    Q_OBJECT

private slots:
    void titleIsSilentUntilLive_data();
    void titleIsSilentUntilLive();
    void becomingLiveAnnouncesTheTitleOnce();
    void removedChildLeavesAClearedEntry();
    void childByTitleExactOrByBits_data();
    void childByTitleExactOrByBits();
    void deletedNodesAreSkippedButTheirSubtreesSearched();
    void identityChangeMovesTheIndexEntries();
    void findByIdReachesDeepNodesAndFollowsDetaching();
    void duplicateIdentitiesResolveInTreeOrder();
    void siblingsNeverHoldTheNodeItself();
    void childChangesTravelUpTheTree();
    void unblockingAnnouncesTheReplay();
    void selectionCountsEachNodeOnce();
    void clearSelectionReportsOnce();
    void selectionReusesClearedEntries();
    void selectionTakesTheFirstFreePlace();
    void connectionsAreRecordedOnceInBothNodes();
    void iteratorOverEmptyAndDeadEntries();
    void iteratorStepsByTypeMask();
    void nodeTypeNames_data();
    void nodeTypeNames();
    void factoryRefusesUnknownCodes_data();
    void factoryRefusesUnknownCodes();
    void cloneCopiesTitleAndState();
    void taskCallsReachLiveChildren();
    void ideasStayOutOfTheScheduler();
};

void tst_NodeTree::titleIsSilentUntilLive_data()
{
    QTest::addColumn<int>("state");
    // Signals expected for one real title change; the test makes two, so it multiplies this by 2.
    QTest::addColumn<int>("expectedSignals");
    QTest::newRow("new") << int(Node::StateNew) << 0;
    QTest::newRow("prepared") << int(Node::StatePrepared) << 0;
    QTest::newRow("live") << int(Node::StateLive) << 1;
}

void tst_NodeTree::titleIsSilentUntilLive()
{
    QFETCH(int, state);
    QFETCH(int, expectedSignals);
    Node node;
    // The state is set before the spies exist, because going live may announce the title by itself
    // and would spoil the counts.
    node.setState(state);
    // titleChanged is overloaded, so the signature has to be picked explicitly. This is the form
    // with the title alone; the form with id and title is watched in the next test.
    QSignalSpy titles(&node, qOverload<const QString &>(&Node::titleChanged));
    QSignalSpy changes(&node, &Node::nodeChanged);

    node.setTitle(QStringLiteral("first"));
    node.setTitle(QStringLiteral("second"));
    QCOMPARE(node.title(), QStringLiteral("second"));
    QCOMPARE(node.previousTitle(), QStringLiteral("first"));
    QCOMPARE(titles.count(), 2 * expectedSignals);

    // The same title again changes nothing and reports nothing.
    node.setTitle(QStringLiteral("second"));
    // Had the repeated title been stored again, the previous title would now be "second".
    QCOMPARE(node.previousTitle(), QStringLiteral("first"));
    QCOMPARE(titles.count(), 2 * expectedSignals);
    // last() needs a non-empty spy, so the code is only read in the live case; the silent cases
    // must have recorded nothing at all.
    if (expectedSignals)
        QCOMPARE(changes.last().at(0).toInt(), 0x2840);
    else
        QCOMPARE(changes.count(), 0);
}

void tst_NodeTree::becomingLiveAnnouncesTheTitleOnce()
{
    Node node;
    // Set while the node is still silent. The switch to live then has to make up for it with one
    // titleChanged and one nodeChanged carrying the same code as an ordinary title change.
    node.setTitle(QStringLiteral("t"));
    QSignalSpy titles(&node, qOverload<const QUuid &, const QString &>(&Node::titleChanged));
    QSignalSpy changes(&node, &Node::nodeChanged);
    node.setState(Node::StateLive);
    QCOMPARE(titles.count(), 1);
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).toInt(), 0x2840);

    // Entering the state the node is already in must not announce again. The spy was not cleared,
    // so the count stays at 1.
    node.setState(Node::StateLive);
    QCOMPARE(changes.count(), 1);
}

void tst_NodeTree::removedChildLeavesAClearedEntry()
{
    Tree tree;
    const QUuid bId = tree.b->id();
    QSignalSpy deleted(tree.parent.get(), &Node::childDeleted);
    tree.parent->removeChild_p(tree.b);

    // Removal nulls the entry instead of closing the gap: the list goes from [a, b, c] to [a,
    // null, c], still 3 long, while children() returns just the two remaining nodes. Code that
    // walks childList() has to expect nulls.
    QCOMPARE(tree.parent->childList().size(), 3);
    QVERIFY(tree.parent->childList().at(1).isNull());
    QCOMPARE(tree.parent->children(), (QVector<Node *>{tree.a, tree.c}));
    QCOMPARE(tree.parent->childById(bId), nullptr);
    QCOMPARE(tree.parent->findById(bId), nullptr);
    // The removed node can still be read here because its deletion is deferred. It is already
    // marked deleted and has no parent.
    QCOMPARE(tree.b->state(), int(Node::StateDeleted));
    QCOMPARE(tree.b->parentNode(), nullptr);
    QCOMPARE(deleted.count(), 1);
    QCOMPARE(deleted.first().at(0).toUuid(), bId);

    NodeVectorIterator it = tree.parent->childIterator();
    QStringList seen;
    // The step happens before atEnd() is tested again, so the loop ends once next(1) finds nothing
    // more. The cleared entry between a and c must not show up as a null current().
    for (it.toFirstOfType(1); !it.atEnd(); it.next(1))
        seen << it.current()->title();
    QCOMPARE(seen, (QStringList{QStringLiteral("a"), QStringLiteral("c")}));

    // A QPointer turns null when its object is destroyed, which proves that the flush really
    // deleted the node. The raw tree.b must not be used after that.
    QPointer<Node> removed = tree.b;
    TestSupport::flushDeletions();
    QVERIFY(removed.isNull());
}

void tst_NodeTree::childByTitleExactOrByBits_data()
{
    QTest::addColumn<int>("childCode");
    QTest::addColumn<bool>("exact");
    QTest::addColumn<bool>("found");
    // An exact search compares whole codes; an inexact one needs every bit of the wanted code 0x5
    // in the child's code. 0x105 & 0x5 gives 0x5 and is found, while 0x1309 & 0x5 gives 0x1 and is
    // not.
    QTest::newRow("layered node, exact") << int(Node::LayeredNodeType) << true << true;
    QTest::newRow("a drawable is no layered node") << int(Node::DrawableNodeType) << false << false;
    QTest::newRow("0x1309 holds 0x5 bits, not exact") << 0x1309 << false << false;
    QTest::newRow("0x105 holds 0x5 bits, not exact") << 0x105 << false << true;
    QTest::newRow("0x105 is not exactly 0x5") << 0x105 << true << false;
}

void tst_NodeTree::childByTitleExactOrByBits()
{
    QFETCH(int, childCode);
    QFETCH(bool, exact);
    QFETCH(bool, found);
    Node parent;
    Node *child = new CodedNode(childCode);
    child->setTitle(QStringLiteral("document"));
    parent.attachChild(child);
    // Reducing the result to a bool lets one comparison serve both the rows that find the child
    // and those that do not.
    QCOMPARE(parent.childByTitle(QStringLiteral("document"), Node::LayeredNodeType, exact) != nullptr,
             found);
    // Titles are compared case-sensitively. The type cannot cause this miss, since codes such as
    // 0x5, 0x105 and 0x1309 all contain the bit 0x1 asked for here.
    QCOMPARE(parent.childByTitle(QStringLiteral("Document"), Node::NodeType, false), nullptr);
}

void tst_NodeTree::deletedNodesAreSkippedButTheirSubtreesSearched()
{
    Tree tree;
    // Marked deleted while still attached: lookups skip it, not what lies below it.
    tree.a->setState(Node::StateDeleted);
    QCOMPARE(tree.parent->findById(tree.a->id()), nullptr);
    QCOMPARE(tree.parent->findById(tree.a1->id()), tree.a1);
    QCOMPARE(tree.parent->childById(tree.a->id()), nullptr);
    // The typed walks are stricter than findById(): they leave out a and also a1 and a2 below it,
    // so only b and c remain.
    QCOMPARE(tree.parent->countOfType(Node::NodeType), 2);
    QCOMPARE(tree.parent->descendantsOfType(Node::NodeType), (QVector<Node *>{tree.b, tree.c}));
    // childrenOfType() does not look at the state, so the deleted a still counts among the 3
    // direct children.
    QCOMPARE(tree.parent->childrenOfType(Node::NodeType).size(), 3);
}

void tst_NodeTree::identityChangeMovesTheIndexEntries()
{
    Tree tree;
    const QUuid oldId = tree.a1->id();
    const QUuid newId = QUuid::createUuid();
    // The id is a key in the lookups of the direct parent and of the ancestors above it. Both
    // levels are checked below, for the new id being present and the old one being gone.
    tree.a1->setId(newId);
    QCOMPARE(tree.a1->id(), newId);
    QCOMPARE(tree.a->childById(newId), tree.a1);
    QCOMPARE(tree.a->childById(oldId), nullptr);
    QCOMPARE(tree.parent->findById(newId), tree.a1);
    QCOMPARE(tree.parent->findById(oldId), nullptr);

    // A node without a parent has no outside index to update, and setId() must cope with that.
    Node orphan;
    orphan.setId(newId);
    QCOMPARE(orphan.id(), newId);
}

void tst_NodeTree::findByIdReachesDeepNodesAndFollowsDetaching()
{
    Tree tree;
    // Lies three levels below the parent, by way of a and a2. A lookup covers only the subtree of
    // the node it is called on, so b does not find it, and a null start node gives null.
    Node *deep = Tree::addChild(tree.a2, QStringLiteral("deep"));
    QCOMPARE(tree.parent->findById(deep->id()), deep);
    QCOMPARE(tree.b->findById(deep->id()), nullptr);
    QCOMPARE(Node::findNodeById(nullptr, deep->id()), nullptr);

    // A subtree leaving the tree leaves every ancestor's index with it.
    tree.a->removeChild_p(tree.a2);
    QCOMPARE(tree.parent->findById(deep->id()), nullptr);
    QCOMPARE(tree.parent->findById(tree.a2->id()), nullptr);
    // The detached subtree keeps its own lookup, so a2 still finds what lies below it. This must
    // be checked before the flush, which deletes a2.
    QCOMPARE(tree.a2->findById(deep->id()), deep);

    // A node created below an attached node is found from the top at once.
    Node *late = Tree::addChild(tree.a1, QStringLiteral("late"));
    QCOMPARE(tree.parent->findById(late->id()), late);
    TestSupport::flushDeletions();
}

void tst_NodeTree::duplicateIdentitiesResolveInTreeOrder()
{
    Tree tree;
    const QUuid shared = QUuid::createUuid();
    Node *c1 = Tree::addChild(tree.c, QStringLiteral("c1"));
    // The later node in tree order gets the shared id first. If lookups went by the order in which
    // ids were assigned, c1 would win over a2 below.
    c1->setId(shared);
    tree.a2->setId(shared);
    // Depth first: a's subtree comes before c's.
    QCOMPARE(tree.parent->findById(shared), tree.a2);
    // A direct child comes before any grandchild.
    tree.b->setId(shared);
    QCOMPARE(tree.parent->findById(shared), tree.b);
}

void tst_NodeTree::siblingsNeverHoldTheNodeItself()
{
    Tree tree;
    // The top node has no parent and therefore no siblings; the result is an empty list.
    QVERIFY(tree.parent->siblings().isEmpty());
    QCOMPARE(tree.b->siblings(), (QVector<Node *>{tree.a, tree.c}));
    QCOMPARE(tree.b->siblingById(tree.c->id()), tree.c);
    QCOMPARE(tree.a1->siblingByTitle(QStringLiteral("a2"), Node::NodeType), tree.a2);
    // The search climbs: a has no child titled "c", so it goes on to the children of the parent
    // and finds it there.
    QCOMPARE(tree.a1->findAncestorChildByTitle(QStringLiteral("c"), Node::NodeType, true), tree.c);
    QCOMPARE(tree.a1->topNode(), tree.parent.get());
}

void tst_NodeTree::childChangesTravelUpTheTree()
{
    Tree tree;
    // All nodes must be live or the rename would stay silent. Doing this before the spies are
    // attached keeps the announcements of going live out of the counts.
    tree.parent->setStateRecursive(Node::StateLive);
    QSignalSpy changes(tree.parent.get(), &Node::nodeChanged);
    QSignalSpy parentHeard(tree.parent.get(), &Node::childChanged);
    QSignalSpy aHeard(tree.a, &Node::childChanged);
    tree.a1->setTitle(QStringLiteral("renamed"));
    // The rename passes from a1 through a to the parent, yet the parent reports it once and with
    // the code unchanged.
    QCOMPARE(changes.count(), 1);
    QCOMPARE(changes.first().at(0).toInt(), 0x2840);
    // Each level names its own direct child, however deep the change began.
    QCOMPARE(aHeard.count(), 1);
    QCOMPARE(aHeard.first().at(0).value<Node *>(), tree.a1);
    QCOMPARE(parentHeard.count(), 1);
    QCOMPARE(parentHeard.first().at(0).value<Node *>(), tree.a);
    QCOMPARE(parentHeard.first().at(1).toInt(), 0x2840);
    tree.c->setTitle(QStringLiteral("next"));
    QCOMPARE(parentHeard.count(), 2);
    QCOMPARE(parentHeard.last().at(0).value<Node *>(), tree.c);

    // A removed child stops reporting to its old parent.
    Node *b = tree.b;
    tree.parent->removeChild_p(b);
    // Cleared after the removal, so that anything the removal itself reported does not count.
    changes.clear();
    // Removal left b in the deleted state. It has to be live again, otherwise its silence would
    // say nothing about whether the link to the old parent was cut.
    b->setState_p(Node::StateLive);
    b->setTitle_p(QStringLiteral("gone"));
    QCOMPARE(changes.count(), 0);
    TestSupport::flushDeletions();
}

void tst_NodeTree::unblockingAnnouncesTheReplay()
{
    Tree tree;
    tree.parent->setStateRecursive(Node::StateLive);
    // The same mask is passed when blocking and unblocking. Between the two calls, the title
    // change must not reach the parent.
    tree.a->setBlockSignals(true, 0x180);
    QSignalSpy parentHeard(tree.parent.get(), &Node::childChanged);
    tree.a->setTitle(QStringLiteral("quiet"));
    QCOMPARE(parentHeard.count(), 0);
    // Followers of the parent learn of what was missed when the node speaks again.
    tree.a->setBlockSignals(false, 0x180);
    QCOMPARE(parentHeard.count(), 1);
    QCOMPARE(parentHeard.first().at(0).value<Node *>(), tree.a);
}

void tst_NodeTree::selectionCountsEachNodeOnce()
{
    Tree tree;
    QSignalSpy flag(tree.a, &Node::isSelectedChanged);
    QSignalSpy selection(tree.parent.get(), &Node::selectionChanged);
    tree.a->setSelected(true);
    // Repeating the call is a no-op: neither the node's flag signal nor the parent's selection
    // signal fires twice, and the node is counted once.
    tree.a->setSelected(true);
    QCOMPARE(flag.count(), 1);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(tree.parent->selectedCount(), 1);
    QCOMPARE(tree.parent->firstSelected(), tree.a);

    // Without a parent there is no selection list to join, but the node still keeps its own flag
    // and reports the change.
    Node loose;
    QSignalSpy looseFlag(&loose, &Node::isSelectedChanged);
    loose.setSelected(true);
    QVERIFY(loose.isSelected());
    QCOMPARE(looseFlag.count(), 1);
}

void tst_NodeTree::clearSelectionReportsOnce()
{
    Tree tree;
    QSignalSpy selection(tree.parent.get(), &Node::selectionChanged);
    // Clearing an empty selection must stay silent, since nothing changed.
    tree.parent->clearSelection();
    QCOMPARE(selection.count(), 0);

    // Selecting three nodes in one call gives one selectionChanged for the batch, not three.
    tree.parent->selectNodes({tree.a->id(), tree.b->id(), tree.c->id()}, false);
    QCOMPARE(selection.count(), 1);
    QCOMPARE(tree.parent->selectedCount(), 3);

    QSignalSpy aFlag(tree.a, &Node::isSelectedChanged);
    QSignalSpy bFlag(tree.b, &Node::isSelectedChanged);
    QSignalSpy cFlag(tree.c, &Node::isSelectedChanged);
    // Forgets the signal from selectNodes(), so the single one counted next belongs to
    // clearSelection().
    selection.clear();
    tree.parent->clearSelection();
    QCOMPARE(selection.count(), 1);
    QCOMPARE(aFlag.count(), 1);
    QCOMPARE(bFlag.count(), 1);
    QCOMPARE(cFlag.count(), 1);
    // The second argument of isSelectedChanged carries the new flag value.
    QCOMPARE(aFlag.first().at(1).toBool(), false);
    QCOMPARE(tree.parent->selectedCount(), 0);
    QCOMPARE(tree.parent->firstSelected(), nullptr);
}

void tst_NodeTree::selectionReusesClearedEntries()
{
    Tree tree;
    // Ten rounds make 20 selections, yet the list must stay at 2 entries because cleared places
    // are taken again. A list that only appended would grow to 20.
    for (int round = 0; round < 10; ++round) {
        tree.a->setSelected(true);
        tree.b->setSelected(true);
        tree.a->setSelected(false);
        tree.b->setSelected(false);
    }
    QCOMPARE(tree.parent->selectionList().size(), 2);
    QCOMPARE(tree.parent->selectedCount(), 0);
}

// The selection's order is the order of the places taken: a newly selected node goes to the
// first free place, also after a selected node was destroyed, and never stands there twice.
void tst_NodeTree::selectionTakesTheFirstFreePlace()
{
    Tree tree;
    // Keeps null entries in the result, so the comparisons show which place each node holds and
    // not merely the relative order.
    const auto order = [&tree]() {
        QVector<Node *> nodes;
        for (const QPointer<Node> &entry : tree.parent->selectionList())
            nodes.append(entry.data());
        return nodes;
    };
    tree.a->setSelected(true);
    tree.b->setSelected(true);
    tree.c->setSelected(true);
    tree.a->setSelected(false);
    tree.c->setSelected(false);
    // Deselecting empties a place without shifting the others: [a, b, c] becomes [null, b, null].
    QCOMPARE(order(), QVector<Node *>({nullptr, tree.b, nullptr}));
    // c is selected first and takes place 0; a then gets the next free one, place 2. The result is
    // [c, b, a], and firstSelected() follows the places, not the order of the children.
    tree.c->setSelected(true);
    tree.a->setSelected(true);
    QCOMPARE(order(), QVector<Node *>({tree.c, tree.b, tree.a}));
    QCOMPARE(tree.parent->firstSelected(), tree.c);

    // Destroyed at once while still selected, without removeChild_p(). The list's QPointer turns
    // null by itself, and selectedCount() must drop from 3 to 2 with it. tree.b is stale from here
    // on.
    delete tree.b;
    QCOMPARE(tree.parent->selectedCount(), 2);
    QCOMPARE(order(), QVector<Node *>({tree.c, nullptr, tree.a}));
    Node *d = Tree::addChild(tree.parent.get(), QStringLiteral("d"));
    d->setSelected(true);
    QCOMPARE(order(), QVector<Node *>({tree.c, d, tree.a}));

    tree.parent->clearSelection();
    QCOMPARE(tree.parent->selectedCount(), 0);
    // Clearing nulls the entries but keeps the list's length of 3, so the next selection starts
    // again at place 0.
    QCOMPARE(order(), QVector<Node *>({nullptr, nullptr, nullptr}));
    QVERIFY(!tree.a->isSelected() && !tree.c->isSelected() && !d->isSelected());
    tree.a->setSelected(true);
    QCOMPARE(order(), QVector<Node *>({tree.a, nullptr, nullptr}));
}

void tst_NodeTree::connectionsAreRecordedOnceInBothNodes()
{
    Node sender;
    Node receiver;
    // The leading 2 and 1 are the prefixes that Qt's SIGNAL() and SLOT() macros put before a
    // signature, needed because these strings are passed without the macros.
    const QString signal = QStringLiteral("2titleChanged( QString )");
    const QString slot = QStringLiteral("1setTitle( QString )");
    receiver.connect_p(&sender, signal, &receiver, slot);
    // The second identical call must add nothing: each of the two nodes holds one record, not two.
    receiver.connect_p(&sender, signal, &receiver, slot);
    QCOMPARE(sender.connectionRecords().size(), 1);
    QCOMPARE(receiver.connectionRecords().size(), 1);

    // The sender has to be live, or it would emit no titleChanged and there would be nothing to
    // relay.
    sender.setState(Node::StateLive);
    sender.setTitle(QStringLiteral("relayed"));
    QCOMPARE(receiver.title(), QStringLiteral("relayed"));

    receiver.disconnect_p(&sender, signal, &receiver, slot);
    // One disconnect clears the record in both nodes, and the next title no longer reaches the
    // receiver, which keeps "relayed".
    QVERIFY(sender.connectionRecords().isEmpty());
    QVERIFY(receiver.connectionRecords().isEmpty());
    sender.setTitle(QStringLiteral("not relayed"));
    QCOMPARE(receiver.title(), QStringLiteral("relayed"));

    // Missing arguments do nothing.
    receiver.connect_p(nullptr, signal, &receiver, slot);
    receiver.connect_p(&sender, QString(), &receiver, slot);
    QVERIFY(receiver.connectionRecords().isEmpty());
}

void tst_NodeTree::iteratorOverEmptyAndDeadEntries()
{
    // Braces are needed: with round brackets this line would declare a function. With no entries,
    // the iterator is at its start and at its end at the same time.
    NodeVectorIterator empty{QVector<Node *>()};
    QVERIFY(empty.atStart());
    QVERIFY(empty.atEnd());
    QVERIFY(!empty.toFirstOfType(1));

    // Two null pointers. The iterator drops them, which leaves size 0, so toLast() lands on 0 - 1
    // = -1.
    QVector<QPointer<Node>> onlyDead(2);
    NodeVectorIterator dead(onlyDead);
    dead.toLast();
    QCOMPARE(dead.index(), -1);
}

void tst_NodeTree::iteratorStepsByTypeMask()
{
    Node plain;
    TestDrawable drawable;
    TestDrawable link;
    // The null entry is dropped on construction, so 4 entries give size 3: plain at index 0,
    // drawable at 1, link at 2.
    NodeVectorIterator it(QVector<Node *>{&plain, &drawable, nullptr, &link});
    QCOMPARE(it.size(), 3);

    QVERIFY(it.toFirstOfType(Node::DrawableNodeType));
    QCOMPARE(it.index(), 1);
    QCOMPARE(it.currentDrawable(), &drawable);
    QVERIFY(it.next(Node::DrawableNodeType));
    QCOMPARE(it.current(), &link);
    QVERIFY(!it.next(Node::DrawableNodeType));
    // A failed next() leaves the iterator one past the last entry, at index 3, instead of on the
    // last match.
    QCOMPARE(it.index(), it.size());

    // Backwards from index 1 past a non-matching first entry ends at -1.
    it.toFirst();
    it.next(1);
    QVERIFY(!it.previous(Node::DrawableNodeType));
    QCOMPARE(it.index(), -1);
    // At -1 there is nothing further back, so stepping again fails even with the broad mask 1.
    QVERIFY(!it.previous(1));

    // The iterator still stands at -1, so the search must not depend on the current position.
    QVERIFY(it.findById(link.id()));
    QCOMPARE(it.current(), &link);
    QVERIFY(!it.findNode(nullptr));
}

void tst_NodeTree::nodeTypeNames_data()
{
    QTest::addColumn<int>("code");
    QTest::addColumn<QString>("name");
    // Names go by the whole code, not by single bits: 0x1, 0x3 and 0x5 are all "Node", while 0x7,
    // which combines their bits, is "Unknown".
    QTest::newRow("node") << 0x1 << QStringLiteral("Node");
    QTest::newRow("root") << 0x3 << QStringLiteral("Node");
    QTest::newRow("layered") << 0x5 << QStringLiteral("Node");
    QTest::newRow("canvas") << 0x29 << QStringLiteral("Canvas");
    QTest::newRow("link") << 0x509 << QStringLiteral("Link");
    QTest::newRow("hyperlink") << 0xB09 << QStringLiteral("Hyperlink");
    QTest::newRow("text") << 0x1309 << QStringLiteral("Text");
    QTest::newRow("list of images") << 0x80309 << QStringLiteral("LOI");
    QTest::newRow("unknown") << 0x7 << QStringLiteral("Unknown");
}

void tst_NodeTree::nodeTypeNames()
{
    QFETCH(int, code);
    QFETCH(QString, name);
    QCOMPARE(Node::nodeTypeName(code), name);
}

void tst_NodeTree::factoryRefusesUnknownCodes_data()
{
    QTest::addColumn<int>("code");
    QTest::newRow("idea without kind") << 0x309;
    QTest::newRow("bare drawable") << 0x109;
}

void tst_NodeTree::factoryRefusesUnknownCodes()
{
    QFETCH(int, code);
    Node parent;
    // QByteArray::number() writes decimal, so the expected texts end in 777 for 0x309 and 265 for
    // 0x109.
    const QByteArray message = "Node::createChild_p(): unknown node type " + QByteArray::number(code);
    // Has to come before the call that warns. Qt Test also fails the test if the announced message
    // never arrives, so this checks the warning as well.
    QTest::ignoreMessage(QtWarningMsg, message.constData());
    QCOMPARE(parent.createChild_p(code, QUuid::createUuid()), nullptr);
    // A refused code must not leave even a null entry in the child list.
    QVERIFY(parent.childList().isEmpty());
}

void tst_NodeTree::cloneCopiesTitleAndState()
{
    Node original;
    original.setTitle(QStringLiteral("copied"));
    original.setState(Node::StatePrepared);
    // The caller owns the clone, hence the unique_ptr. Title and state are copied, but the id must
    // differ, or the two nodes could not be told apart in lookups.
    std::unique_ptr<Node> copy(original.clone());
    QCOMPARE(copy->title(), QStringLiteral("copied"));
    QCOMPARE(copy->state(), int(Node::StatePrepared));
    QVERIFY(copy->id() != original.id());
}

namespace {
// Supplies just enough to be instantiated: the window and log getters return null and the setters
// do nothing. The one working part is the animation manager passed to the base class.
class TestContainer : public Orvan::OrvanBase::Container
{
public:
    QObject *docWindow() const override { return nullptr; }
    QMainWindow *mainWindow() const override { return nullptr; }
    QObject *logTarget() const override { return nullptr; }
    void connectWindow(QObject *) override {}
    void newWindow(QObject *) override {}
    void setLogTarget(QObject *) override {}
    void setWindow(QObject *) override {}
};

class FakeAnimationManager : public Orvan::AnimMan::AnimationManagerTaskIF
{
public:
    Orvan::AnimMan::Scheduler *scheduler() override { return &m_scheduler; }
    // Public so that the tests can compare its address with what the nodes report.
    Orvan::AnimMan::Scheduler m_scheduler;
};
} // namespace

void tst_NodeTree::taskCallsReachLiveChildren()
{
    // Container and manager are declared before the tree and therefore destroyed after it, so the
    // nodes never outlive the scheduler they point to.
    TestContainer container;
    FakeAnimationManager manager;
    container.setAnimationManagerTaskIF(&manager);
    Tree tree;

    tree.parent->activate(&container);
    QCOMPARE(tree.parent->interval(), 2);
    // a1 is two levels down, so this shows that activate() passes the scheduler on through a.
    // deactivate() has to travel the same way and reset both ends to null.
    QCOMPARE(tree.a1->scheduler(), &manager.m_scheduler);
    QCOMPARE(tree.a1->interval(), 2);

    tree.parent->deactivate();
    QCOMPARE(tree.parent->scheduler(), nullptr);
    QCOMPARE(tree.a1->scheduler(), nullptr);
}

void tst_NodeTree::ideasStayOutOfTheScheduler()
{
    TestContainer container;
    FakeAnimationManager manager;
    container.setAnimationManagerTaskIF(&manager);
    Tree tree;
    Orvan::Document::IdeaNode *idea =
        Orvan::Document::IdeaNode::createIdeaChild(tree.b, Orvan::Document::IdeaNodeTypes::Text);
    QVERIFY(idea);
    // A plain node, which would get the scheduler anywhere else in the tree. It is here to show
    // that the walk stops at the idea and does not merely skip it.
    Node *underIdea = Tree::addChild(idea, QStringLiteral("under the idea"));

    tree.parent->activate(&container);
    // The parent of an idea is unaffected: b joins the scheduler, and only the branch starting at
    // the idea stays out.
    QCOMPARE(tree.b->scheduler(), &manager.m_scheduler);
    QCOMPARE(idea->scheduler(), nullptr);
    QCOMPARE(underIdea->scheduler(), nullptr);
    // Started directly, it stays out too.
    idea->activate(&container);
    QCOMPARE(idea->scheduler(), nullptr);
    QCOMPARE(underIdea->scheduler(), nullptr);
    tree.parent->deactivate();
}

TW_TEST_MAIN(tst_NodeTree)
#include "tst_nodetree.moc"
