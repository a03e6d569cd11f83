#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LinkNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QUndoCommand>
#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

// Folding and unfolding subtrees, and the last item of a list.
class tst_IdeaCollapse : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void collapseFoldsEverythingBelowTheRoot();
    void expandShowsTheNextLevelOrEverything();
    void expandArrangesOnlyIdeasHiddenUnderTheRoot_data();
    void expandArrangesOnlyIdeasHiddenUnderTheRoot();
    void leafHasNothingFolded();
    // Nothing stands above a central idea to unfold it again: folding one does nothing, and
    // a folded idea that starts a tree of its own comes out unfolded, in the same step.
    void centralIdeaIsNeverFolded();
    void ideaThatStartsATreeIsUnfolded_data();
    void ideaThatStartsATreeIsUnfolded();
    void lastListItemMovesLast();
    void lastItemNeedsAListParent();
    // A list's tree hung from another by one of its items turns round that item: the link
    // it turns carries the last-item flag of the list it left into the item's own list,
    // which keeps one last item all the same, as opening the document would leave it.
    void turnedListKeepsOneLastItem();

private:
    // root > a > a1 > a2, root > b, laid out away from the root.
    void buildTree();

    std::unique_ptr<IdeaMapFixture> m_map;
    IdeaNode *m_root = nullptr;
    IdeaNode *m_a = nullptr;
    IdeaNode *m_a1 = nullptr;
    IdeaNode *m_a2 = nullptr;
    IdeaNode *m_b = nullptr;
};

void tst_IdeaCollapse::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    buildTree();
}

void tst_IdeaCollapse::cleanup()
{
    m_map.reset();
}

void tst_IdeaCollapse::buildTree()
{
    m_root = m_map->idea("root", Vec2D(0, 0));
    m_a = m_map->idea("a", Vec2D(300, 0));
    m_a1 = m_map->idea("a1", Vec2D(600, 0));
    m_a2 = m_map->idea("a2", Vec2D(900, 0));
    m_b = m_map->idea("b", Vec2D(-300, 0));
    m_map->link(m_root, m_a);
    m_map->link(m_a, m_a1);
    m_map->link(m_a1, m_a2);
    m_map->link(m_root, m_b);
}

void tst_IdeaCollapse::collapseFoldsEverythingBelowTheRoot()
{
    QSignalSpy folded(m_root, &IdeaNode::subtreeCollapsedChanged);
    m_root->collapseSubtree(0, true);
    QVERIFY(!m_root->isCollapsed(0));
    for (IdeaNode *idea : {m_a, m_a1, m_a2, m_b})
        QVERIFY(idea->isCollapsed(0));
    QCOMPARE(folded.count(), 1);
    QCOMPARE(folded.at(0).at(2).toBool(), true);
    bool anyCollapsed = false;
    bool anyExpanded = true;
    m_root->subtreeCollapseState(0, anyCollapsed, anyExpanded);
    QVERIFY(anyCollapsed);
    QVERIFY(!anyExpanded);
    QVERIFY(m_root->hasCollapsedNeighbour(0));
    QVERIFY(m_root->allDownNeighboursCollapsed(0));
}

void tst_IdeaCollapse::expandShowsTheNextLevelOrEverything()
{
    m_root->collapseSubtree(0, true);
    m_root->collapseSubtree(0, false);
    QVERIFY(!m_a->isCollapsed(0));
    QVERIFY(!m_b->isCollapsed(0));
    QVERIFY(m_a1->isCollapsed(0));
    QVERIFY(m_a2->isCollapsed(0));
    bool anyCollapsed = false;
    bool anyExpanded = false;
    m_root->subtreeCollapseState(0, anyCollapsed, anyExpanded);
    QVERIFY(anyCollapsed && anyExpanded);
    QVERIFY(!m_root->allDownNeighboursCollapsed(0));

    m_root->setSubtreeExpanded(0, true, true);
    for (IdeaNode *idea : {m_a, m_a1, m_a2, m_b})
        QVERIFY(!idea->isCollapsed(0));
    m_root->setSubtreeExpanded(0, false, true);
    QVERIFY(m_a2->isCollapsed(0));
}

void tst_IdeaCollapse::expandArrangesOnlyIdeasHiddenUnderTheRoot_data()
{
    QTest::addColumn<bool>("underRoot");
    QTest::addColumn<int>("arrangements");
    QTest::newRow("hidden at the root") << true << 1;
    QTest::newRow("hidden away from the root") << false << 0;
}

void tst_IdeaCollapse::expandArrangesOnlyIdeasHiddenUnderTheRoot()
{
    QFETCH(bool, underRoot);
    QFETCH(int, arrangements);
    m_root->collapseSubtree(0, true);
    if (underRoot) {
        for (IdeaNode *idea : {m_a, m_a1, m_a2, m_b})
            idea->setPosition(0, Vec2D(0, 0), false, false);
    }
    auto *stack = m_map->doc()->undoStack();
    const int before = stack->count();
    m_root->collapseSubtree(0, false);
    int arranged = 0;
    for (int i = before; i < stack->count(); ++i)
        arranged += stack->command(i)->text() == QLatin1String("auto arrange") ? 1 : 0;
    QCOMPARE(arranged, arrangements);
    if (underRoot)
        QVERIFY(pointOf(m_a->position(0)) != pointOf(m_root->position(0)));
}

void tst_IdeaCollapse::leafHasNothingFolded()
{
    bool anyCollapsed = true;
    bool anyExpanded = true;
    m_a2->subtreeCollapseState(0, anyCollapsed, anyExpanded);
    QVERIFY(!anyCollapsed);
    QVERIFY(!anyExpanded);
    QVERIFY(!m_a2->hasCollapsedNeighbour(0));
    QVERIFY(m_a2->allDownNeighboursCollapsed(0));
}

void tst_IdeaCollapse::centralIdeaIsNeverFolded()
{
    auto *stack = m_map->doc()->undoStack();
    const int before = stack->count();
    m_root->setCollapsed(0, true);
    QVERIFY(!m_root->isCollapsed(0));
    QCOMPARE(stack->count(), before);
    m_a->setCollapsed(0, true);
    QVERIFY(m_a->isCollapsed(0));
}

void tst_IdeaCollapse::ideaThatStartsATreeIsUnfolded_data()
{
    QTest::addColumn<int>("cut");
    QTest::newRow("its link deleted") << 0;
    QTest::newRow("its parent deleted") << 1;
    QTest::newRow("its link made a reference link") << 2;
}

void tst_IdeaCollapse::ideaThatStartsATreeIsUnfolded()
{
    QFETCH(int, cut);
    m_root->collapseSubtree(0, true);
    auto *stack = m_map->doc()->undoStack();
    const int before = stack->count();
    LinkNode *up = m_a->upLink(0);
    switch (cut) {
    case 0: Orvan::Document::deleteLinkNode(up); break;
    case 1: IdeaNode::deleteIdea(m_root); break;
    default: up->setReference(true); break;
    }
    QVERIFY(m_a->isCentral(0));
    QVERIFY(!m_a->isCollapsed(0));
    // Below it, a unfolds its subtree itself.
    QVERIFY(m_a1->isCollapsed(0));
    QCOMPARE(stack->count(), before + 1);

    stack->undo();
    stack->afterIndexChange();
    QVERIFY(!m_a->isCentral(0));
    QVERIFY(m_a->isCollapsed(0));
}

void tst_IdeaCollapse::lastListItemMovesLast()
{
    IdeaNode *c = m_map->idea("c", Vec2D(0, 300));
    m_map->link(m_root, c);
    m_root->setSubtreeLayout(0, 5, false);
    LinkNode *toA = m_a->upLink(0);
    LinkNode *toA1 = m_a1->upLink(0);
    m_a->makeLastItemInList(0);
    QVERIFY(toA->isLastDownLink());
    QCOMPARE(m_root->lastDownLink(0), toA);
    QCOMPARE(m_root->subtreeIdeas(0, true).last(), m_a);
    for (LinkNode *other : {m_b->upLink(0), c->upLink(0)})
        QVERIFY(!other->isLastDownLink());

    // Marking a child of a leaves a's own up link marked.
    m_a->setSubtreeLayout(0, 5, false);
    m_a1->makeLastItemInList(0);
    QVERIFY(toA1->isLastDownLink());
    QVERIFY(toA->isLastDownLink());
}

void tst_IdeaCollapse::lastItemNeedsAListParent()
{
    LinkNode *toA = m_a->upLink(0);
    const QList<IdeaNode *> before = m_root->subtreeIdeas(0, true);
    m_a->makeLastItemInList(0);
    QVERIFY(!toA->isLastDownLink());
    QCOMPARE(m_root->subtreeIdeas(0, true), before);
}

void tst_IdeaCollapse::turnedListKeepsOneLastItem()
{
    IdeaNode *list = m_map->idea("list", Vec2D(0, 1000));
    list->setSubtreeLayout(0, 5, false);
    IdeaNode *item = m_map->idea("item", Vec2D(200, 1100));
    IdeaNode *other = m_map->idea("other", Vec2D(200, 1200));
    // A list keeps its last item when another is added: item is the list's last one.
    m_map->link(list, item);
    m_map->link(list, other);
    QVERIFY(item->upLink(0)->isLastDownLink());
    // item is a list too (it took its parent's layout), sub 1 its last item.
    IdeaNode *sub1 = m_map->idea("sub 1", Vec2D(400, 1100));
    IdeaNode *sub2 = m_map->idea("sub 2", Vec2D(400, 1150));
    m_map->link(item, sub1);
    m_map->link(item, sub2);
    QCOMPARE(item->subtreeLayout(0), 5);
    QVERIFY(sub1->upLink(0)->isLastDownLink());

    // Hung from a list, item stays one.
    m_root->setSubtreeLayout(0, 5, false);
    m_map->link(m_root, item);
    QCOMPARE(item->subtreeLayout(0), 5);
    QVERIFY(!list->isCentral(0));
    QCOMPARE(list->upIdea(0), item);
    QList<IdeaNode *> flagged;
    const QList<IdeaNode *> children = item->subtreeIdeas(0, true);
    for (IdeaNode *child : children) {
        if (child->upLink(0)->isLastDownLink())
            flagged.append(child);
    }
    QCOMPARE(flagged, QList<IdeaNode *>{sub1});
    QCOMPARE(children.last(), sub1);
}

TW_TEST_MAIN(tst_IdeaCollapse)
#include "tst_ideacollapse.moc"
