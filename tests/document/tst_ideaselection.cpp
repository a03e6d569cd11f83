/*
 * Small maps of linked ideas are built here to check how the selection moves through them: by
 * steps in document order, by filtered steps, along one level, and over links, subtrees and
 * connected ideas. The selection belongs to the document node, so a test sets it there, calls a
 * step or select function of IdeaNode, and reads the result back, mostly as titles. Step functions
 * return whether they moved, and the tests also check that a failed step leaves the selection as
 * it was. buildTrees() has to run before byTitle(), which knows only the ideas recorded in
 * m_ideas.
 */
#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "tests/document/IdeaMapFixture.h"
#include "tests/support/TestRegistry.h"

#include <QTest>

#include <memory>

using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;

class tst_IdeaSelection : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void forwardStepsWalkDocumentOrderAndStopAtTheEnd();
    void backwardStepsCrossIntoThePreviousTree();
    void filteredStepSkipsRejectedIdeas_data();
    void filteredStepSkipsRejectedIdeas();
    void filteredStepThatFindsNothingKeepsTheSelection();
    void stepAlongOneLevelOfOneTree();
    void endsOfDocumentOrder();
    void downLinksLeaveOutOnlyTheUpLink();
    void subtreeAndConnectedIdeasAreSelected();

private:
    // Two trees on layer 0: c1 with a (a1, a2) and b; c2 with d. Document order is
    // c1 a a1 a2 b c2 d.
    void buildTrees();
    // The result is null for a title that was not recorded, so callers pass titles that
    // buildTrees() has made.
    IdeaNode *byTitle(const QString &title) const;
    QStringList selectedTitles() const;
    void selectOnly(IdeaNode *idea);
    Node *docNode() const { return m_map->docNode(); }

    std::unique_ptr<IdeaMapFixture> m_map;
    // These pointers are borrowed from the map, so cleanup() empties the list before it resets
    // m_map.
    QList<IdeaNode *> m_ideas;
};

void tst_IdeaSelection::init()
{
    m_map = std::make_unique<IdeaMapFixture>();
    m_ideas.clear();
}

void tst_IdeaSelection::cleanup()
{
    m_ideas.clear();
    m_map.reset();
}

// The ideas are made in another order than document order: b comes before a1 and a2. A walk that
// merely followed creation would give c1 a b a1 and be caught.
void tst_IdeaSelection::buildTrees()
{
    auto add = [this](const char *title, double x, double y) {
        IdeaNode *idea = m_map->idea(QString::fromLatin1(title), Vec2D(x, y));
        m_ideas.append(idea);
        return idea;
    };
    IdeaNode *c1 = add("c1", 0, 0);
    IdeaNode *a = add("a", 0, -200);
    IdeaNode *b = add("b", 200, 0);
    IdeaNode *a1 = add("a1", -100, -400);
    IdeaNode *a2 = add("a2", 100, -400);
    IdeaNode *c2 = add("c2", 2000, 0);
    IdeaNode *d = add("d", 2000, -200);
    QVERIFY(m_map->link(c1, a));
    QVERIFY(m_map->link(c1, b));
    QVERIFY(m_map->link(a, a1));
    QVERIFY(m_map->link(a, a2));
    QVERIFY(m_map->link(c2, d));
    // Tests start with nothing selected, whatever making and linking the ideas has left behind.
    docNode()->clearSelection();
}

IdeaNode *tst_IdeaSelection::byTitle(const QString &title) const
{
    for (IdeaNode *idea : m_ideas) {
        if (idea->title() == title)
            return idea;
    }
    return nullptr;
}

QStringList tst_IdeaSelection::selectedTitles() const
{
    QStringList titles;
    for (const QPointer<Node> &entry : docNode()->selectionList()) {
        // The list holds guarded pointers, which turn null when their node is destroyed; such
        // entries are passed over.
        if (entry)
            titles.append(entry->title());
    }
    return titles;
}

void tst_IdeaSelection::selectOnly(IdeaNode *idea)
{
    // Clearing first makes the given idea the only selected node.
    docNode()->clearSelection();
    idea->setSelected(true);
}

// The first step starts from an empty selection and lands on c1. Every pass adds the one selected
// title, and the loop ends when the step returns false.
void tst_IdeaSelection::forwardStepsWalkDocumentOrderAndStopAtTheEnd()
{
    buildTrees();
    QStringList walked;
    while (IdeaNode::selectAdjacentIdea(docNode(), 0, true))
        walked += selectedTitles();
    QCOMPARE(walked, QStringList({"c1", "a", "a1", "a2", "b", "c2", "d"}));
    // Past the last idea of the last tree the step fails and the selection stays.
    QCOMPARE(selectedTitles(), QStringList({"d"}));
    QVERIFY(!IdeaNode::selectAdjacentIdea(nullptr, 0, true));
}

void tst_IdeaSelection::backwardStepsCrossIntoThePreviousTree()
{
    buildTrees();
    // With nothing selected a backward step starts at the last idea of the last tree.
    QVERIFY(IdeaNode::selectAdjacentIdea(docNode(), 0, false));
    // This first step is taken outside the loop, so the list below begins with c2 and not with d.
    QCOMPARE(selectedTitles(), QStringList({"d"}));
    QStringList walked;
    while (IdeaNode::selectAdjacentIdea(docNode(), 0, false))
        walked += selectedTitles();
    QCOMPARE(walked, QStringList({"c2", "b", "a2", "a1", "a", "c1"}));
    // The first central idea is the start of document order: the step fails there.
    QCOMPARE(selectedTitles(), QStringList({"c1"}));

    // A selected link is no idea to step from.
    selectOnly(byTitle("a"));
    // The link from c1 down to a is a's up link. It becomes the only selected node here.
    LinkNode *up = byTitle("a")->upLink(0);
    docNode()->clearSelection();
    up->setSelected(true);
    // With nothing selected a forward step would begin at c1; with a link selected it fails and
    // the link stays selected.
    QVERIFY(!IdeaNode::selectAdjacentIdea(docNode(), 0, true));
    QVERIFY(up->isSelected());
}

void tst_IdeaSelection::filteredStepSkipsRejectedIdeas_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("skipCollapsed");
    QTest::addColumn<bool>("onlyShown");
    QTest::addColumn<QString>("expected");

    // a1 and a2 are collapsed; b is left out of the text view.
    QTest::newRow("forward over collapsed") << "a" << true << true << false << "b";
    QTest::newRow("backward over collapsed") << "b" << false << true << false << "a";
    QTest::newRow("collapsed taken without filter") << "a" << true << false << false << "a1";
    QTest::newRow("forward over hidden in text") << "a2" << true << false << true << "c2";
    // From a, the collapsed a1 and a2 are skipped and then b, which the text view leaves out. The
    // step goes on into the next tree and stops at c2.
    QTest::newRow("both filters") << "a" << true << true << true << "c2";
    // Going back from c2 the step rejects b, a2 and a1 in turn, each by one of the two filters,
    // and stops at a.
    QTest::newRow("backward across trees") << "c2" << false << true << true << "a";
}

void tst_IdeaSelection::filteredStepSkipsRejectedIdeas()
{
    QFETCH(QString, from);
    QFETCH(bool, forward);
    QFETCH(bool, skipCollapsed);
    QFETCH(bool, onlyShown);
    QFETCH(QString, expected);

    buildTrees();
    // The states are set on layer 0, the layer that the step functions are asked about.
    byTitle("a1")->setCollapsed(0, true);
    byTitle("a2")->setCollapsed(0, true);
    byTitle("b")->setShowInTextView(0, false);
    selectOnly(byTitle(from));
    const bool stepped = forward ? IdeaNode::selectNextIdea(docNode(), 0, skipCollapsed, onlyShown)
                                 : IdeaNode::selectPreviousIdea(docNode(), 0, skipCollapsed, onlyShown);
    QVERIFY(stepped);
    QCOMPARE(selectedTitles(), QStringList({expected}));
}

void tst_IdeaSelection::filteredStepThatFindsNothingKeepsTheSelection()
{
    buildTrees();
    // In document order b, c2 and d are all that follows a2, so hiding them leaves the step
    // nowhere to go.
    for (const QString &title : {QStringLiteral("b"), QStringLiteral("c2"), QStringLiteral("d")})
        byTitle(title)->setShowInTextView(0, false);
    selectOnly(byTitle("a2"));
    QVERIFY(!IdeaNode::selectNextIdea(docNode(), 0, false, true));
    QCOMPARE(selectedTitles(), QStringList({"a2"}));

    // The same when the last rejected idea is the first of document order (c1, central,
    // which can be left out of the text view but never folded).
    byTitle("c1")->setShowInTextView(0, false);
    // Before a2 stand c1, a and a1. The text filter rejects c1, the collapsed filter the other
    // two.
    byTitle("a")->setCollapsed(0, true);
    byTitle("a1")->setCollapsed(0, true);
    QVERIFY(!IdeaNode::selectPreviousIdea(docNode(), 0, true, true));
    QCOMPARE(selectedTitles(), QStringList({"a2"}));
}

void tst_IdeaSelection::stepAlongOneLevelOfOneTree()
{
    buildTrees();
    selectOnly(byTitle("a"));
    // a1 and a2 lie one level deeper; b is a's next sibling.
    QVERIFY(IdeaNode::selectNextIdeaInTreeAtLevel(docNode(), 0, false, false));
    QCOMPARE(selectedTitles(), QStringList({"b"}));
    // d has b's level but belongs to the other tree.
    QVERIFY(!IdeaNode::selectNextIdeaInTreeAtLevel(docNode(), 0, false, false));
    QCOMPARE(selectedTitles(), QStringList({"b"}));
    QVERIFY(IdeaNode::selectPreviousIdeaInTreeAtLevel(docNode(), 0, false, false));
    QCOMPARE(selectedTitles(), QStringList({"a"}));

    // The same rule one level down: a1 and a2 are siblings, so the step goes from one to the
    // other.
    selectOnly(byTitle("a1"));
    QVERIFY(IdeaNode::selectNextIdeaInTreeAtLevel(docNode(), 0, false, false));
    QCOMPARE(selectedTitles(), QStringList({"a2"}));

    // A step along a level needs a selected idea to take the level and tree from. Without one it
    // fails, while selectAdjacentIdea() would start at an end of the document.
    docNode()->clearSelection();
    QVERIFY(!IdeaNode::selectNextIdeaInTreeAtLevel(docNode(), 0, false, false));
    QVERIFY(selectedTitles().isEmpty());
}

void tst_IdeaSelection::endsOfDocumentOrder()
{
    // An empty document has neither end: both ids are null and steps fail in both directions.
    QVERIFY(IdeaNode::firstTreeIdeaId(docNode(), 0).isNull());
    QVERIFY(IdeaNode::lastTreeIdeaId(docNode(), 0).isNull());
    QVERIFY(!IdeaNode::selectAdjacentIdea(docNode(), 0, true));
    QVERIFY(!IdeaNode::selectAdjacentIdea(docNode(), 0, false));

    IdeaNode *lone = m_map->idea(QStringLiteral("lone"), Vec2D(0, 0));
    QCOMPARE(IdeaNode::lastTreeIdeaId(docNode(), 0), lone->id());
    m_ideas.append(lone);
    buildTrees();
    // The trees are added after lone, so it stays first while the last idea is now d.
    QCOMPARE(IdeaNode::firstTreeIdeaId(docNode(), 0), lone->id());
    QCOMPARE(IdeaNode::lastTreeIdeaId(docNode(), 0), byTitle("d")->id());
    // The idea before a first child is its parent. Before b comes a2, the last idea under b's
    // preceding sibling, and not the sibling a itself.
    QCOMPARE(byTitle("a1")->previousInOutlineOrder(0, byTitle("c1")), byTitle("a"));
    QCOMPARE(byTitle("b")->previousInOutlineOrder(0, byTitle("c1")), byTitle("a2"));
}

void tst_IdeaSelection::downLinksLeaveOutOnlyTheUpLink()
{
    buildTrees();
    IdeaNode *a = byTitle("a");
    IdeaNode *c1 = byTitle("c1");
    // A reference link first among a's neighbours must not hide the up link.
    LinkNode *reference = m_map->rawLink(a, byTitle("d"), true);
    a->moveLinkToFront(0, reference);

    // c1 is central and has no up link, so both of its links count as down links. They are the up
    // links of a and b.
    c1->selectDownLinks(0, true);
    QVERIFY(a->upLink(0)->isSelected());
    QVERIFY(byTitle("b")->upLink(0)->isSelected());
    docNode()->clearSelection();

    a->selectDownLinks(0, true);
    QVERIFY(!a->upLink(0)->isSelected());
    QVERIFY(byTitle("a1")->upLink(0)->isSelected());
    QVERIFY(byTitle("a2")->upLink(0)->isSelected());
    QVERIFY(reference->isSelected());
    // The three are the links to a1 and a2 and the reference link; of a's links only the one to c1
    // is left out.
    QCOMPARE(docNode()->selectedCount(), 3);

    a->selectDownLinks(0, false);
    QCOMPARE(docNode()->selectedCount(), 0);
}

void tst_IdeaSelection::subtreeAndConnectedIdeasAreSelected()
{
    buildTrees();
    // The subtree includes the idea it starts from, but neither its parent c1 nor its sibling b.
    byTitle("a")->selectSubtree(0, true);
    QCOMPARE(selectedTitles(), QStringList({"a", "a1", "a2"}));
    byTitle("a")->selectSubtree(0, false);
    QVERIFY(selectedTitles().isEmpty());

    // A reference link joins nothing.
    m_map->rawLink(byTitle("b"), byTitle("d"), true);
    byTitle("a1")->selectConnectedIdeas(0, true);
    // Starting at a1, the ordinary links lead to the whole of the first tree, while d stays out
    // because only a reference link reaches it. The list goes level by level, so b stands before
    // a1, unlike in document order.
    QCOMPARE(selectedTitles(), QStringList({"c1", "a", "b", "a1", "a2"}));
    docNode()->clearSelection();

    IdeaNode *lone = m_map->idea(QStringLiteral("lone"), Vec2D(-2000, 0));
    // An idea without links has nothing connected to it, and it does not select itself either.
    lone->selectConnectedIdeas(0, true);
    QVERIFY(selectedTitles().isEmpty());
}

TW_TEST_MAIN(tst_IdeaSelection)
#include "tst_ideaselection.moc"
