/*
 * Tests the repair that puts a loaded document's ideas and links in order: dangling links go,
 * identities become unique, cycles are broken by reference links, tree links point down and one
 * idea per tree is central. Most tests build the damage by hand with idea() and rawLink(), run
 * DocumentObj::refreshStructure() and look at the outcome. Others call
 * IdeaTree::referencesFoundInOrder(), which finds the links closing cycles in one pass, and hold
 * it against checking link by link. Which link or idea gives way often depends on the order of the
 * document node's children, so the order in which a test makes them matters.
 */
#include "core/Vec2DList.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QHash>
#include <QThread>
#include <QRandomGenerator>
#include <QSet>
#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace IdeaTree = Orvan::Document::IdeaTree;

// The repair pass as the reader runs it after loading: the tree is built the way a file
// may hold it, without the checks that editing applies.
class tst_StructureRepair : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void linkWithOneNeighbourIsDeleted();
    void repeatedIdentitiesAreMadeUnique();
    void readDocumentIsRepaired();
    void eachTreeKeepsOneCentralIdea();
    void ideaReachingNoCentralBecomesCentral();
    void centralIdeasAreExpanded();
    void hiddenIdeaOverASubtreeIsShown();
    void listKindsLoseSimpleListLayouts_data();
    void listKindsLoseSimpleListLayouts();
    void unforcedRepairWaitsForTheUndo();
    // The reference flags found in one pass must be those that checking each link in child
    // order gives, on links in cycles, in parallel and on several layers.
    void randomDocumentsGiveTheFlagsOfCheckingOneByOne_data();
    void randomDocumentsGiveTheFlagsOfCheckingOneByOne();
    void unusualLinksAreLeftToTheCheckOneByOne_data();
    void unusualLinksAreLeftToTheCheckOneByOne();
    void repairKeepsOneTreeLinkPerCycle();
    // A file may hold a chain of ideas, each the only child of the one before, far deeper
    // than any walk that recurses once per idea can go on a thread's stack. The repair runs
    // on a small stack so that a modest chain shows it.
    void chainIsRepairedAtAnyDepth_data();
    void chainIsRepairedAtAnyDepth();
    // Deleting a dangling link sequences around its end before cycles are broken, so the
    // walk below the central idea may meet a cycle of tree links.
    void danglingLinkOnACycleIsRepaired();
    // A reference link points where the user drew it; only tree links are turned to point
    // down their tree.
    void referenceLinksKeepTheirDirection_data();
    void referenceLinksKeepTheirDirection();
    // A damaged document of several layers is whole after one repair: a second finds
    // nothing left to change on any layer.
    void damagedLayersSettleInOneRepair_data();
    void damagedLayersSettleInOneRepair();

private:
    IdeaNode *idea(int kind = Kinds::Text);
    // A link as a file holds it: attached to its ends, no checks run.
    LinkNode *rawLink(IdeaNode *from, IdeaNode *to);
    LinkNode *rawLink(const QVector<IdeaNode *> &ends, int layer = 0);
    QList<LinkNode *> links() const;
    // Every idea's links, level, priority and central flag on every layer, and every link's
    // ends and reference flag.
    QStringList layerShape(int layers) const;
    Orvan::Document::LayeredNode *docNode() const { return m_doc->documentNode(); }

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_StructureRepair::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    m_doc->setState(2);
    m_doc->clearUndoStack();
}

void tst_StructureRepair::cleanup()
{
    m_doc.reset();
    // Objects given to deleteLater() go only when their deferred-delete events are handled. No
    // event loop runs here, so the events are sent by hand, while the services still exist.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

// A new idea starts out central on layer 0. A test that wants it below another idea, as a file
// would hold it, has to clear that flag itself.
IdeaNode *tst_StructureRepair::idea(int kind)
{
    return IdeaNode::addIdea(kind, docNode(), 0, Vec2D(0, 0));
}

LinkNode *tst_StructureRepair::rawLink(IdeaNode *from, IdeaNode *to)
{
    // A null second idea gives a link with one end, the dangling kind that the repair has to
    // delete.
    return rawLink(to ? QVector<IdeaNode *>{from, to} : QVector<IdeaNode *>{from});
}

// Puts a tree link together step by step: attached to the document, visible on one layer, joined
// to its ends, live. The list may hold one, two or more ideas, so links that no edit would make
// can be built too.
LinkNode *tst_StructureRepair::rawLink(const QVector<IdeaNode *> &ends, int layer)
{
    auto *link = new LinkNode(QUuid::createUuid());
    docNode()->attachChild(link);
    // A link joins ideas only on its own layer.
    QVector<bool> visible(layer + 1, false);
    // For layer 2 the list is false, false, true: the link shows on that layer alone, and that is
    // the layer linkLayer() reports.
    visible[layer] = true;
    link->setVisibleList(visible);
    for (IdeaNode *end : ends)
        link->linkToNode_p(layer, end);
    // The link counts as a tree link whatever cycle it closes; finding that out is left to the
    // repair or the check under test.
    link->setReference_p(false);
    link->setState_p(Node::StateLive);
    return link;
}

QList<LinkNode *> tst_StructureRepair::links() const
{
    // Keeps the order of the document's children, which tests rely on when they compare with the
    // links they made.
    QList<LinkNode *> result;
    for (Node *child : docNode()->children()) {
        if (LinkNode *link = LinkNode::toLinkNode(child))
            result.append(link);
    }
    return result;
}

void tst_StructureRepair::linkWithOneNeighbourIsDeleted()
{
    IdeaNode *a = idea();
    IdeaNode *b = idea();
    LinkNode *kept = rawLink(a, b);
    rawLink(a, nullptr);
    QCOMPARE(links().size(), 2);

    // Passing false asks for the unforced repair. It must drop the link with one end and leave the
    // sound one where it is.
    m_doc->refreshStructure(false);
    QCOMPARE(links(), QList<LinkNode *>({kept}));
}

void tst_StructureRepair::repeatedIdentitiesAreMadeUnique()
{
    // Ideas and a link, some sharing one identity, one identity shared by three.
    QVector<Node *> nodes;
    // Five ideas and then a link, so places 0 to 5 in this list follow the child order of the
    // document.
    for (int i = 0; i < 5; ++i)
        nodes.append(idea());
    nodes.append(rawLink(static_cast<IdeaNode *>(nodes.at(0)), static_cast<IdeaNode *>(nodes.at(1))));
    const QUuid shared = QUuid::createUuid();
    const QUuid pair = QUuid::createUuid();
    // One identity sits at places 0 and 4, the other at 1, 3 and 5, where 5 is the link; place 2
    // has its own. Ideas and links must therefore be checked against each other, not just among
    // their own kind.
    const QVector<QUuid> given{pair, shared, QUuid::createUuid(), shared, pair, shared};
    for (int i = 0; i < nodes.size(); ++i)
        nodes.at(i)->setId(given.at(i));

    m_doc->refreshStructure(true);

    // The first holder in child order keeps each identity; every other gets one of its own.
    QCOMPARE(nodes.at(0)->id(), pair);
    QCOMPARE(nodes.at(1)->id(), shared);
    QCOMPARE(nodes.at(2)->id(), given.at(2));
    // Looks at every child of the document and not just the six made here, so a new identity can't
    // clash with another child's unnoticed.
    QSet<QUuid> ids;
    for (Node *node : docNode()->children()) {
        QVERIFY(!node->id().isNull());
        QVERIFY2(!ids.contains(node->id()), "two children share an identity");
        ids.insert(node->id());
    }
    // Places 3, 4 and 5 repeat an identity seen earlier, so these three must have been given
    // another.
    for (int i = 3; i < nodes.size(); ++i)
        QVERIFY(nodes.at(i)->id() != given.at(i));
}

void tst_StructureRepair::readDocumentIsRepaired()
{
    const QString a = QUuid::createUuid().toString();
    const QString b = QUuid::createUuid().toString();
    QDomDocument dom;
    // Two ideas, a link between them and a second link naming just one neighbour, all read from
    // XML. This checks the repair on what the reader really builds rather than on links joined by
    // hand.
    QVERIFY(dom.setContent(QStringLiteral(
        "<file><Orvan title=\"read\"><node title=\"root\"><node title=\"document\">"
        "<text id=\"%1\" title=\"A\"/><text id=\"%2\" title=\"B\"/>"
        "<link id=\"%3\" neighbours=\"%1,%2\"/>"
        "<link id=\"%4\" neighbours=\"%1\"/>"
        "</node></node></Orvan></file>")
                               .arg(a, b, QUuid::createUuid().toString(),
                                    QUuid::createUuid().toString())));
    DocumentObj doc(nullptr);
    doc.createDefaultStructure();
    doc.readXML(dom.documentElement(), false, false, false);
    doc.refreshStructure(false);
    doc.setClean();

    QList<LinkNode *> read;
    QList<IdeaNode *> ideas;
    for (Node *child : doc.documentNode()->children()) {
        if (LinkNode *link = LinkNode::toLinkNode(child))
            read.append(link);
        if (IdeaNode *idea = IdeaNode::castFromNode(child))
            ideas.append(idea);
    }
    // The link with one neighbour is gone, and the other still joins its two ends on layer 0.
    QCOMPARE(read.size(), 1);
    QCOMPARE(ideas.size(), 2);
    QCOMPARE(read.first()->noOfNeighbours(0), 2);
    // The two flags are added as numbers, so a sum of 1 means exactly one of the ideas is central.
    QCOMPARE(int(ideas.at(0)->isCentral(0)) + int(ideas.at(1)->isCentral(0)), 1);
}

void tst_StructureRepair::eachTreeKeepsOneCentralIdea()
{
    IdeaNode *a = idea();
    IdeaNode *b = idea();
    rawLink(a, b);
    // Makes sure the damage is there: two joined ideas, both central, before the repair has to
    // choose.
    QVERIFY(a->isCentral(0) && b->isCentral(0));

    m_doc->refreshStructure(false);
    QCOMPARE(int(a->isCentral(0)) + int(b->isCentral(0)), 1);
    // The idea made first stays central, and the other finds it by way of the link.
    QCOMPARE(IdeaTree::centralIdea(b, 0), a);
}

void tst_StructureRepair::ideaReachingNoCentralBecomesCentral()
{
    IdeaNode *a = idea();
    // A lone idea with the flag cleared has no central idea to belong to, so the repair must make
    // it one.
    a->setIsCentral(0, false);
    m_doc->refreshStructure(false);
    QVERIFY(a->isCentral(0));
}

void tst_StructureRepair::centralIdeasAreExpanded()
{
    IdeaNode *a = idea();
    a->setCollapsed(0, true);
    m_doc->refreshStructure(false);
    QVERIFY(!a->isCollapsed(0));
}

void tst_StructureRepair::hiddenIdeaOverASubtreeIsShown()
{
    IdeaNode *a = idea();
    IdeaNode *b = idea();
    IdeaNode *c = idea();
    // A chain of three with the first idea central. Hiding the middle one would leave the visible
    // idea below it hanging from something unseen, so the repair shows the middle one again.
    rawLink(a, b);
    rawLink(b, c);
    b->setIsCentral(0, false);
    c->setIsCentral(0, false);
    b->setVisible(0, false);

    m_doc->refreshStructure(false);
    QVERIFY(b->isVisible(0));
}

void tst_StructureRepair::listKindsLoseSimpleListLayouts_data()
{
    // A list of images or a table of contents holding layout 5 or 7 goes back to 0. A bibliography
    // keeps the tree layout 1, and a text idea keeps its list layout 6, so both the kind and the
    // layout decide.
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("layout");
    QTest::addColumn<int>("expected");
    QTest::newRow("list of images") << int(Kinds::LOI) << 5 << 0;
    QTest::newRow("table of contents") << int(Kinds::TOC) << 7 << 0;
    QTest::newRow("bibliography tree layout kept") << int(Kinds::Bib) << 1 << 1;
    QTest::newRow("text idea keeps its list") << int(Kinds::Text) << 6 << 6;
}

void tst_StructureRepair::listKindsLoseSimpleListLayouts()
{
    QFETCH(int, kind);
    QFETCH(int, layout);
    IdeaNode *node = idea(kind);
    // As a file can hold it: no edit gives a list kind a simple list layout.
    node->setSubtreeLayoutList({layout});
    m_doc->refreshStructure(false);
    QTEST(node->subtreeLayout(0), "expected");
}

void tst_StructureRepair::unforcedRepairWaitsForTheUndo()
{
    IdeaNode *a = idea();
    // Folded as a file can hold it: no edit folds a central idea.
    a->setCollapsedList({true});
    // Between beginUndo() and endUndo() the stack counts as being in the middle of an undo. The
    // unforced repair must then change nothing; the same call made afterwards does the work.
    m_doc->undoStack()->beginUndo();
    m_doc->refreshStructure(false);
    m_doc->undoStack()->endUndo();
    QVERIFY(a->isCollapsed(0));

    m_doc->refreshStructure(false);
    QVERIFY(!a->isCollapsed(0));
}

void tst_StructureRepair::randomDocumentsGiveTheFlagsOfCheckingOneByOne_data()
{
    // The seeds are fixed, so a row builds the same documents on each run and a failure can be
    // repeated.
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("ideaCount");
    QTest::addColumn<int>("linkCount");
    QTest::addColumn<int>("layers");
    QTest::addColumn<int>("referencePercent");

    QTest::newRow("a few cycles") << 11u << 40 << 44 << 1 << 0;
    QTest::newRow("dense, parallel links") << 12u << 12 << 60 << 1 << 0;
    QTest::newRow("fewer links than ideas") << 13u << 60 << 30 << 1 << 0;
    QTest::newRow("some read as references") << 14u << 30 << 50 << 1 << 40;
    QTest::newRow("two layers") << 15u << 30 << 70 << 2 << 20;
    QTest::newRow("three layers, dense") << 16u << 15 << 90 << 3 << 10;
}

void tst_StructureRepair::randomDocumentsGiveTheFlagsOfCheckingOneByOne()
{
    QFETCH(quint32, seed);
    QFETCH(int, ideaCount);
    QFETCH(int, linkCount);
    QFETCH(int, layers);
    QFETCH(int, referencePercent);

    QRandomGenerator random(seed);
    // Counts the links that become references over all twelve rounds. The last check needs at
    // least one, or the comparison would have had no cycle to work on.
    int dropped = 0;
    for (int round = 0; round < 12; ++round) {
        // Each round starts with a new document; the ideas and links of the round before belong to
        // the old one and must not be used after this.
        m_doc = std::make_unique<DocumentObj>(nullptr);
        m_doc->createDefaultStructure();
        m_doc->setState(2);
        QVector<IdeaNode *> ideas;
        for (int i = 0; i < ideaCount; ++i)
            ideas.append(idea());
        for (int i = 0; i < linkCount; ++i) {
            IdeaNode *a = ideas.at(random.bounded(ideaCount));
            IdeaNode *b = ideas.at(random.bounded(ideaCount));
            // An idea isn't linked to itself, so a round may hold fewer links than the row asks
            // for.
            if (a == b)
                continue;
            const int layer = random.bounded(layers);
            LinkNode *link = rawLink({a, b}, layer);
            QCOMPARE(link->linkLayer(), layer);
            // The number drawn is from 0 to 99, so 40 marks about 40 links in a hundred as
            // references from the start, and 0 marks none.
            if (int(random.bounded(100)) < referencePercent)
                link->setReference_p(true);
        }
        const QVector<LinkNode *> inOrder = links().toVector();
        // The flags are noted first because checkReference() changes the links themselves, and the
        // comparison needs to know which were references already.
        QVector<bool> before;
        for (LinkNode *link : inOrder)
            before.append(link->isReference());
        QVector<bool> becomesReference;
        QVERIFY(IdeaTree::referencesFoundInOrder(inOrder, becomesReference));
        QCOMPARE(becomesReference.size(), inOrder.size());

        // Checks the links one at a time, so each check sees what the earlier ones have changed.
        // This is the slow way whose result the single pass has to match.
        for (LinkNode *link : inOrder)
            link->checkReference();
        for (int i = 0; i < inOrder.size(); ++i) {
            // A link must end as a reference if it was one before or if the pass picked it, and
            // otherwise stay a tree link.
            QCOMPARE(inOrder.at(i)->isReference(), before.at(i) || becomesReference.at(i));
            if (!before.at(i) && becomesReference.at(i))
                ++dropped;
        }

        // Found again after the check, nothing more becomes a reference: what is left of
        // each layer's tree links holds no cycle.
        IdeaTree::LinkForest forest;
        QVERIFY(IdeaTree::referencesFoundInOrder(inOrder, becomesReference, &forest));
        QCOMPARE(becomesReference.count(true), 0);
        // The trees the pass tells are those that walking the tree links finds.
        for (int layer = 0; layer < layers; ++layer) {
            for (IdeaNode *start : qAsConst(ideas)) {
                const QVector<IdeaNode *> walked = IdeaTree::connectedIdeas(start, layer, true);
                const int tree = forest.treeOf(start, layer);
                // An idea with no tree link on this layer belongs to no tree and gets a negative
                // number; the walk then finds nothing but the idea itself.
                if (tree < 0) {
                    QCOMPARE(walked.size(), 1);
                    continue;
                }
                // As many ideas must carry this tree number as the walk found, and each idea the
                // walk found must carry it. Together the two checks mean that both hold the same
                // set.
                int sharing = 0;
                for (IdeaNode *other : qAsConst(ideas))
                    sharing += forest.treeOf(other, layer) == tree ? 1 : 0;
                QCOMPARE(sharing, walked.size());
                for (IdeaNode *member : walked)
                    QCOMPARE(forest.treeOf(member, layer), tree);
            }
        }
    }
    // The rows hold cycles: the check had links to turn into references.
    QVERIFY(dropped > 0);
}

void tst_StructureRepair::unusualLinksAreLeftToTheCheckOneByOne_data()
{
    QTest::addColumn<QString>("shape");

    QTest::newRow("a link with one end") << QStringLiteral("one end");
    QTest::newRow("a link with three ends") << QStringLiteral("three ends");
    QTest::newRow("a link joined to a link") << QStringLiteral("link end");
    QTest::newRow("a link of the ideas missing from the list") << QStringLiteral("missing");
}

void tst_StructureRepair::unusualLinksAreLeftToTheCheckOneByOne()
{
    QFETCH(QString, shape);

    // A plain ring of three, which the pass could deal with. Each row then spoils it in one way,
    // and the pass must decline.
    IdeaNode *a = idea();
    IdeaNode *b = idea();
    IdeaNode *c = idea();
    LinkNode *ab = rawLink({a, b});
    LinkNode *bc = rawLink({b, c});
    rawLink({c, a});
    QVector<LinkNode *> given = links().toVector();
    if (shape == QLatin1String("one end")) {
        rawLink({a});
        // The links are listed again so that the odd one is among those handed over.
        given = links().toVector();
    } else if (shape == QLatin1String("three ends")) {
        rawLink({a, b, c});
        given = links().toVector();
    } else if (shape == QLatin1String("link end")) {
        LinkNode *odd = rawLink({a});
        // The second end of this link is another link and not an idea.
        odd->linkToNode_p(0, ab);
        given = links().toVector();
    } else {
        // The document itself stays sound here; it is the list that lacks a link which two of the
        // ideas still hold.
        given.removeOne(bc);
    }

    QVector<bool> becomesReference;
    // A false result means the pass gives no answer, and the links have to be checked one by one
    // instead.
    QVERIFY(!IdeaTree::referencesFoundInOrder(given, becomesReference));
}

// The whole repair of a read document: of a ring of four ideas, checked in child order, the
// first link closes the ring with the three after it and becomes a reference link.
void tst_StructureRepair::repairKeepsOneTreeLinkPerCycle()
{
    QVector<IdeaNode *> ring;
    for (int i = 0; i < 4; ++i)
        ring.append(idea());
    QVector<LinkNode *> ringLinks;
    // Link i joins idea i with the next, and the remainder makes link 3 join idea 3 with idea 0,
    // closing the ring.
    for (int i = 0; i < 4; ++i)
        ringLinks.append(rawLink({ring.at(i), ring.at((i + 1) % 4)}));
    IdeaNode *apart = idea();
    // A fifth idea hangs from the ring, so its link lies on no cycle and must stay a tree link.
    LinkNode *toApart = rawLink({ring.at(2), apart});

    m_doc->refreshStructure(true);
    QVERIFY(ringLinks.at(0)->isReference());
    // Once the first link is a reference the ring is open, so the other three have no cycle left
    // to close.
    for (int i = 1; i < 4; ++i)
        QVERIFY(!ringLinks.at(i)->isReference());
    QVERIFY(!toApart->isReference());
    int centrals = 0;
    for (IdeaNode *member : IdeaTree::connectedIdeas(apart, 0, true))
        centrals += member->isCentral(0) ? 1 : 0;
    QCOMPARE(centrals, 1);
    // Opening the ring at one link doesn't split it: the four ring ideas and the fifth are still
    // joined by tree links, under one central idea.
    QCOMPARE(IdeaTree::connectedIdeas(apart, 0, true).size(), 5);
}

void tst_StructureRepair::chainIsRepairedAtAnyDepth_data()
{
    QTest::addColumn<int>("depth");
    QTest::newRow("shallow") << 3;
    QTest::newRow("deeper than a recursion's stack") << 20000;
}

void tst_StructureRepair::chainIsRepairedAtAnyDepth()
{
    QFETCH(int, depth);
    // Every link stored pointing up, child to parent, as the repair must turn them all.
    QVector<IdeaNode *> chain;
    QVector<LinkNode *> chainLinks;
    chain.reserve(depth);
    chainLinks.reserve(depth);
    for (int i = 0; i < depth; ++i) {
        chain.append(idea());
        // The first idea stays central and the rest give up the flag. Each link is stored from the
        // lower idea to the upper one, the wrong way round.
        if (i > 0) {
            chain.last()->setIsCentral(0, false);
            chainLinks.append(rawLink(chain.at(i), chain.at(i - 1)));
        }
    }
    // The deepest idea lists its items with the one flagged last first.
    IdeaNode *bottom = chain.last();
    IdeaNode *flagged = idea();
    IdeaNode *other = idea();
    flagged->setIsCentral(0, false);
    other->setIsCentral(0, false);
    // The flagged link is made before the other one, so it ends up last only if the repair puts
    // the deepest idea's links in order.
    LinkNode *toFlagged = rawLink(bottom, flagged);
    LinkNode *toOther = rawLink(bottom, other);
    toFlagged->setLastDownLink_p(true);
    bottom->setSubtreeLayout(0, 5, false);
    for (IdeaNode *node : qAsConst(chain))
        node->setState_p(Node::StatePrepared);

    std::unique_ptr<QThread> repair(QThread::create([this] { m_doc->refreshStructure(true); }));
    // The size counts only if set before the thread starts. Over 20000 ideas, 256 KiB come to
    // about 13 bytes an idea, too little for a call each, so a walk that recursed down the chain
    // would overflow the stack.
    repair->setStackSize(256 * 1024);
    repair->start();
    // The test waits here while the repair runs, so the document is not touched from two threads
    // at once.
    QVERIFY(repair->wait());

    QVERIFY(chain.first()->isCentral(0));
    // Link i must now lead from idea i down to idea i + 1. Levels count from 1 at the central
    // idea, so idea 1 has level 2 and idea i + 1 has level i + 2.
    for (int i = 0; i + 1 < depth; ++i) {
        LinkNode *link = chainLinks.at(i);
        if (link->fromIdea() != chain.at(i) || link->toIdea() != chain.at(i + 1))
            QFAIL(qPrintable(QStringLiteral("the link below idea %1 points up").arg(i)));
        if (chain.at(i + 1)->isCentral(0) || chain.at(i + 1)->level(0) != i + 2)
            QFAIL(qPrintable(QStringLiteral("idea %1 is out of its place").arg(i + 1)));
    }
    // The last neighbour of the deepest idea must be the link flagged as last down link, though it
    // was joined before the other.
    QCOMPARE(bottom->neighbour(0, bottom->noOfNeighbours(0) - 1), toFlagged);
    QVERIFY(toFlagged->isLastDownLink());
    QVERIFY(!toOther->isLastDownLink());
    // The deepest idea of the chain has level depth, so its items have one more: 4 for the chain
    // of three.
    QCOMPARE(flagged->level(0), depth + 1);
}

void tst_StructureRepair::danglingLinkOnACycleIsRepaired()
{
    // One central idea leads into a ring of three ideas that are not central, so a walk down from
    // it runs into the cycle.
    IdeaNode *top = idea();
    QVector<IdeaNode *> ring;
    for (int i = 0; i < 3; ++i) {
        ring.append(idea());
        ring.last()->setIsCentral(0, false);
    }
    // Four tree links: from the top to ring idea 0, then 0 to 1, 1 to 2 and 2 back to 0.
    QVector<LinkNode *> treeLinks{rawLink(top, ring.at(0))};
    for (int i = 0; i < 3; ++i)
        treeLinks.append(rawLink(ring.at(i), ring.at((i + 1) % 3)));
    // The dangling link sits on the ring, so deleting it puts the links around ring idea 2 in
    // order while the cycle is still closed.
    rawLink(ring.at(2), nullptr);

    // On its own thread, so that a walk that never ends fails the test instead of hanging it.
    std::unique_ptr<QThread> repair(QThread::create([this] { m_doc->refreshStructure(true); }));
    repair->start();
    if (!repair->wait(10000))
        QFAIL("the repair did not finish");

    // Five links were made; the dangling one is deleted and the other four stay, even the one that
    // closed the ring.
    QCOMPARE(links().size(), 4);
    int references = 0;
    for (LinkNode *link : qAsConst(treeLinks))
        references += link->isReference() ? 1 : 0;
    // One reference is enough to open the ring. A second would cut an idea off from the top.
    QCOMPARE(references, 1);
    QVERIFY(top->isCentral(0));
    for (IdeaNode *member : qAsConst(ring)) {
        QVERIFY(!member->isCentral(0));
        // The top has level 1, so the ring ideas lie at 2 or deeper. How deep each lies depends on
        // which link gave way, so the exact level isn't checked.
        QVERIFY(member->level(0) >= 2);
    }
    for (LinkNode *link : qAsConst(treeLinks)) {
        // Whichever links are left in the tree must point down, from an idea to one exactly a
        // level below.
        if (!link->isReference())
            QCOMPARE(link->toIdea()->level(0), link->fromIdea()->level(0) + 1);
    }
}

void tst_StructureRepair::referenceLinksKeepTheirDirection_data()
{
    // The rows run across branches, up and down and from or to the central idea, so a repair that
    // turned links by level or by side would be caught in one of them.
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::newRow("first branch to second") << QStringLiteral("a") << QStringLiteral("b");
    QTest::newRow("second branch to first") << QStringLiteral("b") << QStringLiteral("a");
    QTest::newRow("leaf to the other branch") << QStringLiteral("a1") << QStringLiteral("b");
    QTest::newRow("branch to the other leaf") << QStringLiteral("b") << QStringLiteral("a1");
    QTest::newRow("leaf to leaf") << QStringLiteral("b1") << QStringLiteral("a1");
    QTest::newRow("central idea to a leaf") << QStringLiteral("c") << QStringLiteral("b1");
    QTest::newRow("leaf to the central idea") << QStringLiteral("a1") << QStringLiteral("c");
}

void tst_StructureRepair::referenceLinksKeepTheirDirection()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    // A central idea with two branches of two ideas, built as the map's commands build it.
    QHash<QString, IdeaNode *> named;
    // Makes an idea, titles it and, if a parent is named, links it below that parent. The parent
    // has to be added first, since it is looked up by name; the tree link also passes the parent's
    // id as its last argument.
    const auto add = [&](const QString &name, double x, double y, const QString &parent) {
        IdeaNode *node = IdeaNode::addIdea(Kinds::Text, docNode(), 0, Vec2D(x, y));
        node->setTitle(name);
        named.insert(name, node);
        if (!parent.isEmpty())
            QVERIFY(Orvan::Document::addLink(docNode(), 0, named.value(parent)->id(), node->id(),
                                             Orvan::UIUtil::Vec2DList(), named.value(parent)->id()));
    };
    add(QStringLiteral("c"), 0, 0, QString());
    add(QStringLiteral("a"), -200, 150, QStringLiteral("c"));
    add(QStringLiteral("a1"), -300, 300, QStringLiteral("a"));
    add(QStringLiteral("b"), 200, 150, QStringLiteral("c"));
    add(QStringLiteral("b1"), 300, 300, QStringLiteral("b"));
    // No parent is named this time. The two ideas are already joined through the tree, so this
    // link would close a cycle and comes out as a reference.
    LinkNode *reference = Orvan::Document::addLink(docNode(), 0, named.value(from)->id(),
                                                   named.value(to)->id(), Orvan::UIUtil::Vec2DList(), QUuid());
    QVERIFY(reference);
    QVERIFY(reference->isReference());
    QCOMPARE(reference->fromIdea(), named.value(from));

    // Repairs twice, so that a repair which turned the link back and forth on alternate runs
    // couldn't pass by chance. The message tells in which run it went wrong.
    for (int pass = 1; pass <= 2; ++pass) {
        m_doc->refreshStructure(true);
        QVERIFY2(reference->fromIdea() == named.value(from), qPrintable(QStringLiteral("repair %1").arg(pass)));
        QCOMPARE(reference->toIdea(), named.value(to));
        QVERIFY(reference->isReference());
    }
    // The tree links still point down from the central idea.
    for (const QString &child : {QStringLiteral("a"), QStringLiteral("a1"), QStringLiteral("b"), QStringLiteral("b1")})
        QCOMPARE(IdeaTree::centralIdea(named.value(child), 0), named.value(QStringLiteral("c")));
    // The central idea has level 1, its branch 2 and the leaf 3.
    QCOMPARE(named.value(QStringLiteral("a1"))->level(0), 3);
}

TW_TEST_MAIN(tst_StructureRepair)
QStringList tst_StructureRepair::layerShape(int layers) const
{
    QHash<const Node *, int> number;
    // Gives nodes short numbers in the order they are first mentioned, from 0, with a dash for a
    // missing end. Descriptions taken of the same document can then be compared as text.
    const auto name = [&number](const Node *node) {
        if (!node)
            return QStringLiteral("-");
        if (!number.contains(node))
            number.insert(node, number.size());
        return QString::number(number.value(node));
    };
    QStringList lines;
    for (Node *child : docNode()->children()) {
        if (IdeaNode *idea = IdeaNode::castFromNode(child)) {
            for (int layer = 0; layer < layers; ++layer) {
                QStringList neighbours;
                // The neighbours are written in their stored order, because the order of an idea's
                // links is among the things a repair settles.
                for (Orvan::Document::DrawableNode *node : idea->neighbours(layer))
                    neighbours.append(name(node));
                lines.append(QStringLiteral("idea %1 layer %2 central %3 level %4 priority %5 [%6]")
                                 .arg(name(idea)).arg(layer).arg(idea->isCentral(layer))
                                 .arg(idea->level(layer)).arg(idea->priority(layer))
                                 .arg(neighbours.join(QLatin1Char(' '))));
            }
        } else if (LinkNode *link = LinkNode::toLinkNode(child)) {
            // Both ends are written in the link's direction, so turning a link changes its line
            // even though it joins the same ideas.
            lines.append(QStringLiteral("link %1 layer %2 %3 -> %4 reference %5")
                             .arg(name(link)).arg(link->linkLayer())
                             .arg(name(link->fromIdea()), name(link->toIdea()))
                             .arg(link->isReference()));
        }
    }
    return lines;
}

void tst_StructureRepair::damagedLayersSettleInOneRepair_data()
{
    QTest::addColumn<quint32>("seed");
    QTest::addColumn<int>("layers");
    QTest::newRow("two layers") << 21u << 2;
    QTest::newRow("three layers") << 22u << 3;
}

void tst_StructureRepair::damagedLayersSettleInOneRepair()
{
    QFETCH(quint32, seed);
    QFETCH(int, layers);
    // One generator serves all eight rounds, so the rounds differ from each other while the whole
    // row repeats from its seed.
    QRandomGenerator random(seed);
    for (int round = 0; round < 8; ++round) {
        m_doc = std::make_unique<DocumentObj>(nullptr);
        m_doc->createDefaultStructure();
        m_doc->setState(2);
        // Ideas scattered so that the orders of their links mean something, several of them
        // central on each layer, and links in cycles and in parallel on every layer.
        QVector<IdeaNode *> ideas;
        for (int i = 0; i < 30; ++i) {
            // Gives coordinates from -500 to 499 on both axes.
            const Vec2D at(random.bounded(1000) - 500, random.bounded(1000) - 500);
            IdeaNode *node = IdeaNode::addIdea(Kinds::Text, docNode(), 0, at);
            node->setVisibleList(QVector<bool>(layers, true));
            for (int layer = 1; layer < layers; ++layer) {
                // On each further layer the idea is moved by -100 to 99 from its place on layer 0,
                // so the order of its neighbours can differ from layer to layer.
                const Vec2D shift(random.bounded(200) - 100, random.bounded(200) - 100);
                node->setPosition(layer, at + shift, false, true);
            }
            ideas.append(node);
        }
        // Picks up to ten ideas, as the same one may be drawn twice, and makes them central on a
        // random layer, leaving trees with more than one central idea.
        for (int i = 0; i < 10; ++i)
            ideas.at(random.bounded(ideas.size()))->setIsCentral(random.bounded(layers), true);
        for (int i = 0; i < 70; ++i) {
            IdeaNode *a = ideas.at(random.bounded(ideas.size()));
            IdeaNode *b = ideas.at(random.bounded(ideas.size()));
            // Nothing stops a pair from being drawn again, so parallel links come about, and 70
            // draws over 30 ideas close many cycles.
            if (a != b)
                rawLink({a, b}, random.bounded(layers));
        }

        // Described before, after one and after two repairs: the first pair must differ on the
        // last layer, the second pair must not differ at all.
        const QStringList damaged = layerShape(layers);
        m_doc->refreshStructure(true);
        const QStringList once = layerShape(layers);
        // The first repair had something to mend on the last layer too.
        const QString last = QStringLiteral(" layer %1 ").arg(layers - 1);
        // Looks for a line about the last layer that the first repair changed. Without one, the
        // second repair finding nothing to do there would prove little. The spaces around the
        // number keep layer 1 from matching layer 10.
        bool mended = false;
        for (int i = 0; i < once.size() && i < damaged.size(); ++i)
            mended = mended || (once.at(i).contains(last) && once.at(i) != damaged.at(i));
        QVERIFY(mended);
        m_doc->refreshStructure(true);
        const QStringList twice = layerShape(layers);
        // The lines are compared before the counts, so that a failure shows the idea or link that
        // changed; the count then catches lines that were added or lost.
        for (int i = 0; i < once.size() && i < twice.size(); ++i)
            QCOMPARE(twice.at(i), once.at(i));
        QCOMPARE(twice.size(), once.size());
    }
}

#include "tst_structurerepair.moc"
