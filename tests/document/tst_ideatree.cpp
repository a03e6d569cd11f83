/*
 * Checks the walks over an idea map: up and down links, outline order, subtree lists and the steps
 * from link to link, on sound trees as well as on circular ones. Several tests start from
 * buildTree, which leaves its ideas in the m_ pointers; others make their own. link() may turn a
 * connection into a reference link, whereas rawLink takes the kind as an argument and so can build
 * circles of tree links. The layer is 0 except where a missing layer is asked for.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaNodeNeighbourIterator.h"
#include "document/model/IdeaNodeSubtreeIterator.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::DrawableNode;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

class tst_IdeaTree : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void upAndDownLinksOfATree();
    void referenceLinksBelongToNoTree();
    void outlineOrderWalksForwardAndBackInsideTheBoundary();
    void subtreeListsStartWithTheIdea();
    void treeNodesPairUpLinksWithIdeas();
    void subtreeMembershipFollowsUpLinks();
    void moveLinkToFrontPutsATreeLinkFirst();
    void walksEndOnCircularStructures();
    void linkWalksEndOnCyclesClosedByReferenceLinks();
    void stepsFollowTheCurrentListPastDeletedLinks();
    void defaultDirectionFollowsTheLayout_data();
    void defaultDirectionFollowsTheLayout();

private:
    // A tree on layer 0: c with children a (above) and b (right); a with a1 and a2.
    void buildTree();
    IdeaNode *idea(const QString &title, const Vec2D &at, int kind = Kinds::Text)
    {
        return m_map->idea(title, at, kind);
    }
    LinkNode *link(IdeaNode *from, IdeaNode *to) { return m_map->link(from, to); }
    LinkNode *rawLink(IdeaNode *from, IdeaNode *to, bool reference)
    {
        return m_map->rawLink(from, to, reference);
    }
    static QStringList titles(const QList<IdeaNode *> &ideas);
    DocumentObj *doc() const { return m_map->doc(); }

    std::unique_ptr<IdeaMapFixture> m_map;
    // Set by buildTree or by the test itself, and not owned here. cleanup does not clear them when
    // it drops the fixture, so a test must assign them before reading them.
    IdeaNode *m_c = nullptr;
    IdeaNode *m_a = nullptr;
    IdeaNode *m_b = nullptr;
    IdeaNode *m_a1 = nullptr;
    IdeaNode *m_a2 = nullptr;
};

void tst_IdeaTree::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
}

void tst_IdeaTree::cleanup()
{
    m_map.reset();
}

void tst_IdeaTree::buildTree()
{
    m_c = idea(QStringLiteral("c"), Vec2D(0, 0));
    // y grows downward, so a negative y lies above c. The positions matter as much as the links,
    // since the order of the children follows from them.
    m_a = idea(QStringLiteral("a"), Vec2D(0, -200));
    m_b = idea(QStringLiteral("b"), Vec2D(200, 0));
    m_a1 = idea(QStringLiteral("a1"), Vec2D(-100, -400));
    m_a2 = idea(QStringLiteral("a2"), Vec2D(100, -400));
    QVERIFY(link(m_c, m_a));
    QVERIFY(link(m_c, m_b));
    QVERIFY(link(m_a, m_a1));
    QVERIFY(link(m_a, m_a2));
    // The star orders children clockwise from above; a's children lie left and right.
    QCOMPARE(titles(m_c->subtreeIdeas(0, true)), QStringList({"a", "b"}));
    QCOMPARE(titles(m_a->subtreeIdeas(0, true)), QStringList({"a1", "a2"}));
}

QStringList tst_IdeaTree::titles(const QList<IdeaNode *> &ideas)
{
    QStringList result;
    for (const IdeaNode *node : ideas)
        result.append(node ? node->title() : QStringLiteral("(null)"));
    return result;
}

void tst_IdeaTree::upAndDownLinksOfATree()
{
    buildTree();
    LinkNode *ca = m_a->upLink(0);
    QVERIFY(ca);
    QCOMPARE(ca->fromIdea(), m_c);
    QCOMPARE(m_a->upIdea(0), m_c);
    QVERIFY(!m_c->upLink(0));
    QVERIFY(!m_c->upIdea(0));
    QCOMPARE(m_a2->centralIdea(0), m_c);
    QCOMPARE(m_c->centralIdea(0), m_c);

    // A central idea's first down link is its first tree link; another idea's the second.
    QCOMPARE(m_c->firstDownLink(0), ca);
    // Down links are compared with the children's up links because one link object joins the two:
    // the last down link of c is the up link of b.
    QCOMPARE(m_c->lastDownLink(0), m_b->upLink(0));
    QCOMPARE(m_a->firstDownLink(0), m_a1->upLink(0));
    QCOMPARE(m_a->lastDownLink(0), m_a2->upLink(0));
    QVERIFY(!m_a1->firstDownLink(0));
    QVERIFY(!m_a1->lastDownLink(0));
    QVERIFY(m_b->isLastChild(0));
    QVERIFY(!m_a->isLastChild(0));
    QVERIFY(!m_c->isLastChild(0));

    QCOMPARE(m_c->nextLink(0, ca, true), m_b->upLink(0));
    QVERIFY(!m_c->nextLink(0, m_b->upLink(0), true));
    QCOMPARE(m_c->previousLink(0, m_b->upLink(0), true), ca);
    // Going back, a child's list ends at its own up link.
    QVERIFY(!m_a->previousLink(0, m_a1->upLink(0), true));

    // An idea must be both central and shown to pass: hiding c is enough to fail it, a is not
    // central at all, and layer 5 does not exist here.
    QVERIFY(m_c->isVisibleCentral(0));
    m_c->setVisible(0, false);
    QVERIFY(!m_c->isVisibleCentral(0));
    QVERIFY(!m_a->isVisibleCentral(0));
    QVERIFY(!m_c->isVisibleCentral(5));
}

void tst_IdeaTree::referenceLinksBelongToNoTree()
{
    buildTree();
    // Linking two ideas of one tree again makes a reference link.
    LinkNode *reference = link(m_a1, m_b);
    QVERIFY(reference);
    QVERIFY(reference->isReference());
    QCOMPARE(m_b->upLink(0), m_c->lastDownLink(0));
    QCOMPARE(m_a1->firstLink(0), m_a1->upLink(0));
    QVERIFY(!m_a1->firstDownLink(0));
    QVERIFY(!m_c->nextLink(0, m_b->upLink(0), true));

    // A second tree, joined to the first by a reference link only.
    IdeaNode *other = idea(QStringLiteral("other"), Vec2D(900, 0));
    IdeaNode *child = idea(QStringLiteral("child"), Vec2D(900, 200));
    QVERIFY(link(other, child));
    rawLink(m_b, child, true);
    // The only path from b to child is the reference link, so they are not connected, while a1 is
    // reached through c and a.
    QVERIFY(!m_b->isConnectedTo(0, child));
    QVERIFY(m_b->isConnectedTo(0, m_a1));
    // This count does cross reference links: the five ideas of the first tree plus other and child
    // make seven.
    QCOMPARE(m_c->connectedIdeaCount(0, nullptr), 7);
    // With its up link left out, child can only be left over the reference link to b, from where
    // the search reaches c. Asked by way of its up link, the same idea belongs to other.
    QCOMPARE(child->findCentralIdeaOverLinks(0, child->upLink(0)), m_c);
    QCOMPARE(child->centralIdea(0), other);

    // An idea whose only links are a down link and a reference link hangs from nothing.
    IdeaNode *loose = idea(QStringLiteral("loose"), Vec2D(-900, 0));
    IdeaNode *below = idea(QStringLiteral("below"), Vec2D(-900, 200));
    rawLink(loose, below, false);
    rawLink(m_b, loose, true);
    loose->setIsCentral(0, false);
    QVERIFY(!loose->upLink(0));
    QVERIFY(!loose->upIdea(0));
    QVERIFY(!loose->centralIdea(0));

    // Another idea is reached over any link, as the count goes, a reference link too; not over
    // the one link left out.
    using Orvan::Document::IdeaTree::reachesOtherIdeas;
    IdeaNode *lone = idea(QStringLiteral("lone"), Vec2D(-900, 600));
    QVERIFY(!reachesOtherIdeas(lone, 0, nullptr));
    LinkNode *only = rawLink(m_a1, lone, true);
    QVERIFY(reachesOtherIdeas(lone, 0, nullptr));
    QVERIFY(!reachesOtherIdeas(lone, 0, only));
    QVERIFY(reachesOtherIdeas(m_c, 0, nullptr));
}

void tst_IdeaTree::outlineOrderWalksForwardAndBackInsideTheBoundary()
{
    buildTree();
    QList<IdeaNode *> forward;
    // The loop ends on the null that follows the last idea within the boundary. A parent comes
    // first, then its children with their whole subtrees, so a1 and a2 come before b.
    for (IdeaNode *node = m_c; node; node = node->stepInOutlineOrder(0, m_c, true))
        forward.append(node);
    QCOMPARE(titles(forward), QStringList({"c", "a", "a1", "a2", "b"}));

    QList<IdeaNode *> backward;
    // Walking back from b enters a's subtree at its last leaf, so this list is the exact reverse
    // of the forward one.
    for (IdeaNode *node = m_b; node; node = node->stepInOutlineOrder(0, m_c, false))
        backward.append(node);
    QCOMPARE(titles(backward), QStringList({"b", "a2", "a1", "a", "c"}));

    // Inside a's subtree: forward ends after its last leaf, backward at a itself.
    QVERIFY(!m_a2->stepInOutlineOrder(0, m_a, true));
    QCOMPARE(m_a->stepInOutlineOrder(0, m_a, true), m_a1);
    QCOMPARE(m_a1->stepInOutlineOrder(0, m_a, false), m_a);
    QVERIFY(!m_a->stepInOutlineOrder(0, m_a, false));
    // Going back from b never enters a subtree that holds the boundary.
    QVERIFY(!m_b->stepInOutlineOrder(0, m_a, false));
}

void tst_IdeaTree::subtreeListsStartWithTheIdea()
{
    buildTree();
    // With false the list is the whole subtree in outline order, the idea itself first; with true,
    // as in buildTree, it holds just the direct children.
    QCOMPARE(titles(m_c->subtreeIdeas(0, false)), QStringList({"c", "a", "a1", "a2", "b"}));
    QCOMPARE(titles(m_a->subtreeIdeas(0, false)), QStringList({"a", "a1", "a2"}));
    QCOMPARE(m_c->subtreeIdeaCount(0), 5);
    QCOMPARE(m_a1->subtreeIdeaCount(0), 1);

    IdeaNode *table = idea(QStringLiteral("table"), Vec2D(200, 200), Kinds::Table);
    QVERIFY(link(m_b, table));
    QCOMPARE(m_c->findIdeaOfKind(0, Kinds::Table), table);
    // The search includes the idea it starts from, so c, a text idea, is its own first match.
    QCOMPARE(m_c->findIdeaOfKind(0, Kinds::Text), m_c);
    QVERIFY(!m_a->findIdeaOfKind(0, Kinds::Table));
}

void tst_IdeaTree::treeNodesPairUpLinksWithIdeas()
{
    m_c = idea(QStringLiteral("c"), Vec2D(0, 0));
    m_a = idea(QStringLiteral("a"), Vec2D(0, -200));
    m_b = idea(QStringLiteral("b"), Vec2D(200, 0));
    LinkNode *ca = link(m_c, m_a);
    LinkNode *cb = link(m_c, m_b);

    const QList<DrawableNode *> nodes = m_c->treeNodes(0, false);
    // The list holds pairs of up link and idea. The central idea has no up link, so a null takes
    // its place and the pairs stay aligned.
    QCOMPARE(nodes, QList<DrawableNode *>({nullptr, m_c, ca, m_a, cb, m_b}));
    QVERIFY(m_a->treeNodes(0, false).isEmpty());

    m_b->setSelected(true);
    QCOMPARE(m_c->treeNodes(0, true), QList<DrawableNode *>({cb, m_b}));

    // Assembling the text leaves a hidden idea out; the const form does not look.
    m_a->setVisible(0, false);
    QCOMPARE(m_c->treeNodes(0, false), QList<DrawableNode *>({nullptr, m_c, cb, m_b}));
    // The pointer to const picks the const overload, which still lists the hidden a: three ideas,
    // six entries.
    const IdeaNode *constCentral = m_c;
    QCOMPARE(constCentral->treeNodes(0, false).size(), 6);
}

void tst_IdeaTree::subtreeMembershipFollowsUpLinks()
{
    buildTree();
    QVERIFY(m_a1->isInSubtreeOf(0, m_a));
    QVERIFY(m_a1->isInSubtreeOf(0, m_c));
    QVERIFY(m_a->isInSubtreeOf(0, m_a));
    QVERIFY(!m_b->isInSubtreeOf(0, m_a));
    QVERIFY(!m_a->isInSubtreeOf(0, m_a1));
    QVERIFY(!m_a->isInSubtreeOf(0, nullptr));
}

void tst_IdeaTree::moveLinkToFrontPutsATreeLinkFirst()
{
    buildTree();
    LinkNode *cb = m_b->upLink(0);
    LinkNode *ca = m_a->upLink(0);
    const int steps = doc()->undoStack()->count();
    m_c->moveLinkToFront(0, cb);
    QCOMPARE(m_c->neighbour(0, 0), cb);
    QCOMPARE(m_c->neighbour(0, 1), ca);
    // Nothing is recorded: the order is the model's bookkeeping.
    QCOMPARE(doc()->undoStack()->count(), steps);

    LinkNode *reference = link(m_a1, m_b);
    QVERIFY(reference && reference->isReference());
    // A reference link is refused. The first place of a non-central idea belongs to its up link,
    // so b's front neighbour has to stay where it is.
    const DrawableNode *front = m_b->neighbour(0, 0);
    m_b->moveLinkToFront(0, reference);
    QCOMPARE(m_b->neighbour(0, 0), front);
}

void tst_IdeaTree::walksEndOnCircularStructures()
{
    // Two ideas that are each other's parent: the chain of up links runs in a circle.
    IdeaNode *x = idea(QStringLiteral("x"), Vec2D(0, 0));
    IdeaNode *y = idea(QStringLiteral("y"), Vec2D(100, 0));
    // link() would make the second of these a reference link, so rawLink is used to get two tree
    // links.
    rawLink(x, y, false);
    rawLink(y, x, false);
    // A central idea reads its first tree link as a down link; with the flag cleared both ideas
    // look upward and the circle closes.
    x->setIsCentral(0, false);
    y->setIsCentral(0, false);
    QVERIFY(x->upIdea(0) == y && y->upIdea(0) == x);
    QVERIFY(!x->centralIdea(0));
    // The idea asked for lies off the circle, so the climb does not meet it and has to notice by
    // itself that it is going round.
    QVERIFY(!x->isInSubtreeOf(0, idea(QStringLiteral("elsewhere"), Vec2D(500, 0))));
    QVERIFY(x->stepInOutlineOrder(0, nullptr, false) != x);

    // Down links that lead back to the central idea.
    IdeaNode *c = idea(QStringLiteral("c"), Vec2D(0, 500));
    IdeaNode *d = idea(QStringLiteral("d"), Vec2D(0, 700));
    IdeaNode *e = idea(QStringLiteral("e"), Vec2D(0, 900));
    // c stays central, d and e are given their levels by hand, and the last link runs from e back
    // to c. A walk that simply followed down links would go round for ever.
    rawLink(c, d, false);
    rawLink(d, e, false);
    rawLink(e, c, false);
    d->setIsCentral(0, false);
    e->setIsCentral(0, false);
    d->setLevel(0, 2);
    e->setLevel(0, 3);
    QCOMPARE(c->subtreeIdeaCount(0), 3);
    QCOMPARE(titles(c->subtreeIdeas(0, false)), QStringList({"c", "d", "e"}));
    // The iterators end where the link leads back, instead of walking the circle again.
    QStringList walked;
    // The limit of 10 keeps a failing iterator from hanging the test; a correct one stops after
    // three.
    for (Orvan::Document::IdeaNodeSubtreeIterator it(c, 0); !it.atEnd() && walked.size() < 10; it.next())
        walked.append(it.current()->title());
    QCOMPARE(walked, QStringList({"c", "d", "e"}));
    walked.clear();
    for (Orvan::Document::IdeaNodeConstSubtreeIterator it(c, 0); !it.atEnd() && walked.size() < 10; it.next())
        walked.append(it.current()->title());
    QCOMPARE(walked, QStringList({"c", "d", "e"}));
    // Three pairs of link and idea. The search for a picture finds none, so it has to cover the
    // whole circle and still end.
    QCOMPARE(c->treeNodes(0, false).size(), 6);
    QVERIFY(!c->findIdeaOfKind(0, Kinds::Image));
}

void tst_IdeaTree::linkWalksEndOnCyclesClosedByReferenceLinks()
{
    buildTree();
    // a1 to b closes a circle c-a-a1-b-c.
    QVERIFY(link(m_a1, m_b)->isReference());
    // A walk over links of both kinds can go round this circle in either direction; the five ideas
    // are still counted once each.
    QCOMPARE(m_a1->connectedIdeaCount(0, nullptr), 5);
    QCOMPARE(m_a1->findCentralIdeaOverLinks(0, nullptr), m_c);

    m_c->clearCentralOverLinks(0, nullptr);
    QVERIFY(!m_c->isCentral(0));
    doc()->undoStack()->undo();
    QVERIFY(m_c->isCentral(0));
}

void tst_IdeaTree::stepsFollowTheCurrentListPastDeletedLinks()
{
    IdeaNode *c = idea(QStringLiteral("c"), Vec2D(0, 0));
    IdeaNode *a = idea(QStringLiteral("a"), Vec2D(0, -200));
    IdeaNode *b = idea(QStringLiteral("b"), Vec2D(200, 0));
    IdeaNode *d = idea(QStringLiteral("d"), Vec2D(0, 200));
    LinkNode *ca = link(c, a);
    LinkNode *cb = link(c, b);
    LinkNode *cd = link(c, d);
    QVERIFY(ca && cb && cd);
    QCOMPARE(titles(c->subtreeIdeas(0, true)), QStringList({"a", "b", "d"}));

    // A step after the order changed must not trust where the last step found its link.
    QCOMPARE(c->nextLink(0, ca, true), cb);
    // The order becomes a, d, b: b is now last and has no successor, and the step after a gives d.
    c->swapNeighbours(0, cb->id(), cd->id());
    QVERIFY(!c->nextLink(0, cb, true));
    QCOMPARE(c->nextLink(0, ca, true), cd);

    // A deleted link lingers in the stored list until destroyed; no walk may see it.
    doc()->documentNode()->deleteChild(cd);
    QVERIFY(cd->isDeleted());
    // The stored order is still a, d, b, but indexes count live links only: two neighbours, with b
    // at index 1 although it is stored third.
    QCOMPARE(c->noOfNeighbours(0), 2);
    QCOMPARE(c->neighbour(0, 1), cb);
    QCOMPARE(c->nextLink(0, ca, true), cb);
    QCOMPARE(c->lastDownLink(0), cb);
    QCOMPARE(c->previousLink(0, cb, true), ca);
    QCOMPARE(titles(c->subtreeIdeas(0, true)), QStringList({"a", "b"}));
    QStringList walked;
    for (auto it = Orvan::Document::IdeaNodeNeighbourIterator::downNeighbours(c, 0); !it.atEnd();
         it.next())
        walked.append(it.current()->title());
    QCOMPARE(walked, QStringList({"a", "b"}));
}

void tst_IdeaTree::defaultDirectionFollowsTheLayout_data()
{
    // The vector points from an idea to its parent, with y growing downward: in a layout that
    // grows down the parent lies above, at y -1, and in one that grows right it lies to the left,
    // at x -1.
    QTest::addColumn<int>("layout");
    QTest::addColumn<double>("x");
    QTest::addColumn<double>("y");
    QTest::newRow("star") << 0 << 0.0 << -1.0;
    QTest::newRow("tree down") << 1 << 0.0 << -1.0;
    QTest::newRow("tree up") << 2 << 0.0 << 1.0;
    QTest::newRow("tree right") << 3 << -1.0 << 0.0;
    QTest::newRow("tree left") << 4 << 1.0 << 0.0;
    QTest::newRow("list") << 5 << 0.0 << -1.0;
    QTest::newRow("sideways") << 8 << 0.0 << -1.0;
    QTest::newRow("sandwich") << 9 << -1.0 << 0.0;
    // A layout number outside the range falls back to the same direction as the star.
    QTest::newRow("out of range") << 42 << 0.0 << -1.0;
}

void tst_IdeaTree::defaultDirectionFollowsTheLayout()
{
    QFETCH(int, layout);
    QFETCH(double, x);
    QFETCH(double, y);
    const Vec2D v = Orvan::Document::IdeaTree::defaultDirectionToParent(layout);
    // QCOMPARE judges doubles relative to their size, so where 0 is expected only an exact 0
    // passes.
    QCOMPARE(v.x, x);
    QCOMPARE(v.y, y);
    // A central idea has no parent, so its direction is its layout's default.
    IdeaNode *central = idea(QStringLiteral("central"), Vec2D(0, 0));
    central->setSubtreeLayout(0, layout, false);
    const Vec2D fromIdea = central->directionToParent(0, true);
    QCOMPARE(fromIdea.x, v.x);
    QCOMPARE(fromIdea.y, v.y);
}

TW_TEST_GUILESS_MAIN(tst_IdeaTree)
#include "tst_ideatree.moc"
