// The map's clipboard through its frame: what a copy carries, what Delete and Cut remove and
// re-link, and what a paste makes of each clipboard form, in the same and in another document.

#include "core/Enums.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LinkNode.h"
#include "document/model/ShapeNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "persistence/mime/DroppedContent.h"
#include "persistence/native/DocExporter.h"
#include "persistence/native/DocExporterFactory.h"
#include "persistence/mime/NodeMime.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "tables/model/Table.h"
#include "tests/mapview/LongTitles.h"
#include "tests/mapview/MapCommandFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QImage>
#include <QLineF>
#include <QMimeData>
#include <QSet>
#include <QSignalSpy>
#include <QTest>
#include <QTextDocument>
#include <QTextEdit>
#include <QUrl>

#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::Document::Node;
using Orvan::UIUtil::Vec2D;

namespace {

// What the clipboard's idea-node data holds, by kind.
struct Carried
{
    // Tallies over the direct children of the decoded data. A reference link would count in
    // `links` just as a tree link does, so a link that should have stayed behind shows up as one
    // too many.
    int ideas = 0;
    int links = 0;
    int shapes = 0;
    // Titles of the ideas only, sorted, so a test can compare the whole list without depending on
    // the order in which the nodes were written.
    QStringList titles;

    // Decodes the clipboard into a node of its own, outside any document, and counts what lands
    // there by kind. With no data on the clipboard, or data that does not decode, it returns zeros
    // and an empty list, so a test that expects nothing cannot tell those two cases apart.
    static Carried ofClipboard()
    {
        Carried c;
        const QMimeData *data = QApplication::clipboard()->mimeData();
        Node target;
        if (!data || !Orvan::NodeMime::decode(data, &target))
            return c;
        for (Node *child : target.children()) {
            if (child->isOfType(Node::IdeaNodeType)) {
                ++c.ideas;
                c.titles << child->title();
            }
            c.links += child->isOfType(Node::LinkNodeType) ? 1 : 0;
            // The conversion gives null for a child that is not a shape, which makes it serve as
            // the kind test here.
            c.shapes += Orvan::Document::ShapeNode::toShapeNode(child) ? 1 : 0;
        }
        c.titles.sort();
        return c;
    }
};

// The clipboard takes ownership of `data`: pass an object made with new, and do not delete it or
// put it on the stack. It stays usable until the clipboard is given something else.
void putOnClipboard(QMimeData *data)
{
    QApplication::clipboard()->setMimeData(data);
}

} // namespace

// Tests that drive the map's copy, cut, delete and paste commands and then read the result from
// the clipboard, the document and its undo stack. Most follow one pattern: build ideas through the
// fixture, fetch the frame, select, run one command, then compare idea and link counts and the
// undo index. An undo index of 1 shows that a command is one step for the user, 0 that it left no
// step at all.
class tst_MapClipboard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { TestSupport::MapCommandFixture::createShapes(); }
    void init();
    // Qt Test runs this even when a check has ended the test early, so a failed test does not hand
    // its map on to the next one.
    void cleanup() { m_f.reset(); }

    void copyCarriesTheBranchItsLinksAndShapes();
    void copyOfANestedSelectionCarriesEachIdeaOnce();
    void pasteIntoAnotherDocumentSelectsExactlyThePasted();
    void ideaNodesWinOverText();
    // Qt Test pairs the two slots by name: the `_data` slot fills the table, then the test runs
    // once per row, with `init()` and `cleanup()` around each row. Renaming one of a pair means
    // renaming the other.
    void pasteIntoAMapLeavesNothingToRepair_data();
    void pasteIntoAMapLeavesNothingToRepair();
    void pasteGoesWhereItWasAskedFor();
    void undecodableIdeaNodesPasteNothing();
    void deleteRefusals_data();
    void deleteRefusals();
    void deleteHandsTheChildrenToTheParentWithTheirLook();
    void deleteOfALinkAloneLeavesTwoTrees();
    void deleteOfACentralIdea_data();
    void deleteOfACentralIdea();
    void deleteRearrangesInTheSameStepWhenAnimated();
    void cutCopiesEvenWhenBlocked();
    void undoneCutGivesTheTreeBack();
    void selectAllTakesWhatTheLayerShows();
    void spreadsheetCellsBecomeOneTable_data();
    void spreadsheetCellsBecomeOneTable();
    void referenceTextBecomesReferenceIdeas();
    void pasteOntoIdeaWearsTheBitmap();
    void pasteOntoAnImageIdeaIgnoresAFile();
    void editBlockedPasteMakesNothing();
    void pictureWithALongWordIsEditedWithinTheView_data();
    void pictureWithALongWordIsEditedWithinTheView();
    void longTextIsKeptWholeAndDrawnShort();

private:
    // Centre with three children, the first of which also has a reference link out to an
    // idea of another tree; the second wears a shape.
    IdeaNode *branch();

    // Replaced before each test and each data row, so no pointer to an idea, link or frame may be
    // kept from one test to the next.
    std::unique_ptr<TestSupport::MapCommandFixture> m_f;
    IdeaNode *m_outside = nullptr;
};

// The clipboard belongs to the whole application and outlives the fixture. Without the clear, a
// test could read what the one before it had copied.
void tst_MapClipboard::init()
{
    m_f = std::make_unique<TestSupport::MapCommandFixture>();
    QApplication::clipboard()->clear();
}

// Builds 5 ideas and 4 links: three tree links from Centre and the reference link from "one" to
// Outside. Tests that use it rest on these numbers. Copying Centre takes 4 ideas and 3 links,
// since Outside is no part of its tree, and a paste back into the same map makes 9 ideas and 7
// links. Adding an idea here changes the expected counts in those tests.
IdeaNode *tst_MapClipboard::branch()
{
    IdeaNode *centre = m_f->map->idea(QStringLiteral("Centre"), Vec2D(0, 0));
    IdeaNode *first = m_f->child(centre, QStringLiteral("one"), Vec2D(200, -100));
    IdeaNode *second = m_f->child(centre, QStringLiteral("two"), Vec2D(200, 0));
    m_f->child(centre, QStringLiteral("three"), Vec2D(200, 100));
    m_outside = m_f->map->idea(QStringLiteral("Outside"), Vec2D(800, 0));
    m_f->map->rawLink(first, m_outside, true);
    // Takes the last of the registered shapes, so the list must not be empty; `initTestCase()`
    // creates the shapes before any test gets here.
    second->setShape(Orvan::ShapeLib::allShapes().constLast(), true);
    return centre;
}

void tst_MapClipboard::copyCarriesTheBranchItsLinksAndShapes()
{
    IdeaNode *centre = branch();
    MindmapViewImpl *map = m_f->frame();
    centre->setSelected(true);
    QVERIFY(map->canCopy());

    map->editCopy();
    const Carried carried = Carried::ofClipboard();
    // The sort is by character code, which puts the capital C before the small letters.
    QCOMPARE(carried.titles, QStringList({"Centre", "one", "three", "two"}));
    // The branch has 4 links, but the reference link has only one end among the copied ideas and
    // is left out.
    QCOMPARE(carried.links, 3);
    // Each shape the copied ideas wear, once; not the outside idea's own.
    QSet<QUuid> worn;
    // Ideas that wear the same shape give the same id, and the set keeps it once. If three of the
    // ideas shared one shape and "two" wore another, the set would hold 2 ids and the clipboard
    // should carry 2 shapes, not 4.
    for (const QString &title : carried.titles)
        worn.insert(m_f->ideaTitled(title)->shapeNodeId());
    // An idea without a shape node would add the null id, which stands for no shape on the
    // clipboard.
    worn.remove(QUuid());
    // Guards the comparison that follows: with one shape or none among the ideas, it would say
    // little about shapes being carried once each.
    QVERIFY(worn.size() >= 2);
    QCOMPARE(carried.shapes, worn.size());
    // Only the map's own format: no text, HTML or picture of the selection.
    QCOMPARE(QApplication::clipboard()->mimeData()->formats(), QStringList({Orvan::NodeMime::mimeType()}));
    // A copy changes nothing in the document.
    QCOMPARE(m_f->stack()->index(), 0);
}

void tst_MapClipboard::copyOfANestedSelectionCarriesEachIdeaOnce()
{
    IdeaNode *centre = branch();
    MindmapViewImpl *map = m_f->frame();
    // "two" is selected both for itself and as part of Centre's branch. Were each selected idea
    // copied with its branch separately, the clipboard would hold 5 ideas instead of 4.
    m_f->ideaTitled(QStringLiteral("two"))->setSelected(true);
    centre->setSelected(true);
    map->editCopy();
    const Carried carried = Carried::ofClipboard();
    QCOMPARE(carried.ideas, 4);
    QCOMPARE(carried.links, 3);

    // Nothing selected leaves the clipboard as it was.
    m_f->node()->clearSelection();
    // Set after the selection is cleared and before the copy, so that anything the copy wrote,
    // even empty data, would replace the word.
    QApplication::clipboard()->setText(QStringLiteral("kept"));
    map->editCopy();
    QCOMPARE(QApplication::clipboard()->text(), QStringLiteral("kept"));
}

void tst_MapClipboard::pasteIntoAnotherDocumentSelectsExactlyThePasted()
{
    IdeaNode *centre = branch();
    m_f->frame();
    centre->setSelected(true);
    m_f->frame()->editCopy();

    // A second document in its own frame, with an idea selected before the paste.
    Orvan::Document::DocumentObj other(nullptr);
    other.createDefaultStructure();
    other.setState(Node::StateLive);
    // Paired with the release at the end of the test, which comes after the inner block has
    // destroyed the view on this document.
    other.addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    IdeaNode *before = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, other.documentNode(), 0, Vec2D(0, 0));
    before->setSelected(true);
    // Making and selecting the first idea is setup. Cleared away here, it leaves the paste to be
    // step 1 and the undo below to take back the paste alone.
    other.clearUndoStack();
    {
        // The block sets the order of destruction: the spies go first, then the view, and only
        // after that is the document released.
        MindmapViewImpl target(nullptr, "other", {}, nullptr, &other);
        QSignalSpy announced(&target, &MindmapViewImpl::selectionChanged);
        QSignalSpy changed(&other, &Orvan::Document::DocumentObj::documentChanged);
        target.editPasteAtPos(QPoint(500, 300));
        // The old selection cleared and the new one made: one announcement of both. The
        // document's views hear of the paste as a whole, not of each node it made.
        QCOMPARE(announced.count(), 1);
        QVERIFY2(changed.count() <= 2, qPrintable(QString::number(changed.count())));

        QCOMPARE(other.undoStack()->index(), 1);
        QCOMPARE(other.undoStack()->undoText(), QStringLiteral("paste idea nodes"));
        QVERIFY(!before->isSelected());
        int ideas = 0;
        int links = 0;
        for (Node *child : other.documentNode()->children()) {
            // Nodes that are no longer live can still be among the children, so each count has to
            // filter on it. The drawable kind takes in both ideas and links and leaves out the
            // document's other nodes.
            if (!child->isLive() || child == before || !child->isOfType(Node::DrawableNodeType))
                continue;
            ideas += child->isOfType(Node::IdeaNodeType) ? 1 : 0;
            links += child->isOfType(Node::LinkNodeType) ? 1 : 0;
            QVERIFY2(child->isSelected(), qPrintable(child->title()));
        }
        QCOMPARE(ideas, 4);
        QCOMPARE(links, 3);
        // The loop has shown that each pasted node is selected; this shows that nothing else is. 4
        // ideas and 3 links make 7, and an eighth would be a leftover from the earlier selection.
        QCOMPARE(other.documentNode()->selectedCount(), 7);
        // The branch is kept together around the paste point.
        const IdeaNode *pasted = nullptr;
        for (Node *child : other.documentNode()->children()) {
            if (child->title() == QLatin1String("Centre"))
                pasted = qobject_cast<IdeaNode *>(child);
        }
        QVERIFY(pasted);
        // The count includes Centre itself. It reaches 4 only if the pasted links join the pasted
        // ideas; four loose ideas would give 1.
        QCOMPARE(pasted->subtreeIdeaCount(0), 4);

        other.undoStack()->undo();
        int left = 0;
        for (Node *child : other.documentNode()->children())
            left += child->isLive() && child->isOfType(Node::DrawableNodeType) ? 1 : 0;
        // What remains is the idea that stood there before the paste. The same filter as above is
        // applied, so undone nodes that are still listed do not count.
        QCOMPARE(left, 1);
    }
    other.releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    // The source is untouched.
    QCOMPARE(m_f->ideaCount(), 5);
}

void tst_MapClipboard::pasteIntoAMapLeavesNothingToRepair_data()
{
    // A paste that makes up much of the map repairs the whole map, one into a larger map
    // only the trees it made.
    QTest::addColumn<int>("others");
    // The copied branch has 6 ideas. The map holds 7 before the paste in this row and 67 in the
    // next, which puts the two rows on either side of the choice described above.
    QTest::newRow("a map of few ideas") << 0;
    QTest::newRow("a map of many ideas") << 60;
}

// Compares two saves of the same document, one right after the pastes and one after a forced pass
// over its structure. If the paste had left anything for that pass to put right, the saved bytes
// would differ.
void tst_MapClipboard::pasteIntoAMapLeavesNothingToRepair()
{
    QFETCH(int, others);
    // A map of its own trees, and a branch with bodies and a list below one child.
    IdeaNode *centre = branch();
    for (int i = 0; i < others; ++i)
        m_f->map->idea(QStringLiteral("other %1").arg(i), Vec2D(-900, 30 * i));
    // `branch()` hands back only the centre, so the child that is to get the list is found by its
    // title.
    IdeaNode *second = nullptr;
    for (Node *child : m_f->node()->children()) {
        if (child->title() == QLatin1String("two"))
            second = qobject_cast<IdeaNode *>(child);
    }
    QVERIFY(second);
    second->setSubtreeLayout(0, Orvan::Global::Enums::SubtreeLayoutSimpleListRight, true);
    m_f->child(second, QStringLiteral("two a"), Vec2D(300, 40))->setText(QStringLiteral("<p>four words of body</p>"));
    m_f->child(second, QStringLiteral("two b"), Vec2D(300, 80));
    centre->setText(QStringLiteral("<p>a few words</p>"));
    MindmapViewImpl *map = m_f->frame();
    centre->setSelected(true);
    map->editCopy();
    map->editPasteAtPos(QPoint(-600, 400));
    map->editPasteAtPos(QPoint(600, 400));
    // Three branches of 6 ideas, the original and two pastes, plus Outside and the other trees: 19
    // in the first row and 79 in the second. Outside is not copied, so it counts once.
    QCOMPARE(m_f->ideaCount(), 3 * 6 + 1 + others);

    // The paste repaired what it made; a whole pass over the map finds nothing to change.
    const auto saved = [this]() {
        // Each call makes a new exporter and writes to memory. The check relies on two exports of
        // an unchanged document being the same byte for byte; anything that varies between saves
        // would make it fail without a fault in the paste.
        const std::unique_ptr<Orvan::Persistence::DocExporter> exporter(
            Orvan::Persistence::createDocExporter(1, QString()));
        QByteArray bytes;
        exporter->exportToBuffer(&bytes, QStringLiteral("map.ovk"), m_f->map->doc());
        return bytes;
    };
    // Must be taken before the structure is refreshed, as that pass works on the document itself.
    const QByteArray pasted = saved();
    m_f->map->doc()->refreshStructure(true);
    QCOMPARE(saved(), pasted);
}

void tst_MapClipboard::ideaNodesWinOverText()
{
    IdeaNode *centre = branch();
    MindmapViewImpl *map = m_f->frame();
    centre->setSelected(true);
    map->editCopy();
    // As another program's copy from a map offers it: the nodes and a text beside them.
    auto *both = new QMimeData;
    // The bytes are read out of the current clipboard data here, before `putOnClipboard()`
    // replaces that data and it goes away.
    both->setData(Orvan::NodeMime::mimeType(), QApplication::clipboard()->mimeData()->data(Orvan::NodeMime::mimeType()));
    both->setText(QStringLiteral("Centre\none\ntwo\nthree"));
    putOnClipboard(both);

    map->editPaste();
    // 5 ideas from the branch and 4 pasted. The text names the same four ideas, so this count
    // alone might not tell which form was used; the link count and the undo text that follow do.
    QCOMPARE(m_f->ideaCount(), 9);
    // Three tree links and the reference link of the original, then the three tree links of the
    // pasted branch.
    QCOMPARE(m_f->linkCount(), 3 + 1 + 3);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("paste idea nodes"));
    QCOMPARE(m_f->node()->selectedCount(), 7);
    QVERIFY(!centre->isSelected());
}

void tst_MapClipboard::pasteGoesWhereItWasAskedFor()
{
    IdeaNode *single = m_f->map->idea(QStringLiteral("single"), Vec2D(0, 0));
    // The window has to be shown, because the expected places are worked out from the size of the
    // viewport and from how the view lies over the map.
    QVERIFY(m_f->showFrame());
    MindmapViewImpl *map = m_f->frame();
    single->setSelected(true);
    map->editCopy();
    CanvasView *view = map->canvasView();
    // Where the pasted idea stands on the map, and where the view point lies on it.
    auto onMap = [&](const QPoint &viewPoint) { return map->canvas()->mapPoint(view->mapToScene(viewPoint)); };
    // Finds the pasted idea through the selection: a paste leaves only what it made selected, so
    // the one selected idea is the newest. If there is none, the far-off point makes the distance
    // check fail.
    auto pastedAt = [&]() {
        for (Node *child : m_f->node()->children()) {
            auto *idea = qobject_cast<IdeaNode *>(child);
            if (idea && idea->isLive() && idea->isSelected())
                return pointOf(idea->position(0));
        }
        return QPointF(-1e9, -1e9);
    };

    // From the context menu: where the menu was opened.
    const QPoint middle(view->viewport()->width() / 2, view->viewport()->height() / 2);
    // 80 across and 60 down is 100 pixels from the middle, so an idea pasted at the middle by
    // mistake is not taken for one pasted at the menu.
    const QPoint menuAt = middle + QPoint(80, 60);
    // Opening the menu is what gives the paste without an argument its place. The position is
    // handed over in screen coordinates, hence the mapping from the viewport.
    map->showCanvasContextMenu(view->viewport()->mapToGlobal(menuAt));
    // Taken before the paste: the view follows the map as it grows.
    const QPointF menuOnMap = onMap(menuAt);
    map->editPasteAtPos();
    // View points are whole pixels while map positions are not, so the two are compared by
    // distance and not for equality.
    QVERIFY(QLineF(pastedAt(), menuOnMap).length() < 2);
    // From the ribbon: the middle of the shown map.
    const QPointF middleOnMap = onMap(middle);
    // The middle is converted anew just before this paste, since the first one may have shifted
    // the view over the map.
    map->editPaste();
    QVERIFY(QLineF(pastedAt(), middleOnMap).length() < 2);
    QCOMPARE(m_f->ideaCount(), 3);
}

void tst_MapClipboard::undecodableIdeaNodesPasteNothing()
{
    m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    MindmapViewImpl *map = m_f->frame();
    auto *broken = new QMimeData;
    // The data breaks off inside a tag. Once the map's own format is on offer, failing to decode
    // it ends the paste: the text set beside it is not used instead, and no empty step is left on
    // the undo stack.
    broken->setData(Orvan::NodeMime::mimeType(), QByteArray("<Nodes><idea"));
    broken->setText(QStringLiteral("not this either"));
    putOnClipboard(broken);
    map->editPasteAtPos(QPoint(0, 0));
    QCOMPARE(m_f->ideaCount(), 1);
    QCOMPARE(m_f->stack()->index(), 0);
}

void tst_MapClipboard::deleteRefusals_data()
{
    QTest::addColumn<int>("refusal");
    QTest::newRow("locked idea") << 0;
    QTest::newRow("locked link") << 1;
    QTest::newRow("collapsed child") << 2;
}

// Each row puts one obstacle in the selection: a locked idea, a locked link, or an idea whose
// branch is folded. The command is refused as a whole, with no part of the selection removed.
void tst_MapClipboard::deleteRefusals()
{
    QFETCH(int, refusal);
    IdeaNode *centre = m_f->map->idea(QStringLiteral("Centre"), Vec2D(0, 0));
    IdeaNode *b = m_f->child(centre, QStringLiteral("b"), Vec2D(200, 0));
    IdeaNode *c = m_f->child(b, QStringLiteral("c"), Vec2D(400, 0));
    m_f->child(c, QStringLiteral("d"), Vec2D(600, 0));
    IdeaNode *e = m_f->map->idea(QStringLiteral("e"), Vec2D(0, 500));
    MindmapViewImpl *map = m_f->frame();
    // `e` stands alone and nothing prevents its deletion. It is selected along with the obstacle,
    // so a delete that merely skipped what it may not remove would take `e` and leave 4 ideas.
    e->setSelected(true);
    if (refusal == 0) {
        b->setIsLocked(true);
        b->setSelected(true);
    } else if (refusal == 1) {
        LinkNode *link = TestSupport::MapCommandFixture::linkBetween(b, c);
        link->setIsLocked(true);
        link->setSelected(true);
    } else {
        b->collapseSubtree(0, true);
        b->setSelected(true);
    }
    // Locking and folding are setup; cleared away, they leave index 0 to mean that the delete
    // itself recorded nothing.
    m_f->stack()->clear();
    // `canDelete()` says yes in all three rows. The refusal is made inside `editDelete()`, so the
    // first cannot be relied on to foretell the second.
    QVERIFY(map->canDelete());

    map->editDelete();
    QCOMPARE(m_f->ideaCount(), 5);
    QCOMPARE(m_f->linkCount(), 3);
    QCOMPARE(m_f->stack()->index(), 0);
}

// Deleting an idea in the middle of a tree links its children to its parent, and each new link
// takes over the look of the link it stands in for. The two old links are given different
// settings, which are then looked for on the matching new link.
void tst_MapClipboard::deleteHandsTheChildrenToTheParentWithTheirLook()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->child(a, QStringLiteral("b"), Vec2D(200, 0));
    IdeaNode *c = m_f->child(b, QStringLiteral("c"), Vec2D(400, -100));
    IdeaNode *d = m_f->child(b, QStringLiteral("d"), Vec2D(400, 100));
    LinkNode *bc = TestSupport::MapCommandFixture::linkBetween(b, c);
    LinkNode *bd = TestSupport::MapCommandFixture::linkBetween(b, d);
    bc->setFont(QFont(QStringLiteral("DejaVu Serif"), 17));
    bc->setTextColor(QColor(1, 2, 3));
    bc->setLineColor(QColor(200, 10, 10));
    bc->setAutomaticFillColor(false);
    bc->setFillColor(QColor(4, 5, 6));
    bc->setLineWidth(7);
    bc->setLineStyle(1);
    bc->setArrowStyle(2);
    bc->setDirection(2);
    // Flipped instead of set to a fixed value, so it differs from what the link started with,
    // whichever that was.
    bd->setUseGraduatedLineWidth(!bd->useGraduatedLineWidth());
    bd->setLinkLineColorAlgorithm(3);
    bd->setTitleLocation(2);
    MindmapViewImpl *map = m_f->frame();
    b->setSelected(true);
    // The links' changes must be off the stack first, or the deletion would not be step 1.
    m_f->stack()->clear();

    map->editDelete();
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("Delete items"));
    QVERIFY(!m_f->ideaTitled(QStringLiteral("b")));
    QCOMPARE(m_f->ideaCount(), 3);
    // All three old links go with `b`, and two new ones, a to c and a to d, take their place.
    QCOMPARE(m_f->linkCount(), 2);
    LinkNode *ac = TestSupport::MapCommandFixture::linkBetween(a, c);
    LinkNode *ad = TestSupport::MapCommandFixture::linkBetween(a, d);
    QVERIFY(ac && ad);
    QCOMPARE(ac->font(), QFont(QStringLiteral("DejaVu Serif"), 17));
    QCOMPARE(ac->textColor(), QColor(1, 2, 3));
    QCOMPARE(ac->lineColor(), QColor(200, 10, 10));
    QCOMPARE(ac->useAutomaticFillColor(), false);
    QCOMPARE(ac->fillColor(), QColor(4, 5, 6));
    QCOMPARE(ac->lineWidth(), 7);
    QCOMPARE(ac->lineStyle(), 1);
    QCOMPARE(ac->arrowStyle(), 2);
    QCOMPARE(ac->direction(), 2);
    QCOMPARE(ad->useGraduatedLineWidth(), bd->useGraduatedLineWidth());
    QCOMPARE(ad->linkLineColorAlgorithm(), 3);
    QCOMPARE(ad->titleLocation(), 2);

    // One undo brings back b between them.
    m_f->stack()->undo();
    // An undone deletion brings the idea back as a node of its own.
    IdeaNode *restored = m_f->ideaTitled(QStringLiteral("b"));
    // Looked up anew by title, since `b` still points to the object from before the deletion and
    // is not the idea now in the map.
    QVERIFY(restored);
    QCOMPARE(m_f->ideaCount(), 4);
    // The three original links are back, and the two that replaced them are gone; had those
    // stayed, there would be 5.
    QCOMPARE(m_f->linkCount(), 3);
    QVERIFY(TestSupport::MapCommandFixture::linkBetween(a, restored));
    QVERIFY(TestSupport::MapCommandFixture::linkBetween(restored, c));
    QVERIFY(TestSupport::MapCommandFixture::linkBetween(restored, d));
}

void tst_MapClipboard::deleteOfALinkAloneLeavesTwoTrees()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->child(a, QStringLiteral("b"), Vec2D(200, 0));
    m_f->child(b, QStringLiteral("c"), Vec2D(400, 0));
    MindmapViewImpl *map = m_f->frame();
    TestSupport::MapCommandFixture::linkBetween(a, b)->setSelected(true);
    m_f->stack()->clear();

    map->editDelete();
    QCOMPARE(m_f->ideaCount(), 3);
    QCOMPARE(m_f->linkCount(), 1);
    // With the link gone nothing stands above `b`, so it becomes the centre of a tree of its own
    // and keeps `c`: two ideas, itself included. Unlike deleting an idea, deleting a link joins
    // nothing anew.
    QVERIFY(b->isCentral(0));
    QCOMPARE(b->subtreeIdeaCount(0), 2);
    QCOMPARE(m_f->stack()->index(), 1);
}

void tst_MapClipboard::deleteOfACentralIdea_data()
{
    QTest::addColumn<bool>("withChildren");
    QTest::newRow("alone") << false;
    QTest::newRow("with children") << true;
}

void tst_MapClipboard::deleteOfACentralIdea()
{
    QFETCH(bool, withChildren);
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    // Null in the row without children, so both pointers may be used only under `withChildren`.
    IdeaNode *b = withChildren ? m_f->child(a, QStringLiteral("b"), Vec2D(200, 0)) : nullptr;
    IdeaNode *c = withChildren ? m_f->child(a, QStringLiteral("c"), Vec2D(200, 100)) : nullptr;
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    m_f->stack()->clear();

    map->editDelete();
    QVERIFY(!m_f->ideaTitled(QStringLiteral("a")));
    QCOMPARE(m_f->stack()->index(), 1);
    // There is no parent to take the children over, so both links go and no new ones are made.
    QCOMPARE(m_f->linkCount(), 0);
    if (withChildren) {
        // The children stay, each a tree of its own.
        QVERIFY(b->isLive() && b->isCentral(0));
        QVERIFY(c->isLive() && c->isCentral(0));
    }
    m_f->stack()->undo();
    IdeaNode *restored = m_f->ideaTitled(QStringLiteral("a"));
    QVERIFY(restored);
    QCOMPARE(m_f->linkCount(), withChildren ? 2 : 0);
    if (withChildren)
        QVERIFY(TestSupport::MapCommandFixture::linkBetween(restored, b));
}

void tst_MapClipboard::deleteRearrangesInTheSameStepWhenAnimated()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->child(a, QStringLiteral("b"), Vec2D(200, 0));
    IdeaNode *c = m_f->child(a, QStringLiteral("c"), Vec2D(200, 100));
    MindmapViewImpl *map = m_f->frame();
    // Has to come before the child is pushed away: switching this on arranges the map at once and
    // would bring the child back before the delete is tried.
    map->setAnimated(true);
    // A child pushed out of its place is brought back by the arrangement after the delete.
    c->setPosition(0, Vec2D(5000, 5000), false, false);
    b->setSelected(true);
    m_f->stack()->clear();

    map->editDelete();
    // The rearrangement is part of the delete's own step. Were it a step of its own, the index
    // would be 2 and a single undo would not give back the idea.
    QCOMPARE(m_f->stack()->index(), 1);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("Delete items"));
    QVERIFY(pointOf(c->position(0)) != QPointF(5000, 5000));
}

void tst_MapClipboard::cutCopiesEvenWhenBlocked()
{
    IdeaNode *centre = branch();
    MindmapViewImpl *map = m_f->frame();
    centre->setSelected(true);
    // Read-only stops only the removing half of a cut. The copy is still made, although `canCut()`
    // already says no.
    map->setReadOnly(true);
    QVERIFY(!map->canCut());
    map->editCut();
    QCOMPARE(Carried::ofClipboard().ideas, 4);
    QCOMPARE(m_f->ideaCount(), 5);
    QCOMPARE(m_f->stack()->index(), 0);

    map->setReadOnly(false);
    // Emptied so that the 4 ideas counted next must come from the second cut, not from the blocked
    // one before it.
    QApplication::clipboard()->clear();
    map->editCut();
    QCOMPARE(Carried::ofClipboard().ideas, 4);
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("Cut items"));
    // Just one step for the whole cut: the copying adds none.
    QCOMPARE(m_f->stack()->index(), 1);
    QVERIFY(!m_f->ideaTitled(QStringLiteral("Centre")));
}

void tst_MapClipboard::undoneCutGivesTheTreeBack()
{
    // P -> X -> C with X cut: the undo gives P its child X again and X its child C.
    IdeaNode *p = m_f->map->idea(QStringLiteral("P"), Vec2D(0, 0));
    IdeaNode *x = m_f->child(p, QStringLiteral("X"), Vec2D(200, 0));
    IdeaNode *c = m_f->child(x, QStringLiteral("C"), Vec2D(400, 0));
    MindmapViewImpl *map = m_f->frame();
    // The id is noted while X is still in the map. It is the only way back to X after the undo, as
    // the object behind the pointer is not the one that returns.
    const QUuid xId = x->id();
    x->setSelected(true);
    map->editCut();
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("Cut items"));
    QVERIFY(!m_f->ideaTitled(QStringLiteral("X")));
    // Right after the cut, C must be either the centre of its own tree or linked to an idea above;
    // an idea that is neither would belong to no tree.
    QVERIFY(c->isCentral(0) || c->upLink(0));

    m_f->stack()->undo();
    // The undone cut brings X back as a new object of the same identity.
    x = IdeaNode::castFromNode(m_f->node()->childById(xId));
    QVERIFY(x);
    QVERIFY(p->firstDownLink(0));
    QCOMPARE(p->firstDownLink(0)->toIdea(), x);
    // Each link is checked from both ends: the one going down from the parent has to be the very
    // object the child names as its way up. Two separate links, or a child that remembers an old
    // one, would pass a check made from one end only.
    QCOMPARE(x->upLink(0), p->firstDownLink(0));
    QVERIFY(x->firstDownLink(0));
    QCOMPARE(x->firstDownLink(0)->toIdea(), c);
    QCOMPARE(c->upLink(0), x->firstDownLink(0));
    QVERIFY(!x->isCentral(0));
    QVERIFY(!c->isCentral(0));
}

// Select All takes the ideas and links the layer shown shows; a hidden idea, the link to it
// and a folded branch stay out of every command that follows.
void tst_MapClipboard::selectAllTakesWhatTheLayerShows()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *shown = m_f->child(a, QStringLiteral("shown"), Vec2D(-200, 0));
    IdeaNode *hidden = m_f->child(a, QStringLiteral("hidden"), Vec2D(200, 0));
    IdeaNode *folded = m_f->child(shown, QStringLiteral("folded"), Vec2D(-400, 0));
    hidden->setVisible(0, false);
    folded->setCollapsed(0, true);
    MindmapViewImpl *map = m_f->frame();
    // Hiding and folding are setup. From here on the index shows that selecting leaves no step to
    // undo.
    m_f->stack()->clear();
    map->editSelectAll();
    QVERIFY(a->isSelected());
    QVERIFY(shown->isSelected());
    QVERIFY(TestSupport::MapCommandFixture::linkBetween(a, shown)->isSelected());
    QVERIFY(!hidden->isSelected());
    QVERIFY(!TestSupport::MapCommandFixture::linkBetween(a, hidden)->isSelected());
    QVERIFY(!folded->isSelected());
    QCOMPARE(m_f->stack()->index(), 0);
}

void tst_MapClipboard::spreadsheetCellsBecomeOneTable_data()
{
    QTest::addColumn<QString>("format");
    QTest::newRow("Windows spreadsheet") << QString::fromLatin1(Orvan::NodeMime::kCsvMimeFormat);
    QTest::newRow("text/csv") << QStringLiteral("text/csv");
}

void tst_MapClipboard::spreadsheetCellsBecomeOneTable()
{
    QFETCH(QString, format);
    m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    MindmapViewImpl *map = m_f->frame();
    // A spreadsheet offers its cells in several forms; the cells win over the text and picture.
    auto *cells = new QMimeData;
    // Two rows of two cells, as comma-separated text with a line end after the last row.
    cells->setData(format, QByteArray("Name,Age\nAnn,42\n"));
    cells->setText(QStringLiteral("Name\tAge\nAnn\t42"));
    QImage picture(8, 8, QImage::Format_ARGB32);
    picture.fill(Qt::red);
    cells->setImageData(picture);
    putOnClipboard(cells);

    map->editPasteAtPos(QPoint(300, 300));
    // The idea from the setup and one table. A count of 3 or more would mean that the text or the
    // picture had been pasted as well.
    QCOMPARE(m_f->ideaCount(), 2);
    IdeaNode *table = nullptr;
    for (Node *child : m_f->node()->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        if (idea && idea->isLive() && idea->ideaType() == Orvan::Document::IdeaNodeTypes::Table)
            table = idea;
    }
    QVERIFY(table);
    QCOMPARE(table->title(), QStringLiteral("[Table]"));
    // Only the first two rows are compared, so the check says nothing about rows after them.
    QCOMPARE(table->table()->cellTexts().mid(0, 2),
             QList<QStringList>({QStringList({"Name", "Age"}), QStringList({"Ann", "42"})}));
    QCOMPARE(m_f->stack()->undoText(), QStringLiteral("add table"));
}

void tst_MapClipboard::referenceTextBecomesReferenceIdeas()
{
    MindmapViewImpl *map = m_f->frame();
    auto *ris = new QMimeData;
    // Two references in the RIS format, where a TY line opens a record and an ER line closes it.
    // They are offered as plain text, so the paste has only the content to tell them from ordinary
    // text.
    ris->setText(QStringLiteral("TY  - JOUR\nAU  - Smith, Ann\nTI  - First\nPY  - 2001\nER  - \n"
                                "TY  - BOOK\nAU  - Jones, Bob\nTI  - Second\nPY  - 2002\nER  - \n"));
    putOnClipboard(ris);

    map->editPasteAtPos(QPoint(0, 0));
    int references = 0;
    int texts = 0;
    for (Node *child : m_f->node()->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        if (!idea || !idea->isLive())
            continue;
        references += idea->ideaType() == Orvan::Document::IdeaNodeTypes::BibRef ? 1 : 0;
        texts += idea->ideaType() == Orvan::Document::IdeaNodeTypes::Text ? 1 : 0;
    }
    QCOMPARE(references, 2);
    // Without this a paste could make the two references and also drop the raw lines on the map as
    // text ideas.
    QCOMPARE(texts, 0);
}

void tst_MapClipboard::pasteOntoIdeaWearsTheBitmap()
{
    IdeaNode *a = m_f->map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_f->map->idea(QStringLiteral("b"), Vec2D(300, 0));
    IdeaNode *unselected = m_f->map->idea(QStringLiteral("c"), Vec2D(600, 0));
    MindmapViewImpl *map = m_f->frame();
    a->setSelected(true);
    b->setSelected(true);
    // The third idea is not selected; its shape is noted so the end of the test can show that the
    // bitmap went to the selected ideas alone.
    const QUuid before = unselected->shapeNodeId();
    QImage picture(16, 16, QImage::Format_ARGB32);
    picture.fill(Qt::blue);
    auto *data = new QMimeData;
    data->setImageData(picture);
    putOnClipboard(data);

    map->pasteOntoIdea();
    for (IdeaNode *idea : {a, b}) {
        // An idea holds only the id of its shape. The shape node itself is kept among the
        // document's resources and has to be fetched from there.
        Node *shape = m_f->map->doc()->resourcesNode()->childById(idea->shapeNodeId());
        auto *shapeNode = Orvan::Document::ShapeNode::toShapeNode(shape);
        QVERIFY2(shapeNode && shapeNode->shape(), qPrintable(idea->title()));
        QCOMPARE(shapeNode->shape()->typeName(), QStringLiteral("ShapeImage"));
    }
    QCOMPARE(unselected->shapeNodeId(), before);
}

void tst_MapClipboard::pasteOntoAnImageIdeaIgnoresAFile()
{
    IdeaNode *image = m_f->map->idea(QStringLiteral("pic"), Vec2D(0, 0), Orvan::Document::IdeaNodeTypes::Image);
    MindmapViewImpl *map = m_f->frame();
    image->setSelected(true);
    const QUuid before = image->shapeNodeId();
    m_f->stack()->clear();
    auto *data = new QMimeData;
    // The URL leads to a file that does exist, this test's own source, which is not a picture. The
    // idea must keep its shape, and the attempt must not leave a step behind.
    data->setUrls({QUrl::fromLocalFile(QFINDTESTDATA("tst_mapclipboard.cpp"))});
    putOnClipboard(data);

    map->pasteOntoIdea();
    QCOMPARE(image->shapeNodeId(), before);
    QCOMPARE(m_f->stack()->index(), 0);
}

void tst_MapClipboard::editBlockedPasteMakesNothing()
{
    MindmapViewImpl *map = m_f->frame();
    auto *text = new QMimeData;
    text->setText(QStringLiteral("an idea"));
    putOnClipboard(text);
    // Asked first while editing is allowed: the text can be pasted, so the refusals after it come
    // from the read-only state and not from the content.
    QVERIFY(map->canPaste());
    map->setReadOnly(true);
    QVERIFY(!map->canPaste());
    QVERIFY(!map->canInsertFromMimeData(text));
    // The command is run although `canPaste()` has said no, to show that it checks for itself and
    // does not count on a disabled menu entry.
    map->editPaste();
    QCOMPARE(m_f->ideaCount(), 0);
}

void tst_MapClipboard::pictureWithALongWordIsEditedWithinTheView_data()
{
    QTest::addColumn<int>("length");
    QTest::newRow("300 characters") << 300;
    QTest::newRow("1,000 characters") << 1000;
}

// The picture's text becomes the title of the idea wearing it, and its editor opens; the
// picture grows until its title's word fits under it, but the editor stays where it can be
// seen and used.
void tst_MapClipboard::pictureWithALongWordIsEditedWithinTheView()
{
    QFETCH(int, length);
    QVERIFY(m_f->showFrame());
    MindmapViewImpl *map = m_f->frame();
    const QString word = TestSupport::longAddress(length);
    putOnClipboard(TestSupport::pictureWithText(word));

    map->editPaste();
    // The clipboard holds a picture and its text, and both go into a single idea.
    QCOMPARE(m_f->ideaCount(), 1);
    // No call opens an editor here; the paste does so itself, for the one idea it made.
    const QList<CanvasItem *> editing = map->canvas()->itemsWithOpenTitleEdit();
    QCOMPARE(editing.size(), 1);
    const CanvasTitleEdit *edit = editing.constFirst()->titleEdit();
    QCOMPARE(edit->text(), word);
    const QSize shown = map->canvasView()->viewport()->size();
    const QTextEdit *text = edit->textWidget();
    QVERIFY2(text->width() <= shown.width() && text->height() <= shown.height(),
             qPrintable(QStringLiteral("an editor of %1 x %2").arg(text->width()).arg(text->height())));
    // The text as laid out must be no wider than the editor's visible part. The word has no such
    // limit of its own, so it has to be broken over several lines for this to hold.
    QVERIFY(text->document()->size().width() <= text->viewport()->width());
}

// A page of text pasted as one line is one idea's title, kept whole; the map lays out only the
// start of it, at a cost that does not grow with the rest.
void tst_MapClipboard::longTextIsKeptWholeAndDrawnShort()
{
    QVERIFY(m_f->showFrame());
    MindmapViewImpl *map = m_f->frame();
    const QString words = TestSupport::longWords(30000);
    auto *data = new QMimeData;
    data->setText(words);
    putOnClipboard(data);

    map->editPaste();
    QCOMPARE(m_f->ideaCount(), 1);
    IdeaNode *idea = nullptr;
    for (Node *child : m_f->node()->children()) {
        if (auto *candidate = qobject_cast<IdeaNode *>(child); candidate && candidate->isLive())
            idea = candidate;
    }
    QVERIFY(idea);
    // The document keeps all of the text. Shortening is left to the drawing, as the checks on the
    // canvas item show.
    QCOMPARE(idea->title(), words);
    CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    const QString drawn = item->Orvan::ShapeLib::ShapeDrawData::text();
    // The limit includes the closing ellipsis, so the drawn text is the first
    // `MaxDrawnTitleLength` minus one characters of the title and then the ellipsis, which is cut
    // off again before the comparison with the start of the title.
    QCOMPARE(drawn.size(), int(Orvan::ShapeLib::ShapeDrawData::MaxDrawnTitleLength));
    QCOMPARE(drawn.back(), QChar(0x2026));
    QVERIFY(words.startsWith(drawn.chopped(1)));

    // Its editor holds the whole title, and an edit that changes nothing keeps it whole.
    map->canvas()->selectedItemsTitleEditAction();
    QVERIFY(item->isTitleEditVisible());
    QCOMPARE(item->titleEdit()->text(), words);
    // Closing hands the editor's text back to the idea. If the editor had been filled with the
    // drawn text, this would cut the title down to the short form.
    map->canvas()->closeTitleEditors();
    QCOMPARE(idea->title(), words);
}

// The include after this has to stay: the test class is declared with Q_OBJECT in a .cpp file, so
// the code that Qt's moc generates for it must be compiled in here.
TW_TEST_MAIN(tst_MapClipboard)
#include "tst_mapclipboard.moc"
