#include "framework/undo/OperationHandle.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/DrawableNode.h"
#include "document/model/IdPairList.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/LinkNodeOps.h"
#include "tests/support/ProgramServices.h"
#include "tests/support/SettingsSandbox.h"
#include "tests/support/TestRegistry.h"

#include <QDomDocument>
#include <QSignalSpy>
#include <QTest>

#include <cmath>
#include <memory>

using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;
namespace Kinds = Orvan::Document::IdeaNodeTypes;
namespace IdeaTree = Orvan::Document::IdeaTree;

namespace {
Vec2DList pointList(const QVector<Vec2D> &points)
{
    Vec2DList list;
    for (const Vec2D &p : points)
        list.append(p);
    return list;
}

bool near(const Vec2D &a, const Vec2D &b)
{
    return std::fabs(a.x - b.x) < 1e-6 && std::fabs(a.y - b.y) < 1e-6;
}
} // namespace

class tst_LinkNode : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void refusedLinksRecordNothing_data();
    void refusedLinksRecordNothing();
    void linkInsideOneTreeIsAReference();
    void largerTreeTakesTheParentEnd();
    void undoingAJoinRestoresBothCentralIdeas();
    void toggleDirection_data();
    void toggleDirection();
    void lockedLinkKeepsItsDirection();
    void deletingATreeLinkMakesTheChildCentral();
    void deletingAReferenceLinkKeepsTheTree();
    void undoingTheLossOfAMiddleIdeaGivesTheTreeBack_data();
    void undoingTheLossOfAMiddleIdeaGivesTheTreeBack();
    void undoneTreeLinkStandsAsTheReferenceItWas_data();
    void undoneTreeLinkStandsAsTheReferenceItWas();
    void redoneLinksStandAsFirstMade_data();
    void redoneLinksStandAsFirstMade();
    void joinKeepsTiedChildrenInOrderOnUndoAndRedo_data();
    void joinKeepsTiedChildrenInOrderOnUndoAndRedo();
    void frameMapsTheEndsToZeroAndOne();
    void controlPointInEmptyListStartsFromTheLine();
    void removalsKeepTheEnds();
    void coincidingIdeasKeepTheStoredPoints();
    void pointDragMergesIntoOneStep();
    void listLinkGetsItsOwnPointsBack_data();
    void listLinkGetsItsOwnPointsBack();
    void treeJoinedToAListKeepsItsOrderOnRedo();
    void wholeRepairEndsAListAtItsFlaggedItem();
    void listMadeCentralEndsAtItsLastItem();
    void listJoinedWhileItsCentralIdeaGivesWayFlagsItsItem();
    void listLosingItsLastItemToAReferenceFlagsAnother();
    void treeHungByItsListsItemFlagsTheListsNewLastItem();
    void undoneHangingByAListsItemEndsTheListThere();
    void listLosingItsLastItemFlagsAnother_data();
    void listLosingItsLastItemFlagsAnother();
    void redoneLinkGivesEveryIdeaOneParentFirst_data();
    void redoneLinkGivesEveryIdeaOneParentFirst();
    void copiesKeepEveryValue();
    void creationOpsKeepTitleFillAndShapeFlag();
    void readingLinkAttributes();
    void newLayerNeverShowsALink();
    void titleIsMeasuredAsText();
    void linkFollowsItsIdeas();
    void layoutPointsAreAnnouncedWithoutContent();
    void splicingAnIdeaIntoLinks();
    void textIdeaWinsTheParentEndOnATie();
    void layoutAngleFollowsTheParentsLayout();
    void dragGeometry_data();
    void dragGeometry();

private:
    IdeaNode *idea(const QString &title, const Vec2D &at);
    LinkNode *link(IdeaNode *from, IdeaNode *to, const QUuid &hint = QUuid());
    Orvan::Document::LayeredNode *docNode() const { return m_doc->documentNode(); }
    int index() const { return m_doc->undoStack()->index(); }
    // Every idea's links in order and every link's ends and points, on the first layer.
    QStringList shape() const;

    std::unique_ptr<TestSupport::SettingsSandbox> m_sandbox;
    std::unique_ptr<TestSupport::ProgramServices> m_services;
    std::unique_ptr<DocumentObj> m_doc;
};

void tst_LinkNode::init()
{
    m_sandbox = std::make_unique<TestSupport::SettingsSandbox>();
    m_services = std::make_unique<TestSupport::ProgramServices>();
    m_doc = std::make_unique<DocumentObj>(nullptr);
    m_doc->createDefaultStructure();
    m_doc->setState(2);
    m_doc->clearUndoStack();
}

void tst_LinkNode::cleanup()
{
    m_doc.reset();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    m_services.reset();
    m_sandbox.reset();
}

IdeaNode *tst_LinkNode::idea(const QString &title, const Vec2D &at)
{
    IdeaNode *node = IdeaNode::addIdea(Kinds::Text, docNode(), 0, at);
    node->setTitle(title);
    return node;
}

LinkNode *tst_LinkNode::link(IdeaNode *from, IdeaNode *to, const QUuid &hint)
{
    return Orvan::Document::addLink(docNode(), 0, from->id(), to->id(), Vec2DList(), hint);
}

void tst_LinkNode::refusedLinksRecordNothing_data()
{
    QTest::addColumn<int>("kind");
    QTest::newRow("self") << 0;
    QTest::newRow("missing end") << 1;
    QTest::newRow("same direction again") << 2;
    QTest::newRow("other direction") << 3;
}

void tst_LinkNode::refusedLinksRecordNothing()
{
    QFETCH(int, kind);
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    QVERIFY(link(a, b));
    const int before = index();
    const int children = docNode()->children().size();

    LinkNode *refused = nullptr;
    switch (kind) {
    case 0: refused = link(a, a); break;
    case 1:
        refused = Orvan::Document::addLink(docNode(), 0, a->id(), QUuid::createUuid(),
                                           Vec2DList(), QUuid());
        break;
    case 2: refused = link(a, b); break;
    default: refused = link(b, a); break;
    }
    QVERIFY(!refused);
    QCOMPARE(index(), before);
    QCOMPARE(docNode()->children().size(), children);
}

void tst_LinkNode::linkInsideOneTreeIsAReference()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(0, 100));
    QVERIFY(!link(a, b)->isReference());
    QVERIFY(!link(a, c)->isReference());
    LinkNode *cross = link(b, c);
    QVERIFY(cross);
    QVERIFY(cross->isReference());

    // Clearing the flag would close a cycle: refused while the tree joins them otherwise.
    const int before = index();
    cross->setReference(false);
    QVERIFY(cross->isReference());
    QCOMPARE(index(), before);
}

void tst_LinkNode::largerTreeTakesTheParentEnd()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    link(a, b);
    IdeaNode *lone = idea(QStringLiteral("Lone"), Vec2D(-100, 0));
    QVERIFY(lone->isCentral(0));

    LinkNode *joined = link(lone, b);
    QVERIFY(joined);
    QCOMPARE(joined->fromIdea(), b);
    QCOMPARE(joined->toIdea(), lone);
    QVERIFY(!lone->isCentral(0));
    QCOMPARE(IdeaTree::centralIdea(lone, 0), a);
}

void tst_LinkNode::undoingAJoinRestoresBothCentralIdeas()
{
    // Two trees of two ideas each, a reference between them. The child B stands before its
    // central idea A among the document's ideas, so a repair that gave a tree without a
    // central idea its first one would not hide a lost central flag.
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(0, 300));
    IdeaNode *d = idea(QStringLiteral("D"), Vec2D(100, 300));
    link(a, b);
    link(c, d);
    LinkNode *cross = link(b, d);
    QVERIFY(cross && !cross->isReference());
    cross->setReference(true);
    const QList<IdeaNode *> ideas{a, b, c, d};
    const auto centrals = [&] {
        QList<IdeaNode *> found;
        for (IdeaNode *node : ideas) {
            if (node->isCentral(0))
                found << node;
        }
        return found;
    };
    const QList<IdeaNode *> before = centrals();
    QCOMPARE(before.size(), 2);

    cross->setReference(false);
    QCOMPARE(centrals().size(), 1);
    // The undo puts the demoted central idea back while the trees are still joined: that
    // must not demote the other one.
    m_doc->undoStack()->undo();
    QVERIFY(cross->isReference());
    QCOMPARE(centrals(), before);
    m_doc->undoStack()->redo();
    QCOMPARE(centrals().size(), 1);
}

void tst_LinkNode::toggleDirection_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("toggled");
    QTest::newRow("none") << 0 << 0;
    QTest::newRow("left to right") << 1 << 2;
    QTest::newRow("right to left") << 2 << 1;
    QTest::newRow("both ways") << 3 << 3;
}

void tst_LinkNode::toggleDirection()
{
    QFETCH(int, direction);
    LinkNode node;
    node.setDirection(direction);
    node.toggleDirection();
    QTEST(node.direction(), "toggled");
}

void tst_LinkNode::lockedLinkKeepsItsDirection()
{
    LinkNode node;
    node.setDirection(1);
    node.setIsLocked(true);
    node.toggleDirection();
    QCOMPARE(node.direction(), 1);
}

void tst_LinkNode::deletingATreeLinkMakesTheChildCentral()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    LinkNode *tree = link(a, b);
    QVERIFY(!b->isCentral(0));

    Orvan::Document::deleteLinkNode(tree);
    QVERIFY(b->isCentral(0));
    QCOMPARE(b->noOfNeighbours(0), 0);

    m_doc->undoStack()->undo();
    QVERIFY(!b->isCentral(0));
    QCOMPARE(b->noOfNeighbours(0), 1);
}

void tst_LinkNode::deletingAReferenceLinkKeepsTheTree()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(0, 100));
    link(a, b);
    link(a, c);
    LinkNode *cross = link(b, c);
    QVERIFY(cross->isReference());

    Orvan::Document::deleteLinkNode(cross);
    QVERIFY(!b->isCentral(0));
    QVERIFY(!c->isCentral(0));
    QCOMPARE(IdeaTree::centralIdea(c, 0), a);
}

void tst_LinkNode::undoingTheLossOfAMiddleIdeaGivesTheTreeBack_data()
{
    QTest::addColumn<bool>("deleteIt");
    QTest::newRow("the middle idea deleted") << true;
    QTest::newRow("its link made a reference") << false;
}

void tst_LinkNode::undoingTheLossOfAMiddleIdeaGivesTheTreeBack()
{
    // P -> X -> C, X and C dragged with their branch, then X taken out of the tree: undoing
    // that gives P its child X again and X its child C, and undoing the drag puts C back.
    QFETCH(bool, deleteIt);
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    IdeaNode *x = idea(QStringLiteral("X"), Vec2D(200, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(400, 0));
    LinkNode *up = link(p, x);
    QVERIFY(link(x, c));
    m_doc->clearUndoStack();
    x->setPosition(0, Vec2D(200, 150), true, false);
    QVERIFY(c->position(0).y > 0.0);

    if (deleteIt) {
        IdeaNode::deleteIdea(x);
    } else {
        up->setReference(true);
        QVERIFY(x->isCentral(0));
    }
    const QUuid xId = x->id();
    m_doc->undoStack()->undo();
    // An undone deletion brings the idea back as a new object of the same identity.
    x = IdeaNode::castFromNode(docNode()->childById(xId));
    QVERIFY(x);

    QVERIFY(p->firstDownLink(0));
    QCOMPARE(p->firstDownLink(0)->toIdea(), x);
    QCOMPARE(x->upLink(0), p->firstDownLink(0));
    QVERIFY(x->firstDownLink(0));
    QCOMPARE(x->firstDownLink(0)->toIdea(), c);
    QVERIFY(!x->isCentral(0));
    m_doc->undoStack()->undo();
    QVERIFY(qAbs(x->position(0).y) < 1e-6);
    QVERIFY(qAbs(c->position(0).y) < 1e-6);
    QVERIFY(qAbs(c->position(0).x - 400.0) < 1e-6);
}

QStringList tst_LinkNode::shape() const
{
    // Links named by their ends, in the document's order.
    const auto other = [](const LinkNode *l, const IdeaNode *end) -> QString {
        const IdeaNode *far = l->fromIdea() == end ? l->toIdea() : l->fromIdea();
        return (far ? far->title() : QStringLiteral("?")) + (l->isReference() ? QStringLiteral("*") : QString());
    };
    QStringList lines;
    for (Node *child : docNode()->children()) {
        if (child->isDeleted())
            continue;
        if (IdeaNode *node = IdeaNode::castFromNode(child)) {
            QStringList links;
            for (Orvan::Document::DrawableNode *neighbour : node->neighbourView(0)) {
                if (LinkNode *l = LinkNode::toLinkNode(neighbour))
                    links << other(l, node);
            }
            lines << QStringLiteral("%1%2: %3")
                         .arg(node->title(), node->isCentral(0) ? QStringLiteral(" central") : QString(),
                              links.join(QLatin1Char(' ')));
        } else if (LinkNode *l = LinkNode::toLinkNode(child)) {
            QStringList points;
            for (int i = 0; i < l->points().count(); ++i)
                points << QStringLiteral("(%1 %2)").arg(l->points().point(i).x).arg(l->points().point(i).y);
            lines << QStringLiteral("%1 to %2: %3")
                         .arg(l->fromIdea() ? l->fromIdea()->title() : QString(),
                              other(l, l->fromIdea()), points.join(QLatin1Char(' ')));
        }
    }
    return lines;
}

void tst_LinkNode::undoneTreeLinkStandsAsTheReferenceItWas_data()
{
    QTest::addColumn<bool>("turned");
    // X holds C, then A as a reference, then B made a reference: A is made a tree link.
    QTest::newRow("among the references") << false;
    // A -> X drawn as a reference; made a tree link, X's larger tree takes A and turns it.
    QTest::newRow("turned by the tree") << true;
}

void tst_LinkNode::undoneTreeLinkStandsAsTheReferenceItWas()
{
    // Undoing a reference made a tree link gives back where it stood among its ends' links,
    // which way it ran and its points; a redo of the steps before gives the same.
    QFETCH(bool, turned);
    IdeaNode *x = idea(QStringLiteral("X"), Vec2D(0, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(200, 0));
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 200));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(200, 200));
    link(x, c);
    LinkNode *made = nullptr;
    if (turned) {
        link(x, b);
        made = link(a, x);
        made->setReference(true);
        made->setPoints(pointList({Vec2D(0.2, 0.1), Vec2D(0.3, 0.8)}));
        m_doc->clearUndoStack();
    } else {
        made = link(x, a);
        made->setReference(true);
        LinkNode *xb = link(x, b);
        m_doc->clearUndoStack();
        xb->setReference(true);
    }
    const QStringList before = shape();
    {
        const Orvan::OrvanUtil::OperationHandle step(m_doc->undoStack(), QStringLiteral("turn reference into link"));
        made->setReference(false);
    }
    QVERIFY(!made->isReference());
    if (turned)
        QCOMPARE(made->fromIdea(), x);
    else
        QVERIFY(shape() != before);
    m_doc->undoStack()->undo();
    QCOMPARE(shape(), before);
    // The steps before it undone and redone stand as they did.
    while (m_doc->undoStack()->canUndo())
        m_doc->undoStack()->undo();
    while (m_doc->undoStack()->index() < m_doc->undoStack()->count() - 1)
        m_doc->undoStack()->redo();
    QCOMPARE(shape(), before);
}

void tst_LinkNode::redoneLinksStandAsFirstMade_data()
{
    QTest::addColumn<int>("join");
    // A -> B drawn as a line; C's tree takes B, so the link now runs B -> A and its points
    // turn with it, once.
    QTest::newRow("a turned link's points") << 0;
    // A holds a reference and then a child; P's tree takes A.
    QTest::newRow("the up link and a reference") << 1;
    // A has a child, a reference and another child; P's tree takes A.
    QTest::newRow("a reference among the children") << 2;
    // P -> A -> B, A the rotation centre; the link P -> A is deleted instead.
    QTest::newRow("the rotation centre of a tree cut off") << 3;
}

void tst_LinkNode::redoneLinksStandAsFirstMade()
{
    // A step undone gives back what it changed, and redone gives the links the order,
    // direction and points the step first gave, and the map its rotation centre.
    QFETCH(int, join);
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(200, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(200, 200));
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(-200, -200));
    if (join == 1) {
        link(a, c)->setReference(true);
        QVERIFY(c->isCentral(0));
    }
    link(a, b)->setPoints(pointList({Vec2D(0, 0), Vec2D(0, 1)}));
    if (join == 2) {
        link(a, c)->setReference(true);
        link(a, idea(QStringLiteral("D"), Vec2D(0, 200)));
    }
    m_doc->clearUndoStack();
    const QStringList start = shape();

    Orvan::Document::CanvasNode *canvas = m_doc->canvasNode();
    if (join == 3) {
        LinkNode *pa = link(p, a, p->id());
        canvas->setRotationCenterIdeaId(0, a->id());
        m_doc->clearUndoStack();
        Orvan::Document::deleteLinkNode(pa);
    } else {
        LinkNode *joined = join == 0 ? link(c, b, c->id()) : link(p, a, p->id());
        QVERIFY(joined && !joined->isReference());
    }
    const QStringList made = shape();
    const QUuid centre = canvas->rotationCenterIdeaId(0);
    m_doc->undoStack()->undo();
    if (join != 3)
        QCOMPARE(shape(), start);
    else
        QCOMPARE(canvas->rotationCenterIdeaId(0), a->id());
    m_doc->undoStack()->redo();
    QCOMPARE(shape(), made);
    QCOMPARE(canvas->rotationCenterIdeaId(0), centre);
}

void tst_LinkNode::joinKeepsTiedChildrenInOrderOnUndoAndRedo_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("belowLone");
    // C's children A and B stand on one spot, so their keys are equal and only the order
    // they were left in tells them apart. The lone idea D joins C's tree below C, or C's
    // tree hangs below D.
    QTest::newRow("tree, D below C") << 1 << false;
    QTest::newRow("tree sideways, D below C") << 3 << false;
    QTest::newRow("tree, C below D") << 1 << true;
    QTest::newRow("star, C below D") << 0 << true;
    QTest::newRow("list, C below D") << 5 << true;
}

void tst_LinkNode::joinKeepsTiedChildrenInOrderOnUndoAndRedo()
{
    // The join orders C's links by changing their places; undone it must give the tied
    // children back their order, and redone the order the join gave them.
    QFETCH(int, layout);
    QFETCH(bool, belowLone);
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(0, 0));
    c->setSubtreeLayout(0, layout, false);
    link(c, idea(QStringLiteral("A"), Vec2D(100, 100)), c->id());
    link(c, idea(QStringLiteral("B"), Vec2D(100, 100)), c->id());
    IdeaNode *d = idea(QStringLiteral("D"), Vec2D(-100, -100));
    m_doc->clearUndoStack();
    const QStringList start = shape();

    QVERIFY(link(c, d, belowLone ? d->id() : c->id()));
    const QStringList made = shape();
    m_doc->undoStack()->undo();
    QCOMPARE(shape(), start);
    m_doc->undoStack()->redo();
    QCOMPARE(shape(), made);
    m_doc->undoStack()->undo();
    QCOMPARE(shape(), start);
}

void tst_LinkNode::frameMapsTheEndsToZeroAndOne()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(10, 20));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(110, 70));
    LinkNode *l = link(a, b);
    QVERIFY(near(l->toLinkLocal(Vec2D(10, 20)), Vec2D(0, 0)));
    QVERIFY(near(l->toLinkLocal(Vec2D(110, 70)), Vec2D(0, 1)));
    const Vec2D beyond = l->toLinkLocal(Vec2D(210, 120));
    QVERIFY(std::fabs(beyond.x) < 1e-6 && beyond.y > 1);

    l->setPoints(pointList({Vec2D(0, 0), Vec2D(0, 1)}));
    const Vec2DList scene = l->scenePoints();
    QCOMPARE(scene.count(), 2);
    QVERIFY(near(scene.point(0), Vec2D(10, 20)));
    QVERIFY(near(scene.point(1), Vec2D(110, 70)));
}

void tst_LinkNode::controlPointInEmptyListStartsFromTheLine()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(0, 100));
    LinkNode *l = link(a, b);
    QCOMPARE(l->storedPoints().count(), 0);

    l->insertControlPoint(Vec2D(10, 50));
    const Vec2DList points = l->storedPoints();
    QCOMPARE(points.count(), 3);
    QVERIFY(near(points.point(0), Vec2D(0, 0)));
    QVERIFY(near(points.point(2), Vec2D(0, 1)));
    QVERIFY(near(points.point(1), l->toLinkLocal(Vec2D(10, 50))));
    QVERIFY(!l->useDefaultShape());

    l->addMidpointControlPoint();
    QCOMPARE(l->storedPoints().count(), 4);
}

void tst_LinkNode::removalsKeepTheEnds()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(0, 100));
    LinkNode *l = link(a, b);
    l->setPoints(pointList({Vec2D(0, 0), Vec2D(0, 1)}));
    const int before = index();
    l->removeShortestCornerPoint();
    l->removeNearestControlPoint(Vec2D(0, 100));
    QCOMPARE(l->storedPoints().count(), 2);
    QCOMPARE(index(), before);

    l->setPoints(pointList({Vec2D(0, 0), Vec2D(0.2, 0.3), Vec2D(0.1, 0.5), Vec2D(0, 1)}));
    l->removeNearestControlPoint(Vec2D(20, 30));
    const Vec2DList left = l->storedPoints();
    QCOMPARE(left.count(), 3);
    QVERIFY(near(left.point(1), Vec2D(0.1, 0.5)));
    QVERIFY(near(left.point(2), Vec2D(0, 1)));
}

void tst_LinkNode::coincidingIdeasKeepTheStoredPoints()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(50, 50));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(150, 50));
    LinkNode *l = link(a, b);
    l->setPoints(pointList({Vec2D(0, 0), Vec2D(0.3, 0.5), Vec2D(0, 1)}));
    b->setPosition(0, Vec2D(50, 50), false, false);

    l->insertControlPoint(Vec2D(70, 70));
    l->removeNearestControlPoint(Vec2D(70, 70));
    const Vec2DList points = l->storedPoints();
    QCOMPARE(points.count(), 3);
    for (int i = 0; i < points.count(); ++i)
        QVERIFY(!std::isnan(points.point(i).x) && !std::isnan(points.point(i).y));
    for (int i = 0; i < l->scenePoints().count(); ++i)
        QVERIFY(near(l->scenePoints().point(i), Vec2D(50, 50)));
}

void tst_LinkNode::pointDragMergesIntoOneStep()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(0, 100));
    LinkNode *l = link(a, b);
    m_doc->clearUndoStack();
    const Vec2DList original = l->points();

    l->setPoints(pointList({Vec2D(0, 0), Vec2D(0.1, 0.5), Vec2D(0, 1)}));
    l->setPoints(pointList({Vec2D(0, 0), Vec2D(0.2, 0.5), Vec2D(0, 1)}));
    QCOMPARE(m_doc->undoStack()->count(), 1);
    l->setPoints(pointList({Vec2D(0, 0), Vec2D(0.2, 0.5), Vec2D(0.1, 0.7), Vec2D(0, 1)}));
    QCOMPARE(m_doc->undoStack()->count(), 2);

    m_doc->undoStack()->undo();
    m_doc->undoStack()->undo();
    QVERIFY(l->storedPoints() == original);
}

void tst_LinkNode::listLinkGetsItsOwnPointsBack_data()
{
    QTest::addColumn<bool>("deleteTheList");
    QTest::newRow("its points changed") << false;
    QTest::newRow("the list's idea deleted") << true;
}

void tst_LinkNode::listLinkGetsItsOwnPointsBack()
{
    // Under a list the line drawn is the list's path, not the link's own points: undoing a
    // change of them, or the deletion of the list's idea, gives back the link's own, and so
    // does a redo of the change undone.
    QFETCH(bool, deleteTheList);
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 100));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(100, 200));
    LinkNode *l = link(a, b);
    link(a, c);
    const Vec2DList own = pointList({Vec2D(0, 0), Vec2D(0.3, 0.4), Vec2D(0, 1)});
    l->setPoints(own);
    a->setSubtreeLayout(0, 5, false);
    QVERIFY(l->points() != own);
    m_doc->clearUndoStack();

    if (deleteTheList) {
        const QUuid id = l->id();
        IdeaNode::deleteIdea(a);
        m_doc->undoStack()->undo();
        l = LinkNode::toLinkNode(docNode()->childById(id));
        QVERIFY(l);
        QVERIFY(l->storedPoints() == own);
        return;
    }
    const Vec2DList changed = pointList({Vec2D(0, 0), Vec2D(-0.2, 0.6), Vec2D(0, 1)});
    l->setPoints(changed);
    QVERIFY(l->storedPoints() == changed);
    m_doc->undoStack()->undo();
    QVERIFY(l->storedPoints() == own);
    m_doc->undoStack()->redo();
    QVERIFY(l->storedPoints() == changed);
    m_doc->undoStack()->undo();
    QVERIFY(l->storedPoints() == own);
}

void tst_LinkNode::treeJoinedToAListKeepsItsOrderOnRedo()
{
    // X's tree, ordered from left to right, hangs below P's list and becomes a list: a redo
    // of the join gives X's children the order the join gave them.
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, -300));
    p->setSubtreeLayout(0, 7, false);
    IdeaNode *x = idea(QStringLiteral("X"), Vec2D(0, 0));
    x->setSubtreeLayout(0, 1, false);
    link(x, idea(QStringLiteral("C1"), Vec2D(-100, 100)), x->id());
    link(x, idea(QStringLiteral("C2"), Vec2D(100, 100)), x->id());
    m_doc->clearUndoStack();
    const auto order = [x] {
        QStringList ends;
        for (Orvan::Document::DrawableNode *node : x->neighbours(0)) {
            const LinkNode *l = LinkNode::toLinkNode(node);
            const IdeaNode *other = l ? l->otherIdea(x) : nullptr;
            ends << (other ? other->title() : QStringLiteral("?"));
        }
        return ends.join(QLatin1Char(' '));
    };
    QVERIFY(link(p, x, p->id()));
    QCOMPARE(x->subtreeLayout(0), 7);
    const QString joined = order();
    m_doc->undoStack()->undo();
    m_doc->undoStack()->redo();
    QCOMPARE(order(), joined);
}

void tst_LinkNode::wholeRepairEndsAListAtItsFlaggedItem()
{
    // P's list ends at C. The redo of a new item E links it after C, and the repair of a
    // redo that re-creates ideas may be the whole pass: it must end the list at C again, as
    // the repair around a step does, or the redo gives another map than the step did.
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    p->setSubtreeLayout(0, 7, false);
    LinkNode *toC = link(p, idea(QStringLiteral("C"), Vec2D(190, 0)), p->id());
    link(p, idea(QStringLiteral("E"), Vec2D(-190, 0)), p->id());
    QVERIFY(toC->isLastDownLink());
    const QStringList made = shape();
    QVERIFY2(made.first().endsWith(QStringLiteral(": E C")), qPrintable(made.first()));
    Orvan::Document::IdeaTree::moveLinkToFront(p, 0, toC);
    m_doc->refreshStructureAfterStep();
    QCOMPARE(shape(), made);
}

void tst_LinkNode::listMadeCentralEndsAtItsLastItem()
{
    // P's list holds C and E, E a list of its own without items. Made central, E gains the
    // turned link to P as its only item: the step flags it as E's last item, as the repair
    // after an undo and a redo of the step does.
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    p->setSubtreeLayout(0, 6, false);
    IdeaNode *e = idea(QStringLiteral("E"), Vec2D(-190, 0));
    e->setSubtreeLayout(0, 6, false);
    link(p, idea(QStringLiteral("C"), Vec2D(110, 0)), p->id());
    LinkNode *pe = link(p, e, p->id());
    m_doc->clearUndoStack();
    e->setIsCentral(0, true);
    QVERIFY(!p->isCentral(0));
    QCOMPARE(pe->fromIdea(), e);
    QVERIFY(pe->isLastDownLink());
    const QStringList made = shape();
    m_doc->undoStack()->undo();
    QVERIFY(!pe->isLastDownLink());
    m_doc->undoStack()->redo();
    QVERIFY(pe->isLastDownLink());
    QCOMPARE(shape(), made);
}

void tst_LinkNode::listJoinedWhileItsCentralIdeaGivesWayFlagsItsItem()
{
    // L, a list alone, holds a reference to T's child C. Made a tree link as the map does it,
    // the smaller tree's central idea L giving way first and T made central again after the
    // join, L hangs below C: C takes L's list layout, and the link, turned, is its only
    // item. The step flags it, as the repair after the step's redo does, although the tree
    // has no central idea while it joins.
    IdeaNode *t = idea(QStringLiteral("T"), Vec2D(-420, -600));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(-610, -600));
    IdeaNode *l = idea(QStringLiteral("L"), Vec2D(-800, -600));
    LinkNode *lc = link(l, c, l->id());
    lc->setReference(true);
    link(t, c, t->id());
    l->setSubtreeLayout(0, 6, false);
    QVERIFY(l->isCentral(0) && t->isCentral(0));
    QCOMPARE(lc->fromIdea(), l);
    QVERIFY(!lc->isLastDownLink());
    m_doc->clearUndoStack();
    const QStringList before = shape();
    {
        const Orvan::OrvanUtil::OperationHandle step(m_doc->undoStack(), QStringLiteral("turn reference into link"));
        l->setIsCentral(0, false);
        lc->setReference(false);
        t->setIsCentral(0, true);
        m_doc->refreshStructure(false);
    }
    QVERIFY(t->isCentral(0) && !l->isCentral(0));
    QCOMPARE(lc->fromIdea(), c);
    QCOMPARE(c->subtreeLayout(0), 6);
    QVERIFY(lc->isLastDownLink());
    const QStringList made = shape();
    m_doc->undoStack()->undo();
    QCOMPARE(shape(), before);
    QVERIFY(!lc->isLastDownLink());
    m_doc->undoStack()->redo();
    QVERIFY(lc->isLastDownLink());
    QCOMPARE(shape(), made);
}

void tst_LinkNode::listLosingItsLastItemToAReferenceFlagsAnother()
{
    // P's list ends at X; the link to X made a reference, the list ends at E, flagged by the
    // step as the repair after its undo and redo flags it.
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    p->setSubtreeLayout(0, 7, false);
    LinkNode *px = link(p, idea(QStringLiteral("X"), Vec2D(190, 0)), p->id());
    LinkNode *pe = link(p, idea(QStringLiteral("E"), Vec2D(-190, 0)), p->id());
    QVERIFY(px->isLastDownLink());
    QVERIFY(!pe->isLastDownLink());
    m_doc->clearUndoStack();
    {
        const Orvan::OrvanUtil::OperationHandle step(m_doc->undoStack(), QStringLiteral("turn link into reference"));
        px->setReference(true);
    }
    QVERIFY(pe->isLastDownLink());
    const QStringList made = shape();
    m_doc->undoStack()->undo();
    QVERIFY(!pe->isLastDownLink());
    m_doc->undoStack()->redo();
    QVERIFY(pe->isLastDownLink());
    QCOMPARE(shape(), made);
}

void tst_LinkNode::treeHungByItsListsItemFlagsTheListsNewLastItem()
{
    // T -> L -> M, L a list ending at M. A link drawn from M to a lone N, N named its parent,
    // hangs T's tree below N by M: L's link to M becomes its up link, its link to T its only
    // item, flagged by the step as the repair after its undo and redo flags it.
    IdeaNode *t = idea(QStringLiteral("T"), Vec2D(0, 0));
    IdeaNode *l = idea(QStringLiteral("L"), Vec2D(200, 0));
    IdeaNode *m = idea(QStringLiteral("M"), Vec2D(400, 0));
    IdeaNode *n = idea(QStringLiteral("N"), Vec2D(400, 200));
    LinkNode *tl = link(t, l, t->id());
    l->setSubtreeLayout(0, 6, false);
    link(l, m, l->id());
    m_doc->clearUndoStack();
    QVERIFY(link(m, n, n->id()));
    QVERIFY(n->isCentral(0));
    QCOMPARE(tl->fromIdea(), l);
    QVERIFY(tl->isLastDownLink());
    const QStringList made = shape();
    m_doc->undoStack()->undo();
    m_doc->undoStack()->redo();
    QVERIFY(tl->isLastDownLink());
    QCOMPARE(shape(), made);
}

void tst_LinkNode::undoneHangingByAListsItemEndsTheListThere()
{
    // R -> L, L a list of Y and X ending at X. A link from X to a lone Z, Z named its parent,
    // hangs the tree below Z by X: L's link to X becomes its up link. The undo turns the links
    // back but may leave the link to X first in L's list, where the repair took it for L's up
    // link: it then turned L's link to R away from R and never reached X, so L's list did not
    // end at X, as the map before and the map read back have it.
    IdeaNode *r = idea(QStringLiteral("R"), Vec2D(-800, -600));
    r->setSubtreeLayout(0, 6, false);
    IdeaNode *l = idea(QStringLiteral("L"), Vec2D(-800, -113));
    link(r, l, r->id());
    l->setSubtreeLayout(0, 6, false);
    link(l, idea(QStringLiteral("Y"), Vec2D(-517, -120)), l->id());
    IdeaNode *x = idea(QStringLiteral("X"), Vec2D(-998, -86));
    LinkNode *lx = link(l, x, l->id());
    Orvan::Document::IdeaTree::setLastItemLink(l, 0, lx);
    m_doc->refreshStructureAfterStep();
    m_doc->clearUndoStack();
    const QStringList before = shape();
    QVERIFY2(before.contains(QStringLiteral("L: R Y X")), qPrintable(before.join(QLatin1Char('\n'))));
    IdeaNode *z = idea(QStringLiteral("Z"), Vec2D(-800, -600));
    m_doc->clearUndoStack();
    QVERIFY(link(x, z, z->id()));
    QCOMPARE(lx->fromIdea(), x);
    m_doc->undoStack()->undo();
    QCOMPARE(lx->fromIdea(), l);
    QVERIFY(lx->isLastDownLink());
    QStringList undone = shape();
    undone.removeAll(QStringLiteral("Z central: "));
    QCOMPARE(undone, before);
}

void tst_LinkNode::listLosingItsLastItemFlagsAnother_data()
{
    QTest::addColumn<bool>("wholeIdea");
    QTest::newRow("the last item deleted") << true;
    QTest::newRow("the link to it deleted") << false;
}

void tst_LinkNode::listLosingItsLastItemFlagsAnother()
{
    // P's list ends at X; X or the link to it deleted, the list ends at E, flagged by the
    // step as the repair after its redo flags it, so that the redo gives the map the step gave.
    QFETCH(bool, wholeIdea);
    IdeaNode *p = idea(QStringLiteral("P"), Vec2D(0, 0));
    p->setSubtreeLayout(0, 5, false);
    LinkNode *pe = link(p, idea(QStringLiteral("E"), Vec2D(-190, 0)), p->id());
    IdeaNode *x = idea(QStringLiteral("X"), Vec2D(190, 0));
    LinkNode *px = link(p, x, p->id());
    Orvan::Document::IdeaTree::setLastItemLink(p, 0, px);
    QVERIFY(!pe->isLastDownLink());
    m_doc->clearUndoStack();
    docNode()->deleteChild(wholeIdea ? static_cast<Node *>(x) : px);
    QVERIFY(pe->isLastDownLink());
    const QStringList made = shape();
    m_doc->undoStack()->undo();
    QVERIFY(!pe->isLastDownLink());
    m_doc->undoStack()->redo();
    QVERIFY(pe->isLastDownLink());
    QCOMPARE(shape(), made);
}

void tst_LinkNode::redoneLinkGivesEveryIdeaOneParentFirst_data()
{
    QTest::addColumn<int>("join");
    // A -> B and C -> D; B is linked to D: D's tree hangs below B, C now below D.
    QTest::newRow("a tree joined by its leaf") << 0;
    // A -> B -> C and D alone; D is linked to C, named the parent end.
    QTest::newRow("a lone idea made a parent") << 1;
    // A -> B, A -> C; B is linked to C within the tree.
    QTest::newRow("a link within one tree") << 2;
}

void tst_LinkNode::redoneLinkGivesEveryIdeaOneParentFirst()
{
    // The redo of "add a link" gives the tree the link first gave it: no idea with two
    // parents, and every idea's link to its parent before its links to its children.
    QFETCH(int, join);
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(200, 0));
    IdeaNode *c = idea(QStringLiteral("C"), Vec2D(200, 200));
    IdeaNode *d = idea(QStringLiteral("D"), Vec2D(0, 200));
    link(a, b, a->id());
    if (join == 0)
        link(c, d, c->id());
    else if (join == 1)
        link(b, c, b->id());
    else
        link(a, c, a->id());
    m_doc->clearUndoStack();
    const QStringList start = shape();
    if (join == 0)
        QVERIFY(link(b, d, b->id()));
    else if (join == 1)
        QVERIFY(link(d, c, d->id()));
    else
        QVERIFY(link(b, c, b->id()));
    const QStringList made = shape();
    const auto wrong = [this]() -> QString {
        for (Node *child : docNode()->children()) {
            IdeaNode *node = IdeaNode::castFromNode(child);
            if (!node || node->isDeleted())
                continue;
            int parents = 0;
            int at = 0;
            for (Orvan::Document::DrawableNode *neighbour : node->neighbourView(0)) {
                LinkNode *l = LinkNode::toLinkNode(neighbour);
                if (l && !l->isReference() && l->toIdea() == node) {
                    ++parents;
                    if (at != 0)
                        return node->title() + QStringLiteral(": its parent's link is not first");
                }
                ++at;
            }
            if (parents != (node->isCentral(0) ? 0 : 1))
                return node->title() + QStringLiteral(": %1 parents").arg(parents);
        }
        return QString();
    };
    QCOMPARE(wrong(), QString());
    m_doc->undoStack()->undo();
    QCOMPARE(shape(), start);
    m_doc->undoStack()->redo();
    QCOMPARE(wrong(), QString());
    QCOMPARE(shape(), made);
}

void tst_LinkNode::copiesKeepEveryValue()
{
    LinkNode source;
    source.setTitleFillColorAlgorithm(0);
    source.setDefaultShape(false);
    source.setDirection(3);
    source.setLineStyle(2);
    std::unique_ptr<Node> copy(source.clone());
    auto *cloned = LinkNode::toLinkNode(copy.get());
    QVERIFY(cloned);
    QCOMPARE(cloned->titleFillColorAlgorithm(), 0);
    QVERIFY(!cloned->useDefaultShape());
    QCOMPARE(cloned->direction(), 3);
    QCOMPARE(cloned->lineStyle(), 2);
}

void tst_LinkNode::creationOpsKeepTitleFillAndShapeFlag()
{
    LinkNode source;
    source.setTitleFillColorAlgorithm(1);
    source.setDefaultShape(false);
    QVector<Orvan::Document::NodeOp *> ops;
    source.appendCreationOps(ops);
    LinkNode target;
    for (Orvan::Document::NodeOp *op : qAsConst(ops)) {
        if (dynamic_cast<Orvan::Document::LinkNodeTitleFillColorAlgorithmOp *>(op)
            || dynamic_cast<Orvan::Document::LinkNodeDefaultShapeOp *>(op))
            op->redo_p(&target);
    }
    qDeleteAll(ops);
    QCOMPARE(target.titleFillColorAlgorithm(), 1);
    QVERIFY(!target.useDefaultShape());
}

void tst_LinkNode::readingLinkAttributes()
{
    QDomDocument dom;
    QVERIFY(dom.setContent(QStringLiteral(
        "<link points=\"5,5 7,9 \" linestyle=\"organic\" direction=\"bothways\" "
        "titlelocation=\"nonsense\" isref=\"TRUE\"/>")));
    LinkNode node;
    Orvan::Document::IdPairList ids;
    node.readXML(dom.documentElement(), ids, false, false, false);
    const Vec2DList points = node.storedPoints();
    QCOMPARE(points.count(), 2);
    QVERIFY(near(points.point(0), Vec2D(0, 0)));
    QVERIFY(near(points.point(1), Vec2D(0, 1)));
    QCOMPARE(node.lineStyle(), 3);
    QCOMPARE(node.linkLineColorAlgorithm(), 1);
    QVERIFY(node.useGraduatedLineWidth());
    QCOMPARE(node.direction(), 3);
    QCOMPARE(node.titleLocation(), 0);
    QVERIFY(node.isReference());
}

void tst_LinkNode::newLayerNeverShowsALink()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    LinkNode *l = link(a, b);
    QVERIFY(l->isVisible(0));
    docNode()->addLayer(0);
    QVERIFY(l->isVisible(0));
    QVERIFY(!l->isVisible(1));
}

void tst_LinkNode::titleIsMeasuredAsText()
{
    LinkNode plain;
    plain.setTitle(QStringLiteral("x"));
    LinkNode markup;
    // As markup these would be three line breaks; as text they are one line.
    markup.setTitle(QStringLiteral("<br><br><br>"));
    QVERIFY(markup.titleSize().width() > plain.titleSize().width());
    QCOMPARE(markup.titleSize().height(), plain.titleSize().height());
    LinkNode empty;
    empty.setTitle(QString());
    QCOMPARE(empty.titleSize(), QSizeF(0, 0));
}

void tst_LinkNode::layoutAngleFollowsTheParentsLayout()
{
    IdeaNode *top = idea(QStringLiteral("top"), Vec2D(0, 0));
    top->setSubtreeLayout(0, 3, false);
    IdeaNode *middle = idea(QStringLiteral("middle"), Vec2D(100, 0));
    IdeaNode *bottom = idea(QStringLiteral("bottom"), Vec2D(200, 0));
    IdeaNode *leaf = idea(QStringLiteral("leaf"), Vec2D(300, 0));
    LinkNode *upper = link(top, middle);
    LinkNode *lower = link(middle, bottom);
    LinkNode *lowest = link(bottom, leaf);
    QCOMPARE(middle->subtreeLayout(0), 3);
    QCOMPARE(upper->layoutAngle(), 0.0);
    QCOMPARE(lower->layoutAngle(), 0.0);

    // Only a list turns the trees below its items: below a star the axis stays as it is.
    top->setSubtreeLayout(0, 0, false);
    middle->setSubtreeLayout(0, 1, false);
    QCOMPARE(lower->layoutAngle(), 0.0);

    // Below a list the tree is turned towards the item it hangs from, and a tree of the same
    // layout below it inherits the turn.
    top->setSubtreeLayout(0, 6, false);
    middle->setSubtreeLayout(0, 1, false);
    const Vec2D v = top->position(0) - middle->position(0);
    QCOMPARE(lower->layoutAngle(), -std::atan2(-v.x, -v.y));
    QVERIFY(lower->layoutAngle() != 0.0);
    QCOMPARE(lowest->layoutAngle(), lower->layoutAngle());
    // The list's own links are not turned.
    QCOMPARE(upper->layoutAngle(), 0.0);
}

void tst_LinkNode::dragGeometry_data()
{
    QTest::addColumn<int>("layout");
    QTest::addColumn<Vec2D>("delta");
    QTest::addColumn<double>("angle");
    QTest::addColumn<Vec2D>("offset");
    // Star: the idea at (100, 0) turns a quarter about its parent and moves out by 50.
    QTest::newRow("star turn") << 0 << Vec2D(-100, 150) << 1.5707963267948966 << Vec2D(0, 50);
    // Top-down: moving the child above its parent flips the subtree.
    QTest::newRow("tree crossing") << 1 << Vec2D(0, -200) << 3.1415926535 << Vec2D(0, -200);
    QTest::newRow("tree same side") << 1 << Vec2D(0, 50) << -1.0 << Vec2D(0, 50);
}

void tst_LinkNode::dragGeometry()
{
    QFETCH(int, layout);
    QFETCH(Vec2D, delta);
    QFETCH(double, angle);
    QFETCH(Vec2D, offset);
    IdeaNode *parent = idea(QStringLiteral("P"), Vec2D(0, 0));
    parent->setSubtreeLayout(0, layout, false);
    IdeaNode *child = idea(QStringLiteral("C"), layout == 0 ? Vec2D(100, 0) : Vec2D(0, 100));
    LinkNode *l = link(parent, child);
    QCOMPARE(l->subtreeLayoutCache(), layout);

    double turned = -1;
    Vec2D pivot(-1, -1);
    Vec2D moved;
    l->moveGeometry(child, delta, turned, pivot, moved);
    QVERIFY2(std::fabs(turned - angle) < 1e-9 || std::fabs(std::fmod(turned, 6.283185307) - angle) < 1e-6,
             qPrintable(QString::number(turned)));
    QVERIFY(near(moved, offset));
    if (layout == 0)
        QVERIFY(near(pivot, Vec2D(0, 0)));
}

void tst_LinkNode::layoutPointsAreAnnouncedWithoutContent()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    LinkNode *l = link(a, b);
    QSignalSpy heard(docNode(), &Node::childChanged);
    QSignalSpy changed(m_doc.get(), &DocumentObj::documentChanged);
    l->setLayoutPoints(pointList({Vec2D(0, 0), Vec2D(0.5, 0.2), Vec2D(0, 1)}));
    QCOMPARE(heard.count(), 1);
    QCOMPARE(heard.first().at(0).value<Node *>(), l);
    QCOMPARE(heard.first().at(1).toInt(), 0);
    l->clearLayoutPoints();
    QCOMPARE(heard.count(), 2);
    // Run-time points are no content of the document.
    QCOMPARE(changed.count(), 0);
}

void tst_LinkNode::linkFollowsItsIdeas()
{
    IdeaNode *a = idea(QStringLiteral("A"), Vec2D(0, 0));
    IdeaNode *b = idea(QStringLiteral("B"), Vec2D(100, 0));
    LinkNode *l = link(a, b);
    QVERIFY(!l->isCollapsed(0));
    b->setCollapsed(0, true);
    QVERIFY(l->isCollapsed(0));
    b->setCollapsed(0, false);
    QVERIFY(!l->isCollapsed(0));

    a->setSubtreeLayout(0, 5, false);
    QCOMPARE(l->subtreeLayoutCache(), 5);
}

void tst_LinkNode::splicingAnIdeaIntoLinks()
{
    IdeaNode *from = idea(QStringLiteral("F"), Vec2D(0, 0));
    QList<LinkNode *> links;
    const QVector<Vec2D> places{Vec2D(100, 0), Vec2D(100, 100), Vec2D(100, 200)};
    for (int i = 0; i < places.size(); ++i) {
        LinkNode *l = link(from, idea(QStringLiteral("T%1").arg(i), places.at(i)));
        l->setDirection(i % 4);
        links.append(l);
    }
    IdeaNode *inserted = idea(QStringLiteral("X"), Vec2D(-500, -500));
    QVERIFY(Orvan::Document::canInsertIdeaIntoLinks(0, links, inserted));
    m_doc->clearUndoStack();

    Orvan::Document::insertExistingIdeaIntoLinks(0, links, inserted);
    QCOMPARE(m_doc->undoStack()->count(), 1);
    // Midway between F and the centroid (100, 100) of the three children.
    QVERIFY(near(inserted->position(0), Vec2D(50, 50)));
    QCOMPARE(IdeaTree::upIdea(inserted, 0), from);
    QStringList children;
    QList<int> directions;
    for (LinkNode *l = IdeaTree::firstDownLink(inserted, 0); l; l = IdeaTree::nextLink(inserted, 0, l, true)) {
        children.append(l->toIdea()->title());
        directions.append(l->direction());
    }
    children.sort();
    QCOMPARE(children, QStringList({QStringLiteral("T0"), QStringLiteral("T1"), QStringLiteral("T2")}));
    std::sort(directions.begin(), directions.end());
    QCOMPARE(directions, QList<int>({0, 1, 2}));

    m_doc->undoStack()->undo();
    QCOMPARE(IdeaTree::treeLinks(from, 0).size(), 3);
    QVERIFY(inserted->isCentral(0));
}

void tst_LinkNode::textIdeaWinsTheParentEndOnATie()
{
    IdeaNode *image = IdeaNode::addIdea(Kinds::Image, docNode(), 0, Vec2D(0, 0));
    IdeaNode *text = idea(QStringLiteral("text"), Vec2D(100, 0));
    LinkNode *l = Orvan::Document::addLink(docNode(), 0, image->id(), text->id(), Vec2DList(), QUuid());
    QVERIFY(l);
    QCOMPARE(l->fromIdea(), text);
    QVERIFY(!image->isCentral(0));
}

TW_TEST_MAIN(tst_LinkNode)
#include "tst_linknode.moc"
