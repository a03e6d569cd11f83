// The map frame's commands on the selection: references turned into links and back, ideas
// hidden on a layer, and what an idea takes when something is pasted onto it.
#include "document/ideas/IdeaNode.h"
#include "document/model/CanvasNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/IdeaTree.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tests/mapview/MapCanvasFixture.h"
#include "tests/mapview/ShownMessageBox.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QImage>
#include <QLineF>
#include <QMenu>
#include <QMessageBox>
#include <QMimeData>
#include <QPushButton>
#include <QSignalSpy>
#include <QTest>
#include <QUndoCommand>

#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
using Orvan::UIUtil::Vec2DList;


// Drives the map frame's commands on small maps and checks the resulting nodes, undo steps,
// messages and message boxes. A test typically builds ideas and links through m_map, asks frame()
// for the view, selects nodes on the model and then calls a command. The order matters: frame()
// empties the undo stack when it creates the view, so a later count covers only the steps of the
// command under test. Every test or data row gets a new map in init(), and cleanup() takes the
// view down before the map it shows.
class tst_MapCommands : public QObject, private TestSupport::MapCanvasFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void referenceIntoLinkDemotesTheSmallerTree_data();
    void referenceIntoLinkDemotesTheSmallerTree();
    void referenceClosingALoopStaysAReference();
    void linkIntoReferenceMakesBothEndsHeadTrees();
    void hidingAnIdeaVisibleElsewhere();
    void hidingAnIdeaVisibleOnlyHereAsks_data();
    void hidingAnIdeaVisibleOnlyHereAsks();
    void readOnlyMapTakesNoCommand();
    void pasteOntoIdea_data();
    void pasteOntoIdea();
    void expandEntireSubtree();
    void canCollapseAllButABranch_data();
    void canCollapseAllButABranch();
    void collapseEverythingButTheSelectedBranch();
    void newIdeasAtAViewPoint_data();
    void newIdeasAtAViewPoint();
    void statusFromTheMenusActions();
    void linkStylePopupOffersTheStyleLinks();
    void ideaPutIntoTheSelectedLink();
    void linkPointQueries();
    void explosionPointRunsRoundTheBorder_data();
    void explosionPointRunsRoundTheBorder();
    void explodeSendsIdeasToTheBorder();
    void linkPointInTheLongestSegment();
    void hideTitle();
    void layerForEachSelectedIdea();

private:
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }
    // The first call creates the view and clears the undo stack on both sides of that, so neither
    // building the map nor constructing the view leaves a step behind. Later calls return the same
    // view and clear nothing. Call it after the map is built and before the command whose steps
    // are counted.
    MindmapViewImpl *frame()
    {
        if (!m_frame) {
            m_map->doc()->clearUndoStack();
            m_frame.reset(new MindmapViewImpl(nullptr, "mmview", {}, nullptr, m_map->doc()));
            m_map->doc()->clearUndoStack();
        }
        return m_frame.get();
    }
    // Reads the command at the top of the stack by count, not by the current undo position, so
    // after an undo() it still names the step that was undone. An empty stack gives an empty
    // string.
    QString lastStepText() const
    {
        const int count = stack()->count();
        return count > 0 ? stack()->command(count - 1)->actionText() : QString();
    }
    // A chain of ideas, the first central, each hanging from the one before.
    QList<IdeaNode *> tree(const QString &name, int size, double y)
    {
        QList<IdeaNode *> ideas;
        for (int i = 0; i < size; ++i) {
            // Ideas stand 150 apart on one row: name "f" with size 3 gives f0, f1 and f2 at x = 0,
            // 150 and 300. The callers use first() and last(), so size must be at least 1.
            ideas << m_map->idea(name + QString::number(i), Vec2D(150.0 * i, y));
            if (i > 0)
                m_map->link(ideas.at(i - 1), ideas.at(i));
        }
        // The central flags are set in a separate pass once all links exist, so the chain ends up
        // with exactly one central idea, whatever linking did to the flags.
        for (int i = 0; i < size; ++i)
            ideas.at(i)->setIsCentral(0, i == 0);
        return ideas;
    }

    // Owned here but built on m_map's document, so it has to be reset before the map is dropped.
    std::unique_ptr<MindmapViewImpl> m_frame;
};

void tst_MapCommands::initTestCase()
{
    // QtTest calls this once, before the first test, so the shapes are set up a single time while
    // the maps are renewed for each test.
    createShapes();
}

void tst_MapCommands::init()
{
    newMap();
    // Taken on the new map's document and paired with the release in cleanup(), which must use the
    // same key.
    m_map->doc()->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
}

void tst_MapCommands::cleanup()
{
    // A failed QVERIFY or QCOMPARE returns from the test at once and can leave a box open. QtTest
    // still runs cleanup(), so closing boxes here keeps them from being found by the next test.
    TestSupport::closeMessageBoxes();
    // The view goes first, while its document still exists; the reference is released next, and
    // the map is dropped last.
    m_frame.reset();
    m_map->doc()->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    dropMap();
}

void tst_MapCommands::referenceIntoLinkDemotesTheSmallerTree_data()
{
    QTest::addColumn<int>("fromSize");
    QTest::addColumn<int>("toSize");
    // One flag describes both trees, because exactly one of the two heads stays central: the to
    // side is expected to have the opposite value.
    QTest::addColumn<bool>("fromCentralStays");

    // With two ideas on each side size cannot decide, and f0 loses its central flag while t0 keeps
    // it.
    QTest::newRow("equal trees: the from side gives way") << 2 << 2 << false;
    QTest::newRow("smaller from side gives way") << 2 << 3 << false;
    // Here f0 heads three ideas and t0 two, so t0 is demoted although the to side wins a tie.
    QTest::newRow("smaller to side gives way") << 3 << 2 << true;
}

void tst_MapCommands::referenceIntoLinkDemotesTheSmallerTree()
{
    QFETCH(int, fromSize);
    QFETCH(int, toSize);
    QFETCH(bool, fromCentralStays);

    const QList<IdeaNode *> from = tree(QStringLiteral("f"), fromSize, 0);
    const QList<IdeaNode *> to = tree(QStringLiteral("t"), toSize, 300);
    // The reference joins the far ends of the two chains, for example f1 to t2. Neither end is
    // central, so the command has to find the heads f0 and t0 through the trees to change the
    // right flag.
    LinkNode *reference = m_map->rawLink(from.last(), to.last(), true);
    MindmapViewImpl *map = frame();
    reference->setSelected(true);
    QVERIFY(from.first()->isCentral(0));
    QVERIFY(to.first()->isCentral(0));

    map->changeLinkToLink();

    QVERIFY(!reference->isReference());
    QCOMPARE(from.first()->isCentral(0), fromCentralStays);
    QCOMPARE(to.first()->isCentral(0), !fromCentralStays);
    // Changing the link and demoting a head must be a single step, or one undo would leave a map
    // with the link restored but a head missing.
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(lastStepText(), QStringLiteral("turn reference into link"));
    QVERIFY(!TestSupport::shownMessageBox(QStringLiteral("Failed to turn reference into link")));

    // Undone, both trees head themselves again.
    stack()->undo();
    QVERIFY(reference->isReference());
    QVERIFY(from.first()->isCentral(0));
    QVERIFY(to.first()->isCentral(0));
    // Redo has to repeat the demotion as well as the change of the link, with the same tree giving
    // way.
    stack()->redo();
    QVERIFY(!reference->isReference());
    QCOMPARE(from.first()->isCentral(0), fromCentralStays);
    QCOMPARE(to.first()->isCentral(0), !fromCentralStays);
}

void tst_MapCommands::referenceClosingALoopStaysAReference()
{
    const QList<IdeaNode *> ideas = tree(QStringLiteral("a"), 3, 0);
    // a0 already reaches a2 by way of a1, so a real link between a0 and a2 would close the ring
    // a0, a1, a2.
    LinkNode *reference = m_map->rawLink(ideas.first(), ideas.last(), true);
    MindmapViewImpl *map = frame();
    reference->setSelected(true);

    map->changeLinkToLink();

    QVERIFY(reference->isReference());
    QVERIFY(ideas.first()->isCentral(0));
    // The box is looked up by its title after the command has returned, so the message is shown
    // without blocking the caller.
    QMessageBox *box = TestSupport::shownMessageBox(QStringLiteral("Failed to turn reference into link"));
    QVERIFY(box);
    QCOMPARE(box->text(), QStringLiteral("Could not turn reference into link because this would result in a loop."));
}

void tst_MapCommands::linkIntoReferenceMakesBothEndsHeadTrees()
{
    const QList<IdeaNode *> ideas = tree(QStringLiteral("a"), 3, 0);
    // The link above a1 on layer 0, which is the one from a0. Cutting it splits the chain into a0
    // alone and a1 with a2.
    LinkNode *link = Orvan::Document::IdeaTree::upLink(ideas.at(1), 0);
    QVERIFY(link);
    MindmapViewImpl *map = frame();
    link->setSelected(true);

    map->changeLinkToReference();

    QVERIFY(link->isReference());
    QVERIFY(ideas.at(0)->isCentral(0));
    // The end cut off from its central idea heads the tree it keeps.
    QVERIFY(ideas.at(1)->isCentral(0));
    // a2 still hangs from a1 by a real link, so it must not become a second head in the same tree.
    QVERIFY(!ideas.at(2)->isCentral(0));
    // The changed link and the new central flag on a1 are recorded together as one step.
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(lastStepText(), QStringLiteral("change link to reference"));
}

void tst_MapCommands::hidingAnIdeaVisibleElsewhere()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("Both"), Vec2D(0, 0));
    // The new layer shows the existing idea too, as the checks below confirm. That second place is
    // what allows the idea to be hidden on layer 0.
    m_map->docNode()->addLayer(0, false);
    QCOMPARE(m_map->docNode()->noOfLayers(), 2);
    QVERIFY(idea->isVisible(0) && idea->isVisible(1));
    MindmapViewImpl *map = frame();
    idea->setSelected(true);

    map->hideSelectedIdeasOnLayerActionClicked();

    QVERIFY(!idea->isVisible(0));
    QVERIFY(idea->isVisible(1));
    QCOMPARE(stack()->count(), 1);
    // The expected text is built from the name of layer 0, so it holds for whatever name the layer
    // has.
    QCOMPARE(lastStepText(), QStringLiteral("Hide ideas on layer '%1'").arg(m_map->docNode()->layerName(0)));
    QVERIFY(!TestSupport::shownMessageBox(QStringLiteral("Cannot hide ideas")));
}

void tst_MapCommands::hidingAnIdeaVisibleOnlyHereAsks_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("Yes keeps only the blockers selected") << int(QMessageBox::Yes);
    QTest::newRow("No changes nothing") << int(QMessageBox::No);
}

void tst_MapCommands::hidingAnIdeaVisibleOnlyHereAsks()
{
    QFETCH(int, answer);

    IdeaNode *both = m_map->idea(QStringLiteral("Both"), Vec2D(0, 0));
    IdeaNode *here = m_map->idea(QStringLiteral("Here"), Vec2D(200, 0));
    IdeaNode *alsoHere = m_map->idea(QStringLiteral("Also"), Vec2D(400, 0));
    m_map->docNode()->addLayer(0, false);
    // After these two calls Here and Also are visible on layer 0 only, while Both is still visible
    // on both layers. The selection thus mixes one idea that could be hidden with two that could
    // not.
    here->setVisible(1, false);
    alsoHere->setVisible(1, false);
    MindmapViewImpl *map = frame();
    both->setSelected(true);
    here->setSelected(true);
    alsoHere->setSelected(true);

    map->hideSelectedIdeasOnLayerActionClicked();

    QMessageBox *box = TestSupport::shownMessageBox(QStringLiteral("Cannot hide ideas"));
    QVERIFY(box);
    // Only the blocking ideas are named, joined by a comma without a space. Both is left out
    // because it is visible on the other layer.
    QCOMPARE(box->text(), QStringLiteral("Cannot hide ideas 'Here,Also' on this layer because they are not visible "
                                         "elsewhere. Do you want to select these ideas?"));
    QCOMPARE(box->defaultButton(), box->button(QMessageBox::No));
    // The command is all or nothing: two blocked ideas also keep Both from being hidden, and no
    // step is recorded while the question is open.
    QVERIFY(both->isVisible(0) && here->isVisible(0) && alsoHere->isVisible(0));
    QCOMPARE(stack()->count(), 0);

    // The answer takes effect through the button, after the command itself has returned. The data
    // row carries it as an int, hence the conversion back to StandardButton.
    QTest::mouseClick(box->button(QMessageBox::StandardButton(answer)), Qt::LeftButton);
    const bool yes = answer == QMessageBox::Yes;
    // Yes drops Both and leaves the two blockers selected; No leaves all three selected.
    // QTRY_COMPARE keeps polling, so the selection may change a little after the click.
    QTRY_COMPARE(both->isSelected(), !yes);
    QVERIFY(here->isSelected() && alsoHere->isSelected());
    QVERIFY(both->isVisible(0) && here->isVisible(0));
    // Neither answer hides anything; changing the selection leaves no undo step.
    QCOMPARE(stack()->count(), 0);
}

void tst_MapCommands::readOnlyMapTakesNoCommand()
{
    const QList<IdeaNode *> ideas = tree(QStringLiteral("a"), 2, 0);
    LinkNode *reference = m_map->rawLink(ideas.first(), m_map->idea(QStringLiteral("b"), Vec2D(0, 300)), true);
    // With a second layer a1 is visible elsewhere, so being read-only is what has to stop the hide
    // command, not the rule about ideas visible on one layer.
    m_map->docNode()->addLayer(0, false);
    MindmapViewImpl *map = frame();
    reference->setSelected(true);
    ideas.last()->setSelected(true);
    // Set after the selection is made, so the commands do have nodes to work on when they are
    // called.
    map->setReadOnly(true);

    map->changeLinkToLink();
    map->changeLinkToReference();
    map->hideSelectedIdeasOnLayerActionClicked();

    QVERIFY(reference->isReference());
    QVERIFY(ideas.last()->isVisible(0));
    QCOMPARE(stack()->count(), 0);
    QVERIFY(!TestSupport::shownMessageBox(QStringLiteral("Cannot hide ideas")));
}

void tst_MapCommands::pasteOntoIdea_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<int>("urlCount");
    QTest::addColumn<bool>("readOnly");
    QTest::addColumn<bool>("takes");

    // "image" is not used as a MIME type here: the test turns it into real image data. The other
    // non-empty names are set as formats.
    QTest::newRow("image") << "image" << 0 << false << true;
    QTest::newRow("svg") << "image/svg" << 0 << false << true;
    QTest::newRow("svgx") << "image/svgx" << 0 << false << true;
    // An empty format means that the data holds nothing but the addresses.
    QTest::newRow("one address") << QString() << 1 << false << true;
    // A single address is accepted but two are not, so the number of URLs matters and not just
    // their presence.
    QTest::newRow("two addresses") << QString() << 2 << false << false;
    QTest::newRow("text only") << "text/plain" << 0 << false << false;
    QTest::newRow("image on a read-only map") << "image" << 0 << true << false;
}

void tst_MapCommands::pasteOntoIdea()
{
    QFETCH(QString, format);
    QFETCH(int, urlCount);
    QFETCH(bool, readOnly);
    QFETCH(bool, takes);

    QMimeData data;
    if (format == QLatin1String("image")) {
        QImage image(4, 4, QImage::Format_ARGB32);
        image.fill(Qt::green);
        data.setImageData(image);
    } else if (!format.isEmpty()) {
        // Every format gets the same bytes, so the text/plain row shows that the format decides
        // and not the SVG content.
        data.setData(format, "<svg/>");
    }
    QList<QUrl> urls;
    for (int i = 0; i < urlCount; ++i)
        urls << QUrl(QStringLiteral("https://example.org/%1").arg(i));
    // Set only when there is at least one, so the image and text rows carry no URL list.
    if (!urls.isEmpty())
        data.setUrls(urls);
    MindmapViewImpl *map = frame();
    map->setReadOnly(readOnly);

    QCOMPARE(map->canPasteOntoIdea(&data), takes);
    // Null data is a valid question with the answer no, on a writable map as well as on a
    // read-only one.
    QVERIFY(!map->canPasteOntoIdea(nullptr));
}

void tst_MapCommands::expandEntireSubtree()
{
    const QList<IdeaNode *> ideas = tree(QStringLiteral("a"), 3, 0);
    // Both flags are set before frame() is called, so they are not counted among the undo steps
    // checked below.
    ideas.at(1)->setCollapsed(0, true);
    ideas.at(2)->setCollapsed(0, true);
    MindmapViewImpl *map = frame();

    // Nothing selected: no step at all.
    map->expandEntireSubtreeIdeas();
    QCOMPARE(stack()->count(), 0);

    // a0 is not collapsed itself. Selecting it shows that the command goes down the whole chain,
    // past a1 to a2.
    ideas.first()->setSelected(true);
    map->expandEntireSubtreeIdeas();
    QVERIFY(!ideas.at(1)->isCollapsed(0));
    QVERIFY(!ideas.at(2)->isCollapsed(0));
    // Two ideas were expanded, yet the command records one step for them.
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(lastStepText(), QStringLiteral("Expand Subtree Ideas"));
}

void tst_MapCommands::canCollapseAllButABranch_data()
{
    // Ideas by their place in the chain; "link" is the link above the second idea.
    QTest::addColumn<QStringList>("selected");
    QTest::addColumn<bool>("can");

    QTest::newRow("one idea below the central one") << QStringList{"1"} << true;
    QTest::newRow("the visible central idea") << QStringList{"0"} << false;
    QTest::newRow("two ideas") << QStringList{"1", "2"} << false;
    QTest::newRow("a link") << QStringList{"link"} << false;
    QTest::newRow("nothing") << QStringList{} << false;
}

void tst_MapCommands::canCollapseAllButABranch()
{
    QFETCH(QStringList, selected);
    QFETCH(bool, can);

    const QList<IdeaNode *> ideas = tree(QStringLiteral("a"), 3, 0);
    MindmapViewImpl *map = frame();
    // A number in the row is an index into the chain, so "1" selects a1. "link" selects the link
    // from a0 to a1 instead, and an empty list selects nothing.
    for (const QString &which : selected) {
        if (which == QLatin1String("link"))
            Orvan::Document::IdeaTree::upLink(ideas.at(1), 0)->setSelected(true);
        else
            ideas.at(which.toInt())->setSelected(true);
    }

    // The three queries share one expected value: they must agree on every selection in the table.
    QCOMPARE(map->canCollapseEverythingButSubtreeIdeas(), can);
    QCOMPARE(map->canCollapseEverythingButNextSubtreeIdeas(), can);
    QCOMPARE(map->canCollapseEverythingButPreviousSubtreeIdeas(), can);
}

void tst_MapCommands::collapseEverythingButTheSelectedBranch()
{
    // centre - a - a1 and centre - b - b1
    IdeaNode *centre = m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(200, 0));
    IdeaNode *a1 = m_map->idea(QStringLiteral("a1"), Vec2D(400, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(-200, 0));
    IdeaNode *b1 = m_map->idea(QStringLiteral("b1"), Vec2D(-400, 0));
    m_map->link(centre, a);
    m_map->link(a, a1);
    m_map->link(centre, b);
    m_map->link(b, b1);
    // A second tree with a child of its own, so that it has something a command reaching too far
    // could collapse.
    IdeaNode *elsewhere = m_map->idea(QStringLiteral("elsewhere"), Vec2D(0, 500));
    IdeaNode *below = m_map->idea(QStringLiteral("below"), Vec2D(200, 500));
    m_map->link(elsewhere, below);
    MindmapViewImpl *map = frame();
    a->setSelected(true);

    map->collapseEverythingButSubtreeIdeas();

    // b is the branch beside the selected one and gets collapsed. centre must stay open, because a
    // hangs from it and would otherwise disappear with the rest.
    QVERIFY(b->isCollapsed(0));
    QVERIFY(!centre->isCollapsed(0));
    QVERIFY(!a->isCollapsed(0));
    QVERIFY(!a1->isCollapsed(0));
    // Another tree is left as it was.
    QVERIFY(!elsewhere->isCollapsed(0));
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(lastStepText(), QStringLiteral("collapse everything but selected branch"));
    // b1 is there only to give b a branch that can be collapsed; nothing is checked on it.
    Q_UNUSED(b1)
}

void tst_MapCommands::newIdeasAtAViewPoint_data()
{
    QTest::addColumn<int>("which");
    QTest::addColumn<int>("kind");

    QTest::newRow("text") << 0 << int(Orvan::Document::IdeaNodeTypes::Text);
    QTest::newRow("hyperlink") << 1 << int(Orvan::Document::IdeaNodeTypes::Hyperlink);
    QTest::newRow("table") << 2 << int(Orvan::Document::IdeaNodeTypes::Table);
    QTest::newRow("reference") << 3 << int(Orvan::Document::IdeaNodeTypes::BibRef);
}

void tst_MapCommands::newIdeasAtAViewPoint()
{
    QFETCH(int, which);
    QFETCH(int, kind);

    MindmapViewImpl *map = frame();
    map->resize(800, 600);
    map->show();
    // The frame has a fixed size and is on screen before the view point is translated, so the
    // translation uses the view as it is laid out.
    QVERIFY(QTest::qWaitForWindowExposed(map));
    // The frame at a view point makes what the canvas makes at the scene point under it (the
    // first idea taken away again, so that the second finds the same room).
    const QPoint at(300, 200);
    // Worked out once, before either idea exists, so both rounds aim at the same place in the
    // scene.
    const QPointF scenePoint = map->canvasView()->mapToScene(at);
    QList<IdeaNode *> made;
    QList<QPointF> places;
    // Round 0 uses the frame with the view point, round 1 the canvas with the scene point. The two
    // positions are compared after the loop.
    for (int round = 0; round < 2; ++round) {
        if (round)
            m_map->docNode()->deleteChild(made.first());
        switch (which) {
        case 0: round ? map->canvas()->addTextIdeaAt(scenePoint) : map->addTextIdeaAt(at); break;
        case 1: round ? map->canvas()->newHyperlinkIdeaAt(scenePoint) : map->addHyperlinkIdeaAt(at); break;
        case 2: round ? map->canvas()->newTableIdeaAt(scenePoint) : map->addTableIdeaAt(at); break;
        default: round ? map->canvas()->newBibRefIdeaAt(scenePoint) : map->addBibRefIdeaAt(at); break;
        }
        // Closes title editors that are still open after an idea is made, so none is carried into
        // the next round or the read-only check.
        map->canvas()->closeTitleEditors();
        // The last idea among the node's children is taken as the new one. In round 1 the test
        // against made makes sure it is not the idea from round 0; that pointer is only compared,
        // since its node has been deleted.
        IdeaNode *last = nullptr;
        for (Orvan::Document::Node *child : m_map->docNode()->children()) {
            if (IdeaNode *idea = IdeaNode::dynamicCastFromNode(child))
                last = idea;
        }
        QVERIFY(last && !made.contains(last));
        QCOMPARE(last->ideaType(), kind);
        made << last;
        places << pointOf(last->position(0));
    }
    QCOMPARE(places.first(), places.last());

    // Nothing is made on a read-only map.
    const int children = m_map->docNode()->children().size();
    map->setReadOnly(true);
    map->addTextIdeaAt(at);
    QCOMPARE(m_map->docNode()->children().size(), children);
}

void tst_MapCommands::statusFromTheMenusActions()
{
    IdeaNode *first = m_map->idea(QStringLiteral("one"), Vec2D(0, 0));
    IdeaNode *second = m_map->idea(QStringLiteral("two"), Vec2D(200, 0));
    MindmapViewImpl *map = frame();
    const QStringList markers = m_map->doc()->documentSettings()->ideaMapStyle()->ideaStatusMarkerTextList();
    QVERIFY(markers.size() >= 2);
    // stranger is never handed to setStatusActions(), so the frame has no position for it.
    QAction zero(QStringLiteral("zero")), one(QStringLiteral("one")), stranger(QStringLiteral("other"));
    map->setStatusActions({&zero, &one});
    first->setSelected(true);
    second->setSelected(true);

    // An action the menu did not show changes nothing and records nothing.
    map->handleSelectedItemsChangeIdeaStatusClicked(&stranger);
    QCOMPARE(stack()->count(), 0);

    // The status is the action's position in the list given to the frame: one is second, so both
    // ideas get status 1 and the step text uses markers.at(1).
    map->handleSelectedItemsChangeIdeaStatusClicked(&one);
    QCOMPARE(first->status(), 1);
    QCOMPARE(second->status(), 1);
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(lastStepText(), QStringLiteral("set status to %1").arg(markers.at(1)));
}

void tst_MapCommands::linkStylePopupOffersTheStyleLinks()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(200, 0));
    IdeaNode *c = m_map->idea(QStringLiteral("c"), Vec2D(400, 0));
    LinkNode *styled = m_map->link(a, b);
    styled->setTitle(QStringLiteral("Bold"));
    styled->setIsStyle(true);
    // This link has a title but is not marked as a style, so it must not turn up in the menu.
    m_map->link(b, c)->setTitle(QStringLiteral("Plain"));
    MindmapViewImpl *map = frame();

    QMenu menu;
    map->fillLinkStylePopup(&menu, 16);

    const QList<QAction *> actions = menu.actions();
    QCOMPARE(actions.size(), 2);
    QCOMPARE(actions.at(0)->text(), QStringLiteral("default"));
    // The default entry carries the null id as text, while a style entry carries the id of its
    // link. The caller can tell them apart by the action's data alone.
    QCOMPARE(actions.at(0)->data().toString(), QUuid().toString());
    QCOMPARE(actions.at(1)->text(), QStringLiteral("Bold"));
    QCOMPARE(actions.at(1)->data().toString(), styled->id().toString());
}

void tst_MapCommands::ideaPutIntoTheSelectedLink()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    LinkNode *link = m_map->link(a, b);
    MindmapViewImpl *map = frame();
    // Makes sure that the canvas has an item for the link before the command is run on it.
    QVERIFY(map->canvas()->canvasLinkNodeFor(link));
    link->setSelected(true);
    const int before = m_map->docNode()->children().size();

    map->insertIdeaIntoLinks();

    QVERIFY(m_map->docNode()->children().size() > before);
    // Finds the new idea by elimination: it is the one that is neither a nor b.
    IdeaNode *inserted = nullptr;
    for (Orvan::Document::Node *child : m_map->docNode()->children()) {
        IdeaNode *idea = IdeaNode::dynamicCastFromNode(child);
        if (idea && idea != a && idea != b)
            inserted = idea;
    }
    QVERIFY(inserted);
    QVERIFY(inserted->isSelected());
    QVERIFY(Orvan::Document::IdeaTree::isConnectedTo(a, 0, inserted));
    // The command leaves the new idea selected with its title open for editing. The editor is
    // closed below, before the children are counted again.
    QVERIFY(!map->canvas()->itemsWithOpenTitleEdit().isEmpty());

    // A read-only map takes nothing.
    map->canvas()->closeTitleEditors();
    const int count = m_map->docNode()->children().size();
    // Selects the link that now leads to b, so the command has a target and only the read-only
    // state can hold it back.
    Orvan::Document::IdeaTree::upLink(b, 0)->setSelected(true);
    map->setReadOnly(true);
    map->insertIdeaIntoLinks();
    QCOMPARE(m_map->docNode()->children().size(), count);
}

void tst_MapCommands::linkPointQueries()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    IdeaNode *c = m_map->idea(QStringLiteral("c"), Vec2D(0, 400));
    LinkNode *plain = m_map->link(a, b);
    LinkNode *reference = m_map->rawLink(a, c, true);
    MindmapViewImpl *map = frame();

    plain->setSelected(true);
    QVERIFY(!map->canAddLinkPoint());
    QVERIFY(!map->canRemoveLinkPoint());

    // plain stays selected next to it: one reference in the selection is enough for a point to be
    // added.
    reference->setSelected(true);
    QVERIFY(map->canAddLinkPoint());
    QVERIFY(!map->canRemoveLinkPoint());

    // Three points leave one between the two ends, and that one can be removed.
    Vec2DList bent;
    bent.append(Vec2D(0, 0));
    bent.append(Vec2D(0.2, 0.5));
    bent.append(Vec2D(0, 1));
    reference->setPoints(bent);
    QVERIFY(map->canRemoveLinkPoint());
}

void tst_MapCommands::explosionPointRunsRoundTheBorder_data()
{
    QTest::addColumn<double>("h");
    QTest::addColumn<QPointF>("point");

    // The border of (-100, -50) to (300, 150).
    QTest::newRow("top left") << 0.0 << QPointF(-100, -50);
    // The whole part of h picks the side and the fraction the distance along it: 0.25 of the width
    // 400 is 100, so x = -100 + 100 = 0 on the top edge.
    QTest::newRow("along the top") << 0.25 << QPointF(0, -50);
    // Side 1 with fraction 0.5: half of the height 200 is 100, so y = -50 + 100 = 50 on the right
    // edge.
    QTest::newRow("down the right") << 1.5 << QPointF(300, 50);
    // The bottom edge is measured from the left: x = -100 + 0.75 * 400 = 200.
    QTest::newRow("along the bottom") << 2.75 << QPointF(200, 150);
    QTest::newRow("up the left") << 3.5 << QPointF(-100, 50);
}

void tst_MapCommands::explosionPointRunsRoundTheBorder()
{
    QFETCH(double, h);
    QFETCH(QPointF, point);
    QCOMPARE(MindmapViewImpl::explosionPoint(QRectF(-100, -50, 400, 200), h), point);
}

void tst_MapCommands::explodeSendsIdeasToTheBorder()
{
    const QList<IdeaNode *> ideas = tree(QStringLiteral("a"), 3, 0);
    MindmapViewImpl *map = frame();
    // Taken before the explosion, since the ideas move afterwards. It is the canvas node's
    // rectangle on layer 0, widened by 200 on every side.
    const QRectF border = m_map->doc()->canvasNode()->rect(0).adjusted(-200, -200, 200, 200);
    QSignalSpy messages(map, &MindmapViewImpl::logMessage);
    ideas.at(1)->setSelected(true);

    // On a read-only map neither a step nor a message may come out, so both counts are still zero
    // when the real run starts.
    map->setReadOnly(true);
    map->explode();
    QCOMPARE(stack()->count(), 0);
    QCOMPARE(messages.count(), 0);

    map->setReadOnly(false);
    // A fixed seed makes the random places the same on each run.
    map->seedExplosion(7);
    map->explode();

    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(0).toInt(), 3);
    QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Boom"));
    for (IdeaNode *idea : ideas) {
        const QPointF at = pointOf(idea->position(0));
        // Lying on one of the four edge lines is not enough, because those lines run on past the
        // corners. The contains() check below rules that out, with a margin of 1 for rounding.
        const bool onBorder = qFuzzyCompare(at.x(), border.left()) || qFuzzyCompare(at.x(), border.right())
                              || qFuzzyCompare(at.y(), border.top()) || qFuzzyCompare(at.y(), border.bottom());
        QVERIFY2(onBorder && border.adjusted(-1, -1, 1, 1).contains(at), qPrintable(idea->title()));
    }
    // The idea that was selected is not deleted with the links.
    QVERIFY(ideas.at(1)->isLive());
    QCOMPARE(stack()->count(), 1);
    QCOMPARE(lastStepText(), QStringLiteral("explode"));
}

void tst_MapCommands::linkPointInTheLongestSegment()
{
    IdeaNode *a = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(400, 0));
    IdeaNode *c = m_map->idea(QStringLiteral("c"), Vec2D(0, 400));
    LinkNode *plain = m_map->link(a, b);
    LinkNode *reference = m_map->rawLink(a, c, true);
    Vec2DList bent;
    // The segments measure 0.2 and about 0.89, the second being (0.4, 0.8) long, so the new point
    // belongs between the second and the third point.
    bent.append(Vec2D(0, 0));
    bent.append(Vec2D(0, 0.2));
    bent.append(Vec2D(0.4, 1));
    reference->setPoints(bent);
    const Vec2DList straight = plain->points();
    MindmapViewImpl *map = frame();
    plain->setSelected(true);
    reference->setSelected(true);

    map->addLinkPoint();

    const Vec2DList points = reference->points();
    QCOMPARE(points.count(), 4);
    // The middle of (0, 0.2) and (0.4, 1) is (0.2, 0.6). It goes in at index 2 and pushes the old
    // end point to index 3.
    QCOMPARE(pointOf(points.point(2)), QPointF(0.2, 0.6));
    QCOMPARE(pointOf(points.point(3)), QPointF(0.4, 1));
    // Only reference links take points.
    QCOMPARE(plain->points().count(), straight.count());
    stack()->undo();
    QCOMPARE(reference->points().count(), 3);
}

void tst_MapCommands::hideTitle()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("a"), Vec2D(0, 0));
    MindmapViewImpl *map = frame();
    idea->setSelected(true);

    map->hideTitle();

    // Hiding shows up as a value of the title location, so the title has no other location while
    // it is hidden.
    QCOMPARE(idea->titleLocation(), 5);
}

void tst_MapCommands::layerForEachSelectedIdea()
{
    IdeaNode *first = m_map->idea(QStringLiteral("First"), Vec2D(0, 0));
    IdeaNode *second = m_map->idea(QStringLiteral("Second"), Vec2D(200, 0));
    IdeaNode *other = m_map->idea(QStringLiteral("Other"), Vec2D(400, 0));
    MindmapViewImpl *map = frame();
    // layerChanged is overloaded, and qOverload<>() picks the signal without arguments.
    QSignalSpy changed(map, qOverload<>(&MindmapViewImpl::layerChanged));
    first->setSelected(true);
    second->setSelected(true);

    map->createLayerForSelectedIdeas();

    // One layer is added for each of the two selected ideas and the first layer stays, which makes
    // three. The new ones take the ideas' titles as names.
    QCOMPARE(m_map->docNode()->noOfLayers(), 3);
    QCOMPARE(m_map->docNode()->layerName(1), QStringLiteral("First"));
    QCOMPARE(m_map->docNode()->layerName(2), QStringLiteral("Second"));
    // A new layer shows its own idea only. The other selected idea is hidden there, just like the
    // one that was not selected.
    QVERIFY(first->isVisible(1) && !second->isVisible(1) && !other->isVisible(1));
    QVERIFY(second->isVisible(2) && !first->isVisible(2) && !other->isVisible(2));
    QVERIFY(other->isVisible(0));
    // Two layers were added, but the signal comes once for the whole command.
    QCOMPARE(changed.count(), 1);
}

TW_TEST_MAIN(tst_MapCommands)
#include "tst_mapcommands.moc"
