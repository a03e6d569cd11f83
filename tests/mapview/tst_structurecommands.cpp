// The map's structure commands over the selection: subtree layouts and their order, link
// directions, scaling, converting and splitting ideas, central ideas and renumbering.

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/support/TestRegistry.h"

#include <QSignalSpy>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
namespace Enums = Orvan::Global::Enums;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

// Runs the map frame's structure commands on small maps and checks the ideas and links they change
// together with the undo stack. A test first builds its ideas and links through m_map, then takes
// the frame, selects items, and calls one or more commands. The stack's index tells the outcome: 0
// where a command had to refuse, 1 where it had to work as a single undo step, however many items
// it touched. Most tests then undo and compare with the starting values. Layer 0 is the layer used
// throughout for layouts, orientations and positions.
class tst_StructureCommands : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    // Qt Test calls init() and cleanup() around each test function and each data row, so every row
    // starts with its own map and the index checks can count from 0.
    void init() { newFramedMap(); }
    void cleanup() { dropFramedMap(); }

    void subtreeLayoutReachesTheDeepestSelectedIdeaFirst();
    void subtreeLayoutWithoutSelectionCoversTheShownCentralIdeas();
    void reverseLinkDirection_data();
    void reverseLinkDirection();
    void scaleStepsLinkWidths_data();
    void scaleStepsLinkWidths();
    void onlyAnImageIdeaConvertsToText();
    void splitMakesOneLinkedIdeaPerParagraph();
    void splitLeavesIdeasItCannotSplit_data();
    void splitLeavesIdeasItCannotSplit();
    void centralIdeaIsLoggedOnItsLayer();
    void renumberingStaysInsideTheSubtreeAndEndsOnACycle();
    void branchArrangementRunsWhileEditsAreBlocked();

private:
    // The kind comes in as a plain int and is cast back to the enum, so calls that leave it out
    // get a text idea.
    IdeaNode *idea(const QString &title, double x, double y = 0, int kind = Kinds::Text)
    {
        return m_map->idea(title, Vec2D(x, y), Kinds::IdeaNodeType(kind));
    }
};

// The grandchild is linked but not selected, so the deepest selected idea is the child, not the
// deepest idea of the tree.
void tst_StructureCommands::subtreeLayoutReachesTheDeepestSelectedIdeaFirst()
{
    IdeaNode *root = idea(QStringLiteral("root"), 0);
    IdeaNode *child = idea(QStringLiteral("child"), 200);
    IdeaNode *grandchild = idea(QStringLiteral("grandchild"), 400);
    m_map->link(root, child);
    m_map->link(child, grandchild);
    MindmapViewImpl *map = frame();
    QVector<QUuid> reached;
    for (IdeaNode *node : {root, child}) {
        // Both ideas append to the same list, which makes it the order of changes across them; its
        // first entry names the idea that was laid out first.
        connect(node, &IdeaNode::subtreeLayoutChanged, this,
                [&reached](const QUuid &id, int, int) { reached.append(id); });
    }
    QSignalSpy announced(map, &MindmapViewImpl::selectionChanged);
    // The parent is selected after the child: the order of selecting must not decide.
    select({root, child});

    map->setSubtreeLayoutTopDown();

    // Only the first entry is pinned. The root merely has to appear somewhere, so repeated signals
    // from either idea do not fail the test.
    QVERIFY(!reached.isEmpty());
    QCOMPARE(reached.first(), child->id());
    QVERIFY(reached.contains(root->id()));
    QCOMPARE(root->subtreeLayout(0), int(Enums::SubtreeLayoutTopDown));
    QCOMPARE(child->subtreeLayout(0), int(Enums::SubtreeLayoutTopDown));
    // Two ideas changed but one step was pushed, so the single undo below has to bring both back
    // to the star layout.
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("set subtree layout"));
    // The ribbon is told even though the selection stayed the same.
    QVERIFY(announced.count() >= 1);
    stack()->undo();
    QCOMPARE(root->subtreeLayout(0), int(Enums::SubtreeLayoutStar));
    QCOMPARE(child->subtreeLayout(0), int(Enums::SubtreeLayoutStar));
}

void tst_StructureCommands::subtreeLayoutWithoutSelectionCoversTheShownCentralIdeas()
{
    IdeaNode *first = idea(QStringLiteral("first"), 0);
    IdeaNode *second = idea(QStringLiteral("second"), 600);
    IdeaNode *hidden = idea(QStringLiteral("hidden"), -600);
    IdeaNode *child = idea(QStringLiteral("child"), 200);
    m_map->link(first, child);
    // Hidden on layer 0, the layer the layouts are read from below, so the command has to pass
    // over this idea although no link leads to it.
    hidden->setVisible(0, false);
    MindmapViewImpl *map = frame();
    // The central ideas stand in only when nothing is selected, so an empty selection is the
    // precondition of this test.
    QVERIFY(!map->hasSelection());

    map->setSubtreeLayout(Enums::SubtreeLayoutLeftToRight);

    QCOMPARE(first->subtreeLayout(0), int(Enums::SubtreeLayoutLeftToRight));
    QCOMPARE(second->subtreeLayout(0), int(Enums::SubtreeLayoutLeftToRight));
    QCOMPARE(hidden->subtreeLayout(0), int(Enums::SubtreeLayoutStar));
    QCOMPARE(stack()->index(), 1);
    stack()->undo();
    QCOMPARE(first->subtreeLayout(0), int(Enums::SubtreeLayoutStar));
    QCOMPARE(second->subtreeLayout(0), int(Enums::SubtreeLayoutStar));

    // An edit-blocked map keeps its layouts.
    map->setReadOnly(true);
    // The undo above left the star layout, and sandwich is a different one, so finding star again
    // shows that the blocked call changed nothing.
    map->setSubtreeLayoutSandwich();
    QCOMPARE(first->subtreeLayout(0), int(Enums::SubtreeLayoutStar));
}

// By the row names, 0 is undirected, 1 forward, 2 backward and 3 both ways. Only 1 and 2 have an
// opposite to swap with; the locked row repeats the forward case to show that the lock alone stops
// it.
void tst_StructureCommands::reverseLinkDirection_data()
{
    QTest::addColumn<int>("direction");
    QTest::addColumn<int>("reversed");
    QTest::addColumn<bool>("locked");
    QTest::newRow("undirected stays") << 0 << 0 << false;
    QTest::newRow("forward turns back") << 1 << 2 << false;
    QTest::newRow("backward turns forward") << 2 << 1 << false;
    QTest::newRow("both ways stays") << 3 << 3 << false;
    QTest::newRow("locked link stays") << 1 << 1 << true;
}

void tst_StructureCommands::reverseLinkDirection()
{
    QFETCH(int, direction);
    QFETCH(int, reversed);
    QFETCH(bool, locked);
    IdeaNode *from = idea(QStringLiteral("from"), 0);
    IdeaNode *to = idea(QStringLiteral("to"), 200);
    LinkNode *link = m_map->link(from, to);
    link->setDirection(direction);
    link->setIsLocked(locked);
    MindmapViewImpl *map = frame();
    // An idea is selected along with the link, so the command has to find the link in a mixed
    // selection.
    select({link, from});

    map->reverseLinkDirection();

    QCOMPARE(link->direction(), reversed);
    // A row that expects no change also expects no undo step: 1 to 2 gives index 1, while 3 to 3
    // and the locked 1 to 1 give index 0.
    QCOMPARE(stack()->index(), reversed == direction ? 0 : 1);
    if (reversed != direction) {
        QCOMPARE(stack()->undoText(), QStringLiteral("reverse link direction"));
        stack()->undo();
        QCOMPARE(link->direction(), direction);
    }
}

// The width moves by one step and is not multiplied: 3 at factor 1.5 would be 4.5 but becomes 4,
// and 3 at 0.5 becomes 2. A factor as close to one as 1.01 is ignored, and a width of 1 does not
// shrink further.
void tst_StructureCommands::scaleStepsLinkWidths_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<double>("factor");
    QTest::addColumn<int>("scaled");
    QTest::newRow("pinch jitter") << 3 << 1.01 << 3;
    QTest::newRow("grow") << 3 << 1.5 << 4;
    QTest::newRow("shrink") << 3 << 0.5 << 2;
    QTest::newRow("never under one") << 1 << 0.5 << 1;
}

void tst_StructureCommands::scaleStepsLinkWidths()
{
    QFETCH(int, width);
    QFETCH(double, factor);
    QFETCH(int, scaled);
    IdeaNode *from = idea(QStringLiteral("from"), 0);
    IdeaNode *to = idea(QStringLiteral("to"), 200);
    LinkNode *link = m_map->link(from, to);
    link->setLineWidth(width);
    MindmapViewImpl *map = frame();
    select({link});

    map->scale(factor);

    QCOMPARE(link->lineWidth(), scaled);
}

// The refused attempts come before the one that works, so the index staying at 0 and then reaching
// 1 separates them on the same stack.
void tst_StructureCommands::onlyAnImageIdeaConvertsToText()
{
    IdeaNode *image = idea(QStringLiteral("picture"), 0, 0, Kinds::Image);
    IdeaNode *text = idea(QStringLiteral("words"), 300);
    MindmapViewImpl *map = frame();

    // A text idea has no other kind to become.
    select({text});
    map->selectedItemsConvertNode(Kinds::Table);
    QCOMPARE(text->ideaType(), int(Kinds::Text));
    QCOMPARE(stack()->index(), 0);
    // Two selected items are one too many.
    select({image, text});
    // The image would convert to text if it were selected alone, as the last part shows, so the
    // refusal here comes from the number of selected items.
    map->selectedItemsConvertNode(Kinds::Text);
    QCOMPARE(image->ideaType(), int(Kinds::Image));
    QCOMPARE(stack()->index(), 0);

    select({image});
    map->selectedItemsConvertNode(Kinds::Text);
    QCOMPARE(image->ideaType(), int(Kinds::Text));
    QCOMPARE(stack()->index(), 1);
    // The expected text is built from the kinds' display names, so renaming a kind does not break
    // this check.
    QCOMPARE(stack()->undoText(), QStringLiteral("convert idea from %1 to %2")
                                      .arg(Kinds::displayName(Kinds::Image), Kinds::displayName(Kinds::Text)));
    stack()->undo();
    QCOMPARE(image->ideaType(), int(Kinds::Image));
}

void tst_StructureCommands::splitMakesOneLinkedIdeaPerParagraph()
{
    IdeaNode *source = idea(QStringLiteral("source"), 0);
    // Three paragraphs go in but only two ideas may come out, because the middle one holds nothing
    // but spaces. The bold word shows that a paragraph with inner markup stays in one piece.
    source->setText(QStringLiteral("<p>First part</p><p>   </p><p>Second <b>part</b></p>"));
    attach();
    MindmapViewImpl *map = frame();
    select({source});
    // Counted before the split, so that after the undo the same number proves everything the split
    // added to the document is gone again.
    const int before = docNode()->children().size();

    map->splitIdeas();

    // The parts are looked up through the source's subtree and not among all ideas, so they are
    // found only if the split linked them to it.
    const QList<IdeaNode *> parts = source->subtreeIdeas(0, true);
    QCOMPARE(parts.size(), 2);
    QStringList texts;
    for (IdeaNode *part : parts) {
        QVERIFY(!part->hasSeparateTitle());
        QVERIFY(!part->showTitleInTextView(0));
        texts.append(part->plainText().trimmed());
    }
    // Sorted because the order in which the subtree lists its ideas is not part of what is
    // checked.
    texts.sort();
    QCOMPARE(texts, (QStringList{QStringLiteral("First part"), QStringLiteral("Second part")}));
    // The text moves and is not copied: the source ends up empty, and the undo has to give its
    // paragraphs back.
    QVERIFY(source->plainText().trimmed().isEmpty());
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("split idea"));

    stack()->undo();
    QCOMPARE(docNode()->children().size(), before);
    QVERIFY(source->plainText().contains(QStringLiteral("Second part")));
}

// Each row has one reason to refuse: a single paragraph, no text at all, or two paragraphs that
// could be split were it not for the existing sub-idea.
void tst_StructureCommands::splitLeavesIdeasItCannotSplit_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("withChild");
    QTest::newRow("one paragraph") << QStringLiteral("<p>Only one</p>") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("has sub-ideas") << QStringLiteral("<p>One</p><p>Two</p>") << true;
}

void tst_StructureCommands::splitLeavesIdeasItCannotSplit()
{
    QFETCH(QString, text);
    QFETCH(bool, withChild);
    IdeaNode *source = idea(QStringLiteral("source"), 0);
    source->setText(text);
    if (withChild)
        m_map->link(source, idea(QStringLiteral("child"), 200));
    attach();
    MindmapViewImpl *map = frame();
    select({source});
    // Taken after the optional child is linked, so the child is already part of the count and only
    // ideas made by the split would alter it.
    const int before = docNode()->children().size();

    map->splitIdeas();

    QCOMPARE(docNode()->children().size(), before);
    QCOMPARE(stack()->index(), 0);
}

// The child hangs below the root by a link, so it can become central without being cut loose
// first. The log has to name it by its title, together with the layer.
void tst_StructureCommands::centralIdeaIsLoggedOnItsLayer()
{
    IdeaNode *root = idea(QStringLiteral("root"), 0);
    IdeaNode *child = idea(QStringLiteral("Branch"), 200);
    m_map->link(root, child);
    MindmapViewImpl *map = frame();
    QSignalSpy logged(map, &MindmapViewImpl::logMessage);
    select({child});

    map->setIsCentral();

    QVERIFY(child->isCentral(0));
    QCOMPARE(stack()->undoText(), QStringLiteral("set as central idea"));
    QCOMPARE(logged.count(), 1);
    QCOMPARE(logged.at(0).at(0).toInt(), 2);
    QCOMPARE(logged.at(0).at(1).toString(), QStringLiteral("Setting Branch as central idea on layer 0"));
}

void tst_StructureCommands::renumberingStaysInsideTheSubtreeAndEndsOnACycle()
{
    IdeaNode *root = idea(QStringLiteral("root"), 0);
    IdeaNode *branch = idea(QStringLiteral("branch"), 200);
    IdeaNode *leafA = idea(QStringLiteral("a"), 400, -100);
    IdeaNode *leafB = idea(QStringLiteral("b"), 400, 100);
    IdeaNode *outside = idea(QStringLiteral("outside"), -200);
    m_map->link(root, branch);
    m_map->link(branch, leafA);
    m_map->link(branch, leafB);
    m_map->link(root, outside);
    // A reference link between the leaves closes a cycle inside the branch.
    m_map->link(leafA, leafB);
    MindmapViewImpl *map = frame();
    select({branch});

    // The links out of the branch lead to both leaves, while the root and its other child lie
    // outside that subtree and must keep the clockwise orientation.
    map->setRenumberCounterClockwise();

    for (IdeaNode *inside : {branch, leafA, leafB})
        QCOMPARE(inside->orientation(0), int(Enums::OrientationCounterClockwise));
    QCOMPARE(root->orientation(0), int(Enums::OrientationClockwise));
    QCOMPARE(outside->orientation(0), int(Enums::OrientationClockwise));
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Change renumbering orientation"));
    // Links from both the branch and the first leaf lead to leafB, so a walk could meet it twice;
    // one undo must still return it to clockwise.
    stack()->undo();
    QCOMPARE(leafB->orientation(0), int(Enums::OrientationClockwise));
}

// Read-only mode stops the subtree layout command in an earlier test, but arranging branches has
// to go through and leave its own undo step.
void tst_StructureCommands::branchArrangementRunsWhileEditsAreBlocked()
{
    IdeaNode *root = idea(QStringLiteral("root"), 0);
    // Children piled on one spot must be spread by any arrangement.
    IdeaNode *first = idea(QStringLiteral("first"), 5, 5);
    IdeaNode *second = idea(QStringLiteral("second"), 5, 5);
    m_map->link(root, first);
    m_map->link(root, second);
    MindmapViewImpl *map = frame();
    map->setReadOnly(true);
    select({root});

    map->selectedIdeasArrange();

    // Both children start at (5, 5), a distance of 0, so a distance above 1 can only come from the
    // arrangement having moved at least one of them.
    QVERIFY((first->position(0) - second->position(0)).length() > 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("Auto-Arrange Branches"));
}

TW_TEST_MAIN(tst_StructureCommands)
#include "tst_structurecommands.moc"
