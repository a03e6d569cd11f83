/*
 * Checks the order in which the children of an idea are kept, and the iterators that walk ideas
 * and links in that order. The tests place ideas at chosen positions, link them, and read the
 * titles back through a neighbour iterator; the layout or orientation of the parent decides which
 * coordinate counts. Later tests follow the order through undo and redo, a broken tree, hidden
 * links and the repair of a document. They share one document made new by init(), and work on its
 * layer 0.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaNodeSubtreeIterator.h"
#include "document/model/IdeaNodeVectorIterator.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/LinkNodeVectorIterator.h"
#include "document/model/NeighbourOrder.h"
#include "framework/undo/OperationHandle.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::IdeaNodeNeighbourIterator;
using Orvan::Document::IdeaNodeSubtreeIterator;
using Orvan::Document::IdeaNodeVectorIterator;
using Orvan::Document::LinkNode;
using Orvan::Document::LinkNodeVectorIterator;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace NeighbourOrder = Orvan::Document::NeighbourOrder;

// Positions are in screen coordinates, x to the right and y downwards, so a smaller y is higher
// up. Expected orders in the tests are worked out from these.
class tst_NeighbourOrder : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void starChildrenFollowTheOrientation_data();
    void starChildrenFollowTheOrientation();
    void layoutsOrderTheirChildren_data();
    void layoutsOrderTheirChildren();
    void equalKeysKeepTheirOrder();
    // A new link among equal keys: the exchange of places leaves them as stored maps hold
    // them, not as a stable sort would.
    void equalKeysAfterANewLinkTakeTheExchangedOrder();
    // Many children linked out of order each take their place, and an undo of the last link
    // gives the order before it back.
    void manyChildrenLinkedOutOfOrderFollowTheirKeys();
    void tiedChildrenGetTheirOrderBackFromUndoAndRedo_data();
    void tiedChildrenGetTheirOrderBackFromUndoAndRedo();
    void mutualUpLinksAbortTheSequencing();
    void aListEndsAtItsLastItemAfterUndoAndRedo();
    void subtreeWalkSkipsHiddenLaterSiblings();
    // Sequencing a tree marks the heading ids of its outline: each idea's first child, later
    // children only over visible links.
    void sequencingMarksTheOutlineHeadings_data();
    void sequencingMarksTheOutlineHeadings();
    void subtreeWalkStaysInsideItsRoot();
    void downNeighboursSkipTheUpLink();
    void vectorIteratorsFilterAndSurviveDeletion();
    // The first view of a document just repaired shows the repair's order without working it
    // out again; anything that may change the order since means it is worked out afresh.
    void repairedOrderIsCurrentUntilAChange_data();
    void repairedOrderIsCurrentUntilAChange();

private:
    // Makes an unlinked text idea; it becomes a child only through link().
    IdeaNode *idea(const QString &title, const Vec2D &at);
    // The first idea becomes the parent, unless the two are already joined through others: then
    // the new link is a reference.
    LinkNode *link(IdeaNode *from, IdeaNode *to);
    // Gives the order as stored and sorts nothing, so it shows what linking or sequencing has left
    // behind.
    QStringList childTitles(IdeaNode *parent);
    Orvan::Document::LayeredNode *docNode() const { return m_doc->documentNode(); }

    // Declared in the order they are set up; members are destroyed in reverse, so the document
    // would go first even without cleanup().
    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_NeighbourOrder::init()
{
    // The settings sandbox has to stand before the services and the document are made, so that
    // neither starts on other settings.
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    m_doc->setState(2);
    // Drops the steps recorded while the document was set up, so an undo in a test cannot reach
    // back into them.
    m_doc->clearUndoStack();
}

void tst_NeighbourOrder::cleanup()
{
    // Taken down in the reverse order of init(), the document first while its services still
    // exist.
    m_doc.reset();
    // Objects passed to deleteLater() normally wait for an event loop, so their deletion is forced
    // here, before the services go.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

IdeaNode *tst_NeighbourOrder::idea(const QString &title, const Vec2D &at)
{
    IdeaNode *node = IdeaNode::addIdea(Kinds::Text, docNode(), 0, at);
    node->setTitle(title);
    return node;
}

LinkNode *tst_NeighbourOrder::link(IdeaNode *from, IdeaNode *to)
{
    // The empty list means that the link has no points of its own.
    return Orvan::Document::addLink(docNode(), 0, from->id(), to->id(), Vec2DList(), from->id());
}

QStringList tst_NeighbourOrder::childTitles(IdeaNode *parent)
{
    QStringList titles;
    // A neighbour iterator is read with current() and moved with next() until atEnd(); the link up
    // to the parent is left out.
    for (auto it = IdeaNodeNeighbourIterator::downNeighbours(parent, 0); !it.atEnd(); it.next())
        titles.append(it.current()->title());
    return titles;
}

void tst_NeighbourOrder::starChildrenFollowTheOrientation_data()
{
    QTest::addColumn<int>("orientation");
    QTest::addColumn<QStringList>("order");
    // On screen y grows downwards: 12 o'clock is above the centre.
    QTest::newRow("clockwise") << 1 << QStringList{"12", "3", "9"};
    // Exactly the clockwise list backwards: the round ends at 12 o'clock instead of starting
    // there, so "9" comes first and "12" last.
    QTest::newRow("counter-clockwise") << 2 << QStringList{"9", "3", "12"};
}

void tst_NeighbourOrder::starChildrenFollowTheOrientation()
{
    QFETCH(int, orientation);
    IdeaNode *centre = idea(QStringLiteral("centre"), Vec2D(0, 0));
    // Set before the children are linked, so that linking already works with the orientation under
    // test.
    centre->setOrientation(0, orientation);
    // Linked in an order that matches neither result.
    link(centre, idea(QStringLiteral("3"), Vec2D(100, 0)));
    link(centre, idea(QStringLiteral("9"), Vec2D(-100, 0)));
    link(centre, idea(QStringLiteral("12"), Vec2D(0, -100)));

    // Works out the order of the whole tree from the positions, whatever order the links were made
    // in.
    NeighbourOrder::updateNeighbourSequenceRecursive(centre, 0, true);
    QTEST(childTitles(centre), "order");

    // Priorities are the places in the order, counted from 1 without gaps, so they must agree with
    // the iterator.
    int rank = 1;
    for (auto it = IdeaNodeNeighbourIterator::downNeighbours(centre, 0); !it.atEnd(); it.next())
        QCOMPARE(it.current()->priority(0), rank++);
}

void tst_NeighbourOrder::layoutsOrderTheirChildren_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<QVector<Vec2D>>("positions");
    QTest::addColumn<QStringList>("order");
    // Four corners around the parent: 0 is lower left, 1 upper right, 2 upper left and 3 lower
    // right. Each layout meets ties: along x, 0 and 2 share -100, and the one linked first stays
    // in front.
    const QVector<Vec2D> around{Vec2D(-100, 50), Vec2D(100, -50), Vec2D(-100, -50),
                                Vec2D(100, 50)};
    // Children are titled by their index in 'positions'.
    QTest::newRow("topdown: along x") << 1 << around << QStringList{"0", "2", "1", "3"};
    // The upper pair at y -50 comes first, then the lower pair at 50; within each pair the order
    // of linking decides, so 1 stands before 2 although it is further right.
    QTest::newRow("lefttoright: along y") << 3 << around << QStringList{"1", "2", "0", "3"};
    // Here x decides within each side: above, 2 at -100 goes before 1 at 100, and below, 0 goes
    // before 3.
    QTest::newRow("sandwich: above first, each side along x")
        << 9 << around << QStringList{"2", "1", "0", "3"};
}

void tst_NeighbourOrder::layoutsOrderTheirChildren()
{
    QFETCH(int, layout);
    QFETCH(QVector<Vec2D>, positions);
    IdeaNode *top = idea(QStringLiteral("top"), Vec2D(0, 0));
    // The layout has to be set before the loop, since linking a child already places it among the
    // others.
    top->setSubtreeLayout(0, layout, false);
    for (int i = 0; i < positions.size(); ++i)
        link(top, idea(QString::number(i), positions.at(i)));

    NeighbourOrder::updateNeighbourSequenceRecursive(top, 0, true);
    QTEST(childTitles(top), "order");
    int rank = 1;
    for (auto it = IdeaNodeNeighbourIterator::downNeighbours(top, 0); !it.atEnd(); it.next())
        QCOMPARE(it.current()->priority(0), rank++);
}

void tst_NeighbourOrder::equalKeysKeepTheirOrder()
{
    // Layout 1 orders along x alone. Both children have x 0, so their different heights must not
    // count and the order of linking stays.
    IdeaNode *top = idea(QStringLiteral("top"), Vec2D(0, 0));
    top->setSubtreeLayout(0, 1, false);
    link(top, idea(QStringLiteral("first"), Vec2D(0, 100)));
    link(top, idea(QStringLiteral("second"), Vec2D(0, 200)));
    NeighbourOrder::updateNeighbourSequenceRecursive(top, 0, true);
    QCOMPARE(childTitles(top), QStringList({QStringLiteral("first"), QStringLiteral("second")}));
}

void tst_NeighbourOrder::equalKeysAfterANewLinkTakeTheExchangedOrder()
{
    IdeaNode *top = idea(QStringLiteral("top"), Vec2D(0, 0));
    top->setSubtreeLayout(0, 1, false);
    // A and B tie straight below one place; C, further left, goes before both. The first
    // place takes C from the end, which sends A there: B then stands before A.
    link(top, idea(QStringLiteral("A"), Vec2D(20, 100)));
    link(top, idea(QStringLiteral("B"), Vec2D(20, 200)));
    // Checked before C is linked, to show that the tie alone has not turned A and B round.
    QCOMPARE(childTitles(top), QStringList({"A", "B"}));
    link(top, idea(QStringLiteral("C"), Vec2D(10, 100)));
    // In numbers: the row A, B, C has the keys 20, 20, 10. C and A change places, which gives 10,
    // 20, 20, and the remaining tie is left alone. A stable sort would give C, A, B.
    QCOMPARE(childTitles(top), QStringList({"C", "B", "A"}));
    int rank = 1;
    for (auto it = IdeaNodeNeighbourIterator::downNeighbours(top, 0); !it.atEnd(); it.next())
        QCOMPARE(it.current()->priority(0), rank++);
}

void tst_NeighbourOrder::manyChildrenLinkedOutOfOrderFollowTheirKeys()
{
    IdeaNode *top = idea(QStringLiteral("top"), Vec2D(0, 0));
    top->setSubtreeLayout(0, 1, false);
    // Along x, linked in an order that jumps about: 37 steps round 401 places.
    constexpr int Count = 401;
    // 401 is a prime number, so steps of 37 meet each place exactly once: 0, 37, 74 and on to 370,
    // then 6, and 364 at the end.
    QVector<int> linked;
    for (int i = 0; i < Count; ++i)
        linked.append((i * 37) % Count);
    // The last one is held back for the step measured below. Places lie 10 apart from -2000 to
    // 2000, so no two keys tie.
    for (int i = 0; i < Count - 1; ++i)
        link(top, idea(QString::number(linked.at(i)), Vec2D(10 * linked.at(i) - 2000, 100)));
    QStringList before;
    // All the places in rising order, without 364, which has not been linked yet.
    for (int x = 0; x < Count; ++x) {
        if (x != linked.last())
            before.append(QString::number(x));
    }
    QCOMPARE(childTitles(top), before);

    // From here on the stack holds only the steps of the last child, so one undo takes back its
    // link.
    m_doc->clearUndoStack();
    // Told once: each notice of the order has its listeners read the whole list again.
    QSignalSpy told(top, &IdeaNode::neighbourOrderChanged);
    link(top, idea(QString::number(linked.last()), Vec2D(10 * linked.last() - 2000, 100)));
    QCOMPARE(told.count(), 1);
    QStringList after;
    for (int x = 0; x < Count; ++x)
        after.append(QString::number(x));
    QCOMPARE(childTitles(top), after);
    // The new child lands in the middle, so the priorities of those behind it must all have moved
    // up by one.
    int rank = 1;
    for (auto it = IdeaNodeNeighbourIterator::downNeighbours(top, 0); !it.atEnd(); it.next())
        QCOMPARE(it.current()->priority(0), rank++);

    // The undo has to close the gap again, and the redo has to open it at the same place.
    m_doc->undoStack()->undo();
    QCOMPARE(childTitles(top), before);
    m_doc->undoStack()->redo();
    QCOMPARE(childTitles(top), after);
}

void tst_NeighbourOrder::tiedChildrenGetTheirOrderBackFromUndoAndRedo_data()
{
    // The values are the new x and y of each idea; in both rows B ends up with the smaller x. In
    // the first, A is given the position it already has.
    QTest::addColumn<Vec2D>("aTo");
    QTest::addColumn<Vec2D>("bTo");
    // A and B stand straight below the top of a tree growing down: their keys tie, and only
    // the order they were left in tells them apart. One step moves A, then B, and B comes
    // first.
    QTest::newRow("one moved") << Vec2D(0, 100) << Vec2D(-50, 200);
    // Undone from its last move back, B stands on the tie again while A is still moved: an
    // order taken halfway would put B first for good.
    QTest::newRow("both moved") << Vec2D(50, 100) << Vec2D(20, 200);
}

void tst_NeighbourOrder::tiedChildrenGetTheirOrderBackFromUndoAndRedo()
{
    // Whichever part of a step reorders links, the step records the order it left: undone it
    // gives the tied children their order back, redone the step's.
    QFETCH(Vec2D, aTo);
    QFETCH(Vec2D, bTo);
    IdeaNode *top = idea(QStringLiteral("top"), Vec2D(0, 0));
    // Layout 1 compares x alone, so A and B at x 0 tie despite their different heights.
    top->setSubtreeLayout(0, 1, false);
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 100));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(0, 200));
    link(top, a);
    link(top, b);
    QCOMPARE(childTitles(top), QStringList({"A", "B"}));
    // Making and linking the ideas must not be undone below, so their steps are dropped.
    m_doc->clearUndoStack();
    {
        // The handle joins both moves into a single undo step, which ends when it leaves this
        // block. The order is therefore checked after the brace.
        const Orvan::OrvanUtil::OperationHandle step(m_doc->undoStack(), QStringLiteral("move ideas"));
        a->setPosition(0, aTo, false, false);
        b->setPosition(0, bTo, false, false);
    }
    QCOMPARE(childTitles(top), QStringList({"B", "A"}));

    Orvan::Document::DocumentUndoStack *stack = m_doc->undoStack();
    stack->undo();
    // Both ideas are at x 0 again, so the positions cannot decide; A can come first only because
    // the step brought back the order.
    QCOMPARE(childTitles(top), QStringList({"A", "B"}));
    // The stored priority is checked beside the iterator, since both have to come back together.
    QCOMPARE(a->priority(0), 1);
    stack->redo();
    QCOMPARE(childTitles(top), QStringList({"B", "A"}));
    QCOMPARE(b->priority(0), 1);
}

void tst_NeighbourOrder::aListEndsAtItsLastItemAfterUndoAndRedo()
{
    // A new child of a list joins before the last item, which keeps its flag and its place
    // at the end; the flags come back with undo and redo, the place must too.
    IdeaNode *list = idea(QStringLiteral("list"), Vec2D(0, 0));
    list->setSubtreeLayout(0, 7, false);
    IdeaNode *last = idea(QStringLiteral("last"), Vec2D(110, 0));
    // The only child of a list is also its last one, so its link carries the flag from the start.
    LinkNode *toLast = link(list, last);
    QVERIFY(toLast->isLastDownLink());
    IdeaNode *added = idea(QStringLiteral("added"), Vec2D(100, 173));
    m_doc->clearUndoStack();
    link(list, added);
    // The item linked later goes in front, because the flag outranks the order of linking.
    QCOMPARE(childTitles(list), QStringList({"added", "last"}));
    QVERIFY(toLast->isLastDownLink());

    Orvan::Document::DocumentUndoStack *stack = m_doc->undoStack();
    stack->undo();
    QCOMPARE(childTitles(list), QStringList({"last"}));
    stack->redo();
    QCOMPARE(childTitles(list), QStringList({"added", "last"}));
    // The flag is read in two ways, from the list and from the link, and both must name the same
    // link object as before the undo.
    QCOMPARE(list->lastDownLink(0), toLast);
    QVERIFY(toLast->isLastDownLink());
}

void tst_NeighbourOrder::mutualUpLinksAbortTheSequencing()
{
    // Two ideas, each hanging from the other: a damaged file can hold this.
    IdeaNode *a = idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("b"), Vec2D(100, 0));
    // Neither idea may count as central, as the loop is meant to have no top at all.
    a->setIsCentral(0, false);
    b->setIsCentral(0, false);
    QList<LinkNode *> ups;
    for (IdeaNode *from : {a, b}) {
        // Built by hand, since link() would not produce a loop of two up links. Each link is first
        // attached to the document and then tied to one idea and to the other, once in each
        // direction.
        auto *up = new LinkNode(QUuid::createUuid());
        docNode()->attachChild(up);
        up->linkToNode_p(0, from);
        up->linkToNode_p(0, from == a ? b : a);
        ups.append(up);
    }
    // Linking found the two ideas joined already; the file says otherwise.
    for (LinkNode *up : qAsConst(ups))
        up->setReference_p(false);
    // Makes sure the damage is in place; without it the abort below would prove nothing.
    QCOMPARE(Orvan::Document::IdeaTree::upIdea(a, 0), b);
    QCOMPARE(Orvan::Document::IdeaTree::upIdea(b, 0), a);

    // Also an expectation: QtTest fails the test if this exact warning does not come.
    QTest::ignoreMessage(QtWarningMsg, "Document corrupt. updateNeighbourSequenceRecursive aborted.");
    // The result 0 stands for the abort. A climb from parent to parent would never end here, so
    // the loop has to be noticed.
    QCOMPARE(NeighbourOrder::updateNeighbourSequenceRecursive(a, 0, false), 0);
    QVERIFY(!Orvan::Document::IdeaTree::centralIdea(a, 0));
}

void tst_NeighbourOrder::subtreeWalkSkipsHiddenLaterSiblings()
{
    IdeaNode *root = idea(QStringLiteral("root"), Vec2D(0, 0));
    root->setSubtreeLayout(0, 1, false);
    IdeaNode *one = idea(QStringLiteral("one"), Vec2D(-100, 100));
    IdeaNode *two = idea(QStringLiteral("two"), Vec2D(0, 100));
    IdeaNode *three = idea(QStringLiteral("three"), Vec2D(100, 100));
    link(root, one);
    // The middle link is kept so that it can be hidden once all three children are in place.
    LinkNode *hidden = link(root, two);
    link(root, three);
    link(one, idea(QStringLiteral("one.one"), Vec2D(-100, 200)));
    hidden->setVisible(0, false);

    QStringList walked;
    for (IdeaNodeSubtreeIterator it(root, 0); !it.atEnd(); it.next())
        walked.append(it.current()->title());
    // The walk goes down before it goes sideways: "one.one" comes before "three". The hidden "two"
    // is passed over and does not end the row of children.
    QCOMPARE(walked, QStringList({QStringLiteral("root"), QStringLiteral("one"),
                                  QStringLiteral("one.one"), QStringLiteral("three")}));
}

void tst_NeighbourOrder::sequencingMarksTheOutlineHeadings_data()
{
    QTest::addColumn<QString>("hidden");
    QTest::addColumn<QStringList>("marked");
    // A first child is followed even over a hidden link, so hiding "one" leaves all seven ideas
    // marked.
    QTest::newRow("first link hidden")
        << QStringLiteral("one")
        << QStringList{"one", "one.one", "root", "three", "three.one", "two", "two.one"};
    // For a later child the hidden link stops the marking for its whole branch: "two.one" stays
    // unmarked although its own link is visible.
    QTest::newRow("middle link hidden")
        << QStringLiteral("two") << QStringList{"one", "one.one", "root", "three", "three.one"};
    QTest::newRow("last link hidden")
        << QStringLiteral("three") << QStringList{"one", "one.one", "root", "two", "two.one"};
}

void tst_NeighbourOrder::sequencingMarksTheOutlineHeadings()
{
    QFETCH(QString, hidden);
    QFETCH(QStringList, marked);
    IdeaNode *root = idea(QStringLiteral("root"), Vec2D(0, 0));
    root->setSubtreeLayout(0, 1, false);
    QVector<IdeaNode *> all{root};
    // The children stand at x -100, 0 and 100, so under layout 1 "one" is the first child and the
    // title named in the data row has a known place.
    int x = -100;
    for (const QString &title : {QStringLiteral("one"), QStringLiteral("two"), QStringLiteral("three")}) {
        IdeaNode *child = idea(title, Vec2D(x, 100));
        IdeaNode *grandchild = idea(title + QStringLiteral(".one"), Vec2D(x, 200));
        LinkNode *down = link(root, child);
        link(child, grandchild);
        // The links below the hidden one stay visible, so a whole branch hangs on this one flag.
        if (title == hidden)
            down->setVisible(0, false);
        all << child << grandchild;
        x += 100;
    }
    // Making and linking the ideas may mark headings too; the marks are cleared so that only those
    // of the call below are left.
    for (IdeaNode *node : qAsConst(all))
        node->setHeadingIdDirty(0, false);

    NeighbourOrder::updateNeighbourSequenceRecursive(root, 0, true);
    QStringList dirty;
    for (IdeaNode *node : qAsConst(all)) {
        if (node->isHeadingIdDirty(0))
            dirty.append(node->title());
    }
    // The marked ideas are compared as a set. The expected lists are in alphabetical order for
    // this reason, and new data rows must be as well.
    dirty.sort();
    QCOMPARE(dirty, marked);
}

void tst_NeighbourOrder::subtreeWalkStaysInsideItsRoot()
{
    IdeaNode *root = idea(QStringLiteral("root"), Vec2D(0, 0));
    root->setSubtreeLayout(0, 1, false);
    IdeaNode *one = idea(QStringLiteral("one"), Vec2D(-100, 100));
    link(root, one);
    link(root, idea(QStringLiteral("two"), Vec2D(100, 100)));
    link(one, idea(QStringLiteral("one.one"), Vec2D(-100, 200)));

    QStringList walked;
    // The walk starts in the middle of a tree. After "one.one" it must not go on to "two", the
    // sibling of its starting idea.
    for (IdeaNodeSubtreeIterator it(one, 0); !it.atEnd(); it.next())
        walked.append(it.current()->title());
    QCOMPARE(walked, QStringList({QStringLiteral("one"), QStringLiteral("one.one")}));

    IdeaNode *lone = idea(QStringLiteral("lone"), Vec2D(500, 500));
    IdeaNodeSubtreeIterator single(lone, 0);
    // The starting idea is itself part of the walk, so an idea without children gives one step and
    // then the end.
    QCOMPARE(single.current(), lone);
    single.next();
    QVERIFY(single.atEnd());
    QVERIFY(IdeaNodeNeighbourIterator::downNeighbours(lone, 0).atEnd());
}

void tst_NeighbourOrder::downNeighboursSkipTheUpLink()
{
    IdeaNode *root = idea(QStringLiteral("root"), Vec2D(0, 0));
    IdeaNode *leaf = idea(QStringLiteral("leaf"), Vec2D(0, 100));
    link(root, leaf);
    // The only link of the leaf leads up to the root: it does not count as a way down, but it does
    // among all neighbours.
    QVERIFY(IdeaNodeNeighbourIterator::downNeighbours(leaf, 0).atEnd());
    QVERIFY(!IdeaNodeNeighbourIterator::allNeighbours(leaf, 0).atEnd());
}

void tst_NeighbourOrder::vectorIteratorsFilterAndSurviveDeletion()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(0, 100));
    LinkNode *ab = link(a, b);
    LinkNode *ac = link(a, c);
    LinkNode *bc = link(b, c);
    // C already hangs from A when B is linked to it, so the third link cannot be part of the tree
    // and becomes a reference.
    QVERIFY(bc->isReference());

    // Ideas and links are mixed and the reference stands first, so a filter that failed to skip
    // the leading items would show.
    const QVector<Node *> nodes{a, bc, ab, b, ac};
    QList<LinkNode *> links;
    // With true the reference is left out, and the links come in the order of the list: ab, then
    // ac.
    for (LinkNodeVectorIterator it(nodes, true); !it.atEnd(); it.next())
        links.append(it.current());
    QCOMPARE(links, QList<LinkNode *>({ab, ac}));
    int all = 0;
    // With false all three links count, while the two ideas in the list are still skipped.
    for (LinkNodeVectorIterator it(nodes, false); !it.atEnd(); it.next())
        ++all;
    QCOMPARE(all, 3);

    QList<IdeaNode *> ideas;
    // The id names an idea to leave out. A is dropped and C is not in the list, so only B remains.
    for (IdeaNodeVectorIterator it(nodes, a->id()); !it.atEnd(); it.next())
        ideas.append(it.current());
    QCOMPARE(ideas, QList<IdeaNode *>({b}));

    // Belongs to no document and is deleted by the test itself while the iterator stands on it.
    auto *stray = new LinkNode;
    LinkNodeVectorIterator survivor(QVector<Node *>{stray, ab}, true);
    QCOMPARE(survivor.current(), stray);
    delete stray;
    // After the deletion the iterator gives null instead of the old pointer and can still move on
    // to the next link, so a loop may delete what it visits if it checks current().
    QVERIFY(!survivor.current());
    survivor.next();
    QCOMPARE(survivor.current(), ab);
}

void tst_NeighbourOrder::repairedOrderIsCurrentUntilAChange_data()
{
    // The first column names what happens around the repair, the second tells whether the repaired
    // order may still be used.
    QTest::addColumn<QString>("what");
    QTest::addColumn<bool>("current");
    QTest::newRow("nothing since the repair") << QStringLiteral("nothing") << true;
    QTest::newRow("an idea moved since") << QStringLiteral("moved") << false;
    QTest::newRow("the repair opened a closed central idea") << QStringLiteral("collapsed")
                                                              << false;
}

void tst_NeighbourOrder::repairedOrderIsCurrentUntilAChange()
{
    QFETCH(QString, what);
    QFETCH(bool, current);
    IdeaNode *centre = idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *right = idea(QStringLiteral("right"), Vec2D(100, 0));
    link(centre, right);
    link(centre, idea(QStringLiteral("above"), Vec2D(0, -100)));
    if (what == QLatin1String("collapsed"))
        centre->setCollapsedList({true}); // as a file may hold it
    // Linking alone does not make the order count as current; only a repair does.
    QVERIFY(!m_doc->takeNeighbourOrderCurrent());

    m_doc->refreshStructure(true);
    // Moved after the repair, while the closed idea is set up before it: in that case the repair
    // itself makes the change that spoils the order.
    if (what == QLatin1String("moved"))
        right->setPosition(0, Vec2D(-100, 50), false, false);
    // Asking also takes the mark away, so each test row can read it only once and the next call
    // has to answer false.
    QCOMPARE(m_doc->takeNeighbourOrderCurrent(), current);
    // Only the first view is spared the work.
    QVERIFY(!m_doc->takeNeighbourOrderCurrent());
}

// As the class is declared in this .cpp file, the code generated for Q_OBJECT has to be included
// after it.
TW_TEST_MAIN(tst_NeighbourOrder)
#include "tst_neighbourorder.moc"
