// The map view frame: its document, its selection batches, its style commands and queries,
// its modes, its timers and the wheel, through the frame and the view widget it shows.

#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/model/ShapeNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/IdeaMapStyle.h"
#include "framework/app/AppEnv.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "shapes/base/Shape.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/mapview/MapCanvasFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

#include <algorithm>
#include <functional>
#include <memory>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;
namespace Enums = Orvan::Global::Enums;
namespace Kinds = Orvan::Document::IdeaNodeTypes;

namespace {

// Remembers where the last double click reached a view: on its viewport and on its scene,
// as the view stood then.
class DoubleClickWatch : public QObject
{
public:
    // A graphics view gets its mouse events through its viewport, so the filter is installed there
    // and not on the view itself.
    explicit DoubleClickWatch(QGraphicsView *view)
        : m_view(view)
    {
        view->viewport()->installEventFilter(this);
    }

    QPoint position;
    // Mapped at the moment of the click, because scrolling or zooming afterwards would make the
    // same viewport point mean another place.
    QPointF scenePosition;
    int count = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::MouseButtonDblClick) {
            // The cast is valid only because the event type was checked first. The position is in
            // viewport coordinates, which is what mapToScene expects.
            position = static_cast<QMouseEvent *>(event)->pos();
            scenePosition = m_view->mapToScene(position);
            ++count;
        }
        // Lets the event go on to the view. Returning true would swallow the double click, and the
        // map would never make its idea.
        return false;
    }

private:
    // Not owned; the view has to outlive the watch.
    QGraphicsView *m_view;
};

} // namespace

// Each case has a new document from init, and a frame that is built only when a test first calls
// frame(). Most behaviour is read from the document, its undo stack and the signals of the frame,
// so the moment at which the frame is built decides which steps are counted.
class tst_MapFrame : public QObject, private TestSupport::MapCanvasFixture
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void nestedBatchesAnnounceTheSelectionOnce();
    void editBlockedCommandsRecordNothing_data();
    void editBlockedCommandsRecordNothing();
    void fillColourLeavesTheAutomaticColourInOneStep();
    void styleCommandsWithoutSelection_data();
    void styleCommandsWithoutSelection();
    void commandsActOnTheirKindOfItem();
    void linkStyleOfAnIdeaStylesItsBranch();
    void shapeWithoutSelectionIsKeptInOneShapeNode();
    void availableShapesNameEachShapeOnce();
    void selectionOrDefaultQueries_data();
    void selectionOrDefaultQueries();
    void queriesWithoutSelectionAnswerTheDefault();
    void modesAndTheirRefusals();
    void selectionCountsAndQueries();
    void wheelZoomsOnlyWithControl_data();
    void wheelZoomsOnlyWithControl();
    void rateMonitorClearsItsCountersEachSecond_data();
    void rateMonitorClearsItsCountersEachSecond();
    void emptyMapTakesItsFirstIdeaAtAQuarterOfTheView();
    void ideaComingAnotherWayEndsTheWaitForTheFirst();
    void attachingKeepsAnExistingHistory();
    void anotherDocumentIsHeardAlone();
    void titleEditorOpenMakesUndoCloseIt();
    void placeholderHyperlinkIdea();
    void startUpWithoutAutofitLeavesTheView();
    void imageMapIsTheCanvasOnesForTheWeb();

private:
    using Command = std::function<void(MindmapViewImpl *)>;
    // Steps are counted as far as they can be undone: a command that changed nothing leaves no
    // step at all.
    Orvan::Document::DocumentUndoStack *stack() const { return m_map->doc()->undoStack(); }
    // Fetched from the document at each call, so it does not go stale when init makes a new map.
    Orvan::Document::IdeaMapStyle *style() const { return m_map->doc()->documentSettings()->ideaMapStyle(); }
    // A frame over the fixture's document as a person meets it: built, with nothing of its
    // building to undo, the way the map view manager makes one. Showing it takes the selection.
    MindmapViewImpl *frame()
    {
        // Only the first call clears the history and builds the frame. What a test sets up before
        // that call leaves no steps, while changes made later are recorded, so those tests have to
        // clear the stack themselves before counting.
        if (!m_frame) {
            m_map->doc()->clearUndoStack();
            // Made without a parent, so the unique pointer is its only owner.
            m_frame.reset(new MindmapViewImpl(nullptr, "mmview", {}, nullptr, m_map->doc()));
        }
        return m_frame.get();
    }
    bool showFrame()
    {
        // The fixed size makes positions predictable: a quarter of 800 by 600 is the point 200,
        // 150.
        frame()->resize(800, 600);
        frame()->show();
        // Runs the event loop until the window is exposed and answers false if that does not
        // happen in time, so callers verify the result.
        return QTest::qWaitForWindowExposed(frame());
    }
    // An idea at the origin. It becomes the centre of a tree only through the links a test adds.
    IdeaNode *central() { return m_map->idea(QStringLiteral("Centre"), Vec2D(0, 0)); }
    int shapeNodeCount() const
    {
        int count = 0;
        // toShapeNode gives null for other kinds of resource, which are thereby left out.
        for (Orvan::Document::Node *child : m_map->doc()->resourcesNode()->children())
            count += Orvan::Document::ShapeNode::toShapeNode(child) ? 1 : 0;
        return count;
    }

    // Has to be gone before the document is dropped, as the frame shows that document.
    std::unique_ptr<MindmapViewImpl> m_frame;
};

void tst_MapFrame::initTestCase()
{
    createShapes();
}

void tst_MapFrame::init()
{
    // Comes first, since the two calls below work on the document it makes.
    newMap();
    // The test holds the document as a window would, so that the frame never deletes it; its
    // style changes are recorded as a new document's are.
    m_map->doc()->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    m_map->doc()->documentSettings()->connectStyles();
}

void tst_MapFrame::cleanup()
{
    // The order matters: the frame goes while the test still holds the document, then that hold is
    // released, and only then is the map dropped. Released earlier, the document would be left to
    // the frame alone.
    m_frame.reset();
    m_map->doc()->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    dropMap();
}

void tst_MapFrame::nestedBatchesAnnounceTheSelectionOnce()
{
    central();
    MindmapViewImpl *map = frame();
    QSignalSpy announced(map, &MindmapViewImpl::selectionChanged);

    // Batches nest: the inner end announces nothing although three changes were reported, and the
    // outer end turns all three into one signal.
    map->beginSelectionBatch();
    map->beginSelectionBatch();
    map->emitSelectionChanged();
    map->emitSelectionChanged();
    map->emitSelectionChanged();
    map->endSelectionBatch();
    QCOMPARE(announced.count(), 0);
    map->endSelectionBatch();
    QCOMPARE(announced.count(), 1);

    // A batch in which nothing changed announces nothing.
    map->beginSelectionBatch();
    // The signal depends on a change within the batch and not on the batch itself, so the count
    // stays at 1.
    map->endSelectionBatch();
    QCOMPARE(announced.count(), 1);
    // The map's own selection reaches the frame's listeners through the batch.
    map->beginSelectionBatch();
    m_map->docNode()->clearSelection();
    m_map->idea(QStringLiteral("b"), Vec2D(300, 0))->setSelected(true);
    // Clearing the selection and selecting the new idea together raise the count by just one, from
    // 1 to 2.
    map->endSelectionBatch();
    QCOMPARE(announced.count(), 2);
}

// The number picks one of the three ways to block editing, each of which must stop the same list
// of commands.
void tst_MapFrame::editBlockedCommandsRecordNothing_data()
{
    QTest::addColumn<int>("blockedBy");
    QTest::newRow("read-only") << 0;
    QTest::newRow("presentation") << 1;
    QTest::newRow("locked document") << 2;
}

void tst_MapFrame::editBlockedCommandsRecordNothing()
{
    QFETCH(int, blockedBy);
    IdeaNode *idea = central();
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(200, 0));
    LinkNode *link = m_map->link(idea, child);
    MindmapViewImpl *map = frame();
    // An idea and a link are both selected, so each command finds an item of its kind and its
    // refusal cannot come from a lack of targets.
    idea->setSelected(true);
    link->setSelected(true);
    if (blockedBy == 0)
        map->setReadOnly(true);
    else if (blockedBy == 1)
        map->setPresentationMode(true);
    else
        m_map->doc()->setLocked(true);
    // All three causes are seen through this one query, which proves that the block is in force
    // before the commands run.
    QVERIFY(map->isEditBlocked());
    const int steps = stack()->index();
    // A shape that really exists, so that setShape is stopped by the block and not by an unknown
    // id.
    const QUuid shape = Orvan::ShapeLib::allShapes().constFirst()->id();

    const QVector<Command> commands{
        [](MindmapViewImpl *m) { m->setFillColor(Qt::red); },
        [](MindmapViewImpl *m) { m->setFillStyle(3); },
        [](MindmapViewImpl *m) { m->setIdeaLineColor(Qt::blue); },
        [](MindmapViewImpl *m) { m->setLineColorToTransparent(); },
        [](MindmapViewImpl *m) { m->setItemLineWidth(7); },
        [](MindmapViewImpl *m) { m->setLineColor(Qt::green); },
        [](MindmapViewImpl *m) { m->setLinkArrowStyle(Enums::ArrowStyleFilled); },
        [](MindmapViewImpl *m) { m->setLinkDirectionAndArrowStyle(Enums::DirectionBothWays, Enums::ArrowStyleNone); },
        [](MindmapViewImpl *m) { m->setLinkLineStyleOrganic(); },
        [](MindmapViewImpl *m) { m->setLinkTitleLocationHidden(); },
        [](MindmapViewImpl *m) { m->setDontUseGraduatedLineWidth(); },
        [](MindmapViewImpl *m) { m->setUseAutomaticFillColor(false); },
        [](MindmapViewImpl *m) { m->setAutomaticFillColorAlgorithm(Enums::AutoFillTextColorPriority); },
        [](MindmapViewImpl *m) { m->underneathAlignTitle(); },
        [shape](MindmapViewImpl *m) { m->setShape(shape); },
    };
    for (const Command &command : commands)
        command(map);
    // Checked once after the whole list: a single command that recorded a step would move the
    // index.
    QCOMPARE(stack()->index(), steps);
    QCOMPARE(idea->fillColor() == QColor(Qt::red), false);
}

void tst_MapFrame::fillColourLeavesTheAutomaticColourInOneStep()
{
    IdeaNode *idea = central();
    idea->setAutomaticFillColor(true);
    // Read while the colour is automatic, so it is the drawn colour that the undo must bring back.
    const QColor before = idea->fillColor();
    MindmapViewImpl *map = frame();
    idea->setSelected(true);
    // Selecting is not an undoable step, and switching on the automatic colour happened before the
    // frame was built, so the count starts at 0.
    QCOMPARE(stack()->index(), 0);

    // Two things change, the automatic flag and the colour, but they share one step, so one undo
    // cannot leave the idea halfway.
    map->setFillColor(QColor(10, 20, 30));
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change fill color"));
    QVERIFY(!idea->useAutomaticFillColor());
    QCOMPARE(idea->fillColor(), QColor(10, 20, 30));

    stack()->undo();
    QVERIFY(idea->useAutomaticFillColor());
    QCOMPARE(idea->fillColor(), before);
    // Setting what every selected item already has records nothing.
    stack()->redo();
    // After the redo the idea already has this colour, so the index stays at 1.
    map->setFillColor(QColor(10, 20, 30));
    QCOMPARE(stack()->index(), 1);
}

// The number selects a branch of the switch in the test. An empty step name means that the command
// must record nothing.
void tst_MapFrame::styleCommandsWithoutSelection_data()
{
    QTest::addColumn<int>("command");
    QTest::addColumn<QString>("step");

    QTest::newRow("fill colour") << 0 << QStringLiteral("change fill color");
    QTest::newRow("fill style") << 1 << QStringLiteral("change fill style");
    QTest::newRow("line width") << 2 << QStringLiteral("change line width");
    QTest::newRow("link direction and arrow") << 3 << QStringLiteral("change link direction and arrow style");
    QTest::newRow("idea outline") << 4 << QStringLiteral("change idea outline color");
    QTest::newRow("link colour algorithm: none") << 5 << QString();
    QTest::newRow("graduated width: none") << 6 << QString();
}

// With nothing selected a command with a document default sets it in one step; one without
// records nothing and leaves the defaults alone.
void tst_MapFrame::styleCommandsWithoutSelection()
{
    QFETCH(int, command);
    QFETCH(QString, step);
    central();
    MindmapViewImpl *map = frame();
    Orvan::Document::IdeaMapStyle *mapStyle = style();
    // Both values are read first and compared at the end for all rows, so a command that touches a
    // default not its own is caught as well.
    const int algorithm = mapStyle->defaultLinkLineColorAlgorithm();
    const bool graduated = mapStyle->defaultLinkUseGraduatedLineWidth();
    // The rows rest on this: with an item selected the commands would style that item.
    QVERIFY(!map->hasSelection());

    switch (command) {
    case 0:
        map->setFillColor(QColor(1, 2, 3));
        QCOMPARE(mapStyle->defaultIdeaFillColor(Kinds::Text), QColor(1, 2, 3));
        break;
    case 1:
        map->setFillStyle(4);
        QCOMPARE(mapStyle->defaultIdeaFillStyle(Kinds::Text), 4);
        break;
    case 2:
        map->setItemLineWidth(9);
        QCOMPARE(mapStyle->defaultLinkLineWidth(), 9);
        break;
    case 3:
        map->setLinkDirectionAndArrowStyle(Enums::DirectionRightToLeft, Enums::ArrowStyleTriangle);
        QCOMPARE(mapStyle->defaultLinkDirection(), int(Enums::DirectionRightToLeft));
        QCOMPARE(mapStyle->defaultLinkArrowStyle(), int(Enums::ArrowStyleTriangle));
        break;
    case 4:
        map->setIdeaLineColor(QColor(4, 5, 6));
        // Read for image ideas, which shows that the outline default is set for more than the text
        // kind.
        QCOMPARE(mapStyle->defaultIdeaLineColor(Kinds::Image), QColor(4, 5, 6));
        break;
    case 5:
        map->setLinkLineColorAlgorithm(Enums::LinkLineColorDownIdea);
        break;
    default:
        // Asks for the opposite of the present value, as a call with the same value would change
        // nothing even if it worked.
        map->setUseGraduatedLineWidth(!graduated);
        break;
    }
    // Rows with a step name expect one step and the others none. The history was emptied when the
    // frame was built.
    QCOMPARE(stack()->index(), step.isEmpty() ? 0 : 1);
    if (!step.isEmpty())
        QCOMPARE(stack()->undoText(), step);
    QCOMPARE(mapStyle->defaultLinkLineColorAlgorithm(), algorithm);
    QCOMPARE(mapStyle->defaultLinkUseGraduatedLineWidth(), graduated);
}

void tst_MapFrame::commandsActOnTheirKindOfItem()
{
    IdeaNode *idea = central();
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(200, 0));
    LinkNode *link = m_map->link(idea, child);
    const QColor ideaLine = idea->lineColor();
    const QColor linkLine = link->lineColor();
    MindmapViewImpl *map = frame();

    // Line colour is for links: on ideas alone it changes nothing and records nothing.
    idea->setSelected(true);
    map->setLineColor(QColor(200, 0, 0));
    QCOMPARE(idea->lineColor(), ideaLine);
    QCOMPARE(stack()->index(), 0);
    // The outline colour is for ideas.
    m_map->docNode()->clearSelection();
    link->setSelected(true);
    link->setLinkLineColorAlgorithm(Enums::LinkLineColorGradient);
    // The frame exists by now, so setting the algorithm was recorded. Clearing makes the counts
    // below start at 0.
    m_map->doc()->clearUndoStack();
    map->setIdeaLineColor(QColor(0, 200, 0));
    // The outline command finds only a link selected and leaves it alone, just as the line command
    // left the idea alone above.
    QCOMPARE(link->lineColor(), linkLine);
    QCOMPARE(stack()->index(), 0);
    // A line colour of its own ends the link's colour algorithm, in the same step.
    map->setLineColor(QColor(0, 0, 200));
    QCOMPARE(link->lineColor(), QColor(0, 0, 200));
    QCOMPARE(link->linkLineColorAlgorithm(), int(Enums::LinkLineColorNone));
    QCOMPARE(stack()->index(), 1);
    stack()->undo();
    // Undoing brings the gradient back, which proves that switching it off belonged to the same
    // step as the colour.
    QCOMPARE(link->linkLineColorAlgorithm(), int(Enums::LinkLineColorGradient));

    // An untitled idea gets the fill style, and so do new ideas.
    m_map->docNode()->clearSelection();
    IdeaNode *untitled = m_map->idea(QString(), Vec2D(0, 300));
    untitled->setSelected(true);
    m_map->doc()->clearUndoStack();
    map->setFillStyle(5);
    QCOMPARE(untitled->fillStyle(), 5);
    QCOMPARE(style()->defaultIdeaFillStyle(Kinds::Text), 5);
    // The change of the idea and the change of the default are one step.
    QCOMPARE(stack()->index(), 1);
}

void tst_MapFrame::linkStyleOfAnIdeaStylesItsBranch()
{
    IdeaNode *root = central();
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(200, 0));
    IdeaNode *grandchild = m_map->idea(QStringLiteral("grandchild"), Vec2D(400, 0));
    LinkNode *upper = m_map->link(root, child);
    LinkNode *lower = m_map->link(child, grandchild);
    MindmapViewImpl *map = frame();
    // No link is selected here; the command finds the links through the selected idea.
    child->setSelected(true);
    map->setLinkLineStyleOrganic();
    // The selected idea's own up link keeps its style; the links below it change.
    QCOMPARE(upper->lineStyle(), int(Enums::LineStylePolygon));
    QCOMPARE(lower->lineStyle(), int(Enums::LineStyleOrganic));
    // The whole branch is restyled in one step, however many links it has.
    QCOMPARE(stack()->index(), 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change link style"));
}

void tst_MapFrame::shapeWithoutSelectionIsKeptInOneShapeNode()
{
    central();
    MindmapViewImpl *map = frame();
    Orvan::ShapeLib::Shape *shape = Orvan::ShapeLib::allShapes().constLast();
    const int before = shapeNodeCount();

    map->setShape(shape->id());
    QCOMPARE(shapeNodeCount(), before + 1);
    QCOMPARE(stack()->undoText(), QStringLiteral("change idea shape"));
    map->setShape(shape->id());
    // The second call with the same shape uses the node made by the first, so repeated choices do
    // not fill the document with copies.
    QCOMPARE(shapeNodeCount(), before + 1);

    // The default names the holder node in the resources and not the library shape, so the id has
    // to be looked up there.
    const QUuid holderId = style()->defaultIdeaShapeUuid(Kinds::Text);
    Orvan::Document::ShapeNode *holder = Orvan::Document::findResourceShapeNode(m_map->docNode(), holderId);
    QVERIFY(holder);
    // Compared by content, as the holder keeps a shape of its own. The name is checked separately
    // below.
    QVERIFY(holder->shape()->isEqual(shape));
    QCOMPARE(style()->defaultIdeaShapeName(Kinds::Text), shape->name());
    // An identity no shape has changes nothing.
    const int steps = stack()->index();
    // A freshly made id belongs to no shape, so the command has nothing to apply and records no
    // step.
    map->setShape(QUuid::createUuid());
    QCOMPARE(stack()->index(), steps);
}

void tst_MapFrame::availableShapesNameEachShapeOnce()
{
    // As a loaded map holds them: a shape node for each idea, copies of library shapes, and
    // here two copies of a shape of the document's own.
    central();
    const QList<Orvan::ShapeLib::Shape *> library = Orvan::ShapeLib::allShapes();
    // The loop below uses the first and the last library shape, which are different only if there
    // are at least two.
    QVERIFY(library.size() > 1);
    // Copies a library shape into a new resource node. The name is set on the copy, so the library
    // keeps its own. A failing check inside ends only this lambda, not the test.
    const auto addShapeNode = [this](const Orvan::ShapeLib::Shape *from, const QString &name) {
        Orvan::Document::ShapeNode *node = Orvan::Document::createShapeNode(m_map->doc()->resourcesNode(), QString());
        QVERIFY(node);
        node->makeShapeFromShape(from);
        if (!name.isEmpty())
            node->shape()->setName(name);
    };
    // Even numbers take the first shape and odd ones the last, so each of the two is copied twice.
    for (int i = 0; i < 4; ++i)
        addShapeNode(library.at(i % 2 ? library.size() - 1 : 0), QString());
    // The drawing is that of the first library shape, but the name is different, which is what
    // makes it a shape of the document's own.
    addShapeNode(library.first(), QStringLiteral("handmade"));
    addShapeNode(library.first(), QStringLiteral("handmade"));

    const QList<Orvan::ShapeLib::Shape *> shapes = frame()->shapeNodes();
    // Six nodes were added, yet the list grows by one: the four plain copies count as their
    // library shapes, and the two handmade ones count once.
    QCOMPARE(shapes.size(), library.size() + 1);
    // contains compares pointers, so the list must hold the library's own objects and not the
    // copies. The cast only fits the list's element type; nothing is changed through it.
    for (const Orvan::ShapeLib::Shape *shape : library)
        QVERIFY(shapes.contains(const_cast<Orvan::ShapeLib::Shape *>(shape)));
    const auto handmade = std::count_if(shapes.cbegin(), shapes.cend(), [](const Orvan::ShapeLib::Shape *shape) {
        return shape->name() == QLatin1String("handmade");
    });
    QCOMPARE(int(handmade), 1);
}

// Each width makes one selected idea. -1 means that they differ, and the 4 of the empty row is the
// document default the test sets.
void tst_MapFrame::selectionOrDefaultQueries_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("width");

    QTest::newRow("two widths differ") << QList<int>{2, 3} << -1;
    QTest::newRow("all alike") << QList<int>{3, 3} << 3;
    QTest::newRow("nothing selected") << QList<int>{} << 4;
}

void tst_MapFrame::selectionOrDefaultQueries()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, width);
    central();
    // 4 differs from the widths in the other rows, so an answer taken from the default by mistake
    // would fail there.
    style()->setDefaultLinkLineWidth(4);
    QVector<IdeaNode *> ideas;
    for (int i = 0; i < widths.size(); ++i) {
        // The first idea is placed at 200 and the second at 400, clear of the central one at 0.
        IdeaNode *idea = m_map->idea(QString::number(i), Vec2D(200 * (i + 1), 0));
        idea->setLineWidth(widths.at(i));
        // Coloured by hand: an idea coloured automatically answers the colour it is drawn in.
        idea->setAutomaticFillColor(false);
        // The first idea gets red 0 and the second red 10, so the colours differ even in the row
        // whose widths are alike.
        idea->setFillColor(QColor(10 * i, 0, 0));
        ideas.append(idea);
    }
    MindmapViewImpl *map = frame();
    for (IdeaNode *idea : ideas)
        idea->setSelected(true);
    QCOMPARE(map->selectedItemsLineWidth(), width);
    const MindmapView::ColorAnswer fill = map->selectedItemsFillColor();
    if (widths.size() > 1) {
        // Colours answer the first met, marked as not shared.
        QCOMPARE(fill, MindmapView::ColorAnswer(QColor(0, 0, 0), false));
    } else {
        // Without a selection the default is the only colour there is, so it is marked as shared.
        QCOMPARE(fill, MindmapView::ColorAnswer(style()->defaultIdeaFillColor(Kinds::Text), true));
    }
}

void tst_MapFrame::queriesWithoutSelectionAnswerTheDefault()
{
    central();
    MindmapViewImpl *map = frame();
    Orvan::Document::IdeaMapStyle *s = style();
    // Each answer is compared with the document's own default and not with a fixed number, so the
    // test holds when a default changes.
    QCOMPARE(map->selectedItemsFillStyle(), s->defaultIdeaFillStyle(Kinds::Text));
    QCOMPARE(map->selectedItemsLineWidth(), s->defaultLinkLineWidth());
    QCOMPARE(map->selectedLinksDirection(), s->defaultLinkDirection());
    QCOMPARE(map->selectedLinksArrowStyle(), s->defaultLinkArrowStyle());
    QCOMPARE(map->selectedIdeasTitleLocation(), s->defaultIdeaTitleAlignment(Kinds::Text));
    QCOMPARE(map->selectedItemsLineColor(), MindmapView::ColorAnswer(s->defaultLinkLineColor(), true));
    QCOMPARE(map->selectedIdeasLineColor(), MindmapView::ColorAnswer(s->defaultIdeaLineColor(Kinds::Text), true));
    QCOMPARE(map->selectedIdeasOrientation(), 1);
    // Adds to the comparisons above, which would also pass if a default were itself -1; that value
    // is kept for answers without a common value.
    for (int answer : {map->selectedItemsFillStyle(), map->selectedItemsLineWidth(), map->selectedLinksDirection(),
                       map->selectedLinksArrowStyle(), map->selectedIdeasTitleLocation()})
        QVERIFY(answer != -1);
    // Without a selected link there is no link algorithm to show; without ideas no layout.
    QCOMPARE(map->selectedLinkLineColorAlgorithm(), -1);
    QCOMPARE(map->selectedIdeasSubtreeLayout(), -1);
    // -1 here is neither yes nor no: without a selected idea there is no subtree to ask about.
    QCOMPARE(map->canCollapseSelectedSubtrees(), -1);
}

// Walks one frame through the link modes, so each part depends on the selection and mode that the
// part before it left behind.
void tst_MapFrame::modesAndTheirRefusals()
{
    IdeaNode *a = central();
    IdeaNode *b = m_map->idea(QStringLiteral("b"), Vec2D(300, 0));
    MindmapViewImpl *map = frame();
    QSignalSpy messages(map, &MindmapViewImpl::logMessage);
    Canvas *canvas = map->canvas();

    // One selected idea: the link starts from it at once.
    a->setSelected(true);
    map->setCreateLinks(true);
    QCOMPARE(canvas->mode(), int(CanvasStateRoot::LinkInProgressMode));
    QVERIFY(map->isCreateLinks());
    QCOMPARE(messages.count(), 1);
    // The first argument of the signal is a number sent along with the text, and the rate message
    // further down carries the same one.
    QCOMPARE(messages.first().at(0).toInt(), 7);
    QCOMPARE(messages.first().at(1).toString(), QStringLiteral("Now click on a second idea to create the link."));
    map->setCreateLinks(false);
    QCOMPARE(canvas->mode(), int(CanvasStateRoot::NormalMode));
    // Leaving the mode also drops the link that was begun, so it cannot be finished by a later
    // click.
    QVERIFY(!canvas->hasLinkStart());

    // Two selected: the mode waits for a click.
    b->setSelected(true);
    map->setCreateLinks(true);
    // With two ideas selected there is no single start, so no link is in progress yet, unlike the
    // case above.
    QCOMPARE(canvas->mode(), int(CanvasStateRoot::CreateLinksMode));
    map->setCreateLinks(false);

    // Auto-link needs exactly one selected idea.
    messages.clear();
    map->setCreateLinkedIdeas(true);
    // Both ideas are still selected, so the request is refused: the mode does not change, and the
    // message is the only effect.
    QCOMPARE(canvas->mode(), int(CanvasStateRoot::NormalMode));
    QCOMPARE(messages.count(), 1);
    QCOMPARE(messages.first().at(1).toString(),
             QStringLiteral("Must have exactly one idea selected to enable auto-link."));

    // A read-only map refuses the link mode, not the others.
    map->setReadOnly(true);
    map->setCreateLinks(true);
    QCOMPARE(canvas->mode(), int(CanvasStateRoot::NormalMode));
    m_map->docNode()->clearSelection();
    // Still read-only at this point. Turning and tilting is let through, so this mode must not be
    // tied to the editing block.
    map->setRotateAndTilt(true);
    QVERIFY(map->isRotateAndTilt());
}

void tst_MapFrame::selectionCountsAndQueries()
{
    IdeaNode *root = central();
    IdeaNode *child = m_map->idea(QStringLiteral("child"), Vec2D(200, 0));
    IdeaNode *other = m_map->idea(QStringLiteral("other"), Vec2D(0, 300));
    LinkNode *link = m_map->link(root, child);
    // Hidden but still in the document, so the visible count is 2 of the 3 ideas.
    other->setVisible(0, false);
    MindmapViewImpl *map = frame();
    QCOMPARE(map->visibleIdeaCount(), 2);
    QCOMPARE(map->visibleLinkCount(), 1);

    root->setSelected(true);
    child->setSelected(true);
    // Two ideas selected are enough for the command by level, while the one by type is off for the
    // same selection.
    QVERIFY(map->canSelectSameLevelIdeas());
    QVERIFY(!map->canSelectSameTypeIdeas());
    QVERIFY(!map->isSingleIdeaSelected());
    QCOMPARE(map->selectedIdeaCount(), 2);
    // Both selected ideas are asked, but the child has a link coming in from the root, so only the
    // root counts as central.
    QCOMPARE(map->selectedCentralIdeaCount(), 1);
    // The root has a child that is not folded away, so there is something to collapse and nothing
    // to expand.
    QCOMPARE(map->canCollapseSelectedSubtrees(), 1);
    QCOMPARE(map->canExpandSelectedSubtrees(), 0);

    m_map->docNode()->clearSelection();
    link->setSelected(true);
    QVERIFY(map->hasSelectedLinks());
    QVERIFY(map->canSelectSubtreeLinks());
    // The offers follow the kind of item selected: with only a link, its subtree is offered and
    // the idea levels are not.
    QVERIFY(!map->canSelectSameLevelIdeas());
    QCOMPARE(map->selectedLinkCount(), 1);
}

void tst_MapFrame::wheelZoomsOnlyWithControl_data()
{
    QTest::addColumn<int>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<double>("zoom");

    QTest::newRow("control, up") << 120 << int(Qt::ControlModifier) << 1.1;
    // A delta of 0 falls on the side of zooming in, so only a negative delta zooms out.
    QTest::newRow("control, no turn zooms in") << 0 << int(Qt::ControlModifier) << 1.1;
    // One notch down gives 0.9 and not the inverse of 1.1, which would be about 0.909, so a notch
    // up and one down do not cancel out.
    QTest::newRow("control, down") << -120 << int(Qt::ControlModifier) << 0.9;
    QTest::newRow("control and shift") << 120 << int(Qt::ControlModifier | Qt::ShiftModifier) << 1.1;
    QTest::newRow("no control") << 120 << int(Qt::NoModifier) << 1.0;
}

void tst_MapFrame::wheelZoomsOnlyWithControl()
{
    QFETCH(int, delta);
    QFETCH(int, modifiers);
    QFETCH(double, zoom);
    central();
    QVERIFY(showFrame());
    MindmapViewImpl *map = frame();
    // Sets a known start after showing, as the expected values are 1.0 times the factor.
    map->setZoom(1.0);
    QWidget *viewport = map->canvasView()->viewport();
    const QPoint at = viewport->rect().center();
    // The third argument, the pixel delta, stays empty, and the turn is the vertical part of the
    // angle delta. The modifiers travel in the event itself, so no key has to be pressed.
    QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                      Qt::KeyboardModifiers(modifiers), Qt::NoScrollPhase, false);
    QApplication::sendEvent(viewport, &wheel);
    // The zoom runs there in a short animation.
    QTRY_VERIFY(qAbs(map->canvas()->zoom() - zoom) < 1e-9);
}

// Both rows expect the counters to be cleared; they differ only in whether a message is sent.
void tst_MapFrame::rateMonitorClearsItsCountersEachSecond_data()
{
    QTest::addColumn<bool>("shown");
    QTest::newRow("rate shown") << true;
    QTest::newRow("rate not shown") << false;
}

void tst_MapFrame::rateMonitorClearsItsCountersEachSecond()
{
    QFETCH(bool, shown);
    central();
    MindmapViewImpl *map = frame();
    map->setEnableShowUpdateRate(shown);
    QCOMPARE(map->rateTimer()->interval(), 1000);
    // The timer runs even when the rate is not shown, since the counters have to be cleared either
    // way.
    QVERIFY(map->rateTimer()->isActive());
    QSignalSpy tick(map->rateTimer(), &QTimer::timeout);
    // Waits for a tick first, so that nearly a full second is left before the next one. Started at
    // a random moment, the counters could be cleared before they are read.
    QVERIFY(tick.wait(2000));
    // Created after the first tick, so a message from that tick is not counted.
    QSignalSpy messages(map, &MindmapViewImpl::logMessage);

    map->setZoom(2.0);
    map->handlePinched();
    map->handleCanvasChanged({});
    QCOMPARE(map->pinchCount(), 1);
    // The camera update follows the zoom only once the event loop runs, so the test waits for it,
    // while the pinch is counted at once.
    QTRY_VERIFY(map->cameraUpdateCount() >= 1);
    QVERIFY(tick.wait(2000));
    QCOMPARE(map->pinchCount(), 0);
    QCOMPARE(map->cameraUpdateCount(), 0);
    QCOMPARE(map->canvasChangeCount(), 0);
    // The one message belongs to the second tick; with the rate not shown there is none.
    QCOMPARE(messages.count(), shown ? 1 : 0);
    if (shown) {
        QCOMPARE(messages.first().at(0).toInt(), 7);
        QVERIFY(messages.first().at(1).toString().endsWith(QStringLiteral("1 pinch gestures")));
    }
}

// An empty map starts in the mode for creating ideas and, once shown, gets a double click of its
// own. The test follows that click from the viewport through the scene to the position of the
// idea.
void tst_MapFrame::emptyMapTakesItsFirstIdeaAtAQuarterOfTheView()
{
    MindmapViewImpl *map = frame();
    Canvas *canvas = map->canvas();
    QCOMPARE(canvas->mode(), int(CanvasStateRoot::CreateIdeasMode));
    QVERIFY(canvas->canvasIdeaNodes().isEmpty());
    QVERIFY(showFrame());
    // Set up after showing and before the wait, so the double click has to come through the event
    // loop below.
    DoubleClickWatch watch(map->canvasView());

    QTRY_COMPARE_WITH_TIMEOUT(watch.count, 1, 3000);
    // The quarter is measured on the whole frame, 200, 150, and then mapped into the viewport,
    // whose corner need not be the corner of the frame.
    const QPoint expected = map->canvasView()->viewport()->mapFrom(map, QPoint(map->width() / 4, map->height() / 4));
    QCOMPARE(watch.position, expected);
    QCOMPARE(canvas->canvasIdeaNodes().size(), 1);
    CanvasIdeaNode *first = canvas->canvasIdeaNodes().constFirst();
    QVERIFY(first->isTitleEditVisible());
    // Uses the scene point noted during the click, as the view may have moved since, and turns it
    // into map coordinates, in which ideas are placed.
    const QPointF clicked = canvas->mapPoint(watch.scenePosition);
    // Snapping to the nearest grid point shifts a position by at most half the diagonal of a cell,
    // about 0.71 of the line distance, so the limit of 0.75 below covers it.
    const QPointF placed = pointOf(first->idea()->position(canvas->layer()));
    // Where the double click landed, up to the grid it snaps to.
    QVERIFY2(QLineF(placed, clicked).length() <= canvas->gridLineDistance() * 0.75,
             qPrintable(QStringLiteral("%1,%2 %3,%4").arg(placed.x()).arg(placed.y()).arg(clicked.x()).arg(clicked.y())));
    // Creating the first idea does not leave the mode, so the next click can create another.
    QCOMPARE(canvas->mode(), int(CanvasStateRoot::CreateIdeasMode));
}

void tst_MapFrame::ideaComingAnotherWayEndsTheWaitForTheFirst()
{
    MindmapViewImpl *map = frame();
    Canvas *canvas = map->canvas();
    // The state under test: it must end by itself when an idea arrives from elsewhere, or the map
    // would still add one nobody asked for.
    QVERIFY(canvas->awaitsFirstIdea());
    QVERIFY(showFrame());
    DoubleClickWatch watch(map->canvasView());
    // Typed in the text view or pasted before the map asked for its first idea.
    m_map->idea(QStringLiteral("typed elsewhere"), Vec2D(0, 0));
    QTRY_VERIFY_WITH_TIMEOUT(!canvas->awaitsFirstIdea(), 3000);
    // No double click was sent, and the two counts below confirm that the typed idea is the only
    // one, on the canvas and in the document.
    QCOMPARE(watch.count, 0);
    QCOMPARE(canvas->canvasIdeaNodes().size(), 1);
    QCOMPARE(m_map->docNode()->childrenOfType(Orvan::Document::Node::IdeaNodeType).size(), 1);
}

void tst_MapFrame::attachingKeepsAnExistingHistory()
{
    IdeaNode *idea = central();
    // A fresh document: the steps of the first showing's repairs cannot be undone.
    frame();
    QCOMPARE(stack()->index(), 0);
    QCOMPARE(frame()->canvas()->mode(), int(CanvasStateRoot::NormalMode));

    // A second view of an edited document keeps its history.
    idea->setTitle(QStringLiteral("Edited"));
    // The frame is already built, so this edit is recorded and gives the second view a history to
    // keep.
    QCOMPARE(stack()->index(), 1);
    // Built directly, as frame() would hand back the first view. Being local, it is gone before
    // cleanup drops the document.
    MindmapViewImpl second(nullptr, "mmview", {}, nullptr, m_map->doc());
    QCOMPARE(stack()->index(), 1);
    QVERIFY(stack()->canUndo());
}

void tst_MapFrame::anotherDocumentIsHeardAlone()
{
    IdeaNode *first = central();
    MindmapViewImpl *map = frame();
    IdeaMapFixture other;
    // Holds the second document as init holds the first, so the frame does not delete it when it
    // changes back.
    other.doc()->addContainerRef(Orvan::DocLib::DocContainer::WindowKey);
    IdeaNode *second = other.idea(QStringLiteral("second"), Vec2D(0, 0));
    QSignalSpy hasNew(map, &MindmapViewImpl::hasNewDocument);
    map->setDoc(other.doc());
    QCOMPARE(hasNew.count(), 1);
    QCOMPARE(map->documentNode(), other.docNode());
    // The canvas shows the one idea of the new document and nothing left over from the old one.
    QCOMPARE(map->canvas()->canvasIdeaNodes().size(), 1);

    QSignalSpy announced(map, &MindmapViewImpl::selectionChanged);
    first->setSelected(true);
    // Selecting in the former document must not reach the frame's listeners, so its connections
    // have to be cut on the change.
    QCOMPARE(announced.count(), 0);
    second->setSelected(true);
    QCOMPARE(announced.count(), 1);
    // Puts the first document back before the local one goes away, since the frame outlives this
    // function. The hold is released only after that.
    map->setDoc(m_map->doc());
    other.doc()->releaseContainerRef(Orvan::DocLib::DocContainer::WindowKey);
}

void tst_MapFrame::titleEditorOpenMakesUndoCloseIt()
{
    IdeaNode *idea = central();
    MindmapViewImpl *map = frame();
    idea->setSelected(true);
    QVERIFY(!map->hasOwnUndo());
    map->selectedItemsTitleEditAction();
    // While an editor is open the frame claims undo for itself, so undo closes the editor and does
    // not touch the document's steps.
    QVERIFY(map->hasOwnUndo());
    map->ownUndo();
    QVERIFY(!map->hasOwnUndo());
    QVERIFY(map->canvas()->itemsWithOpenTitleEdit().isEmpty());
    // The idea is still there, so the undo ended at the editor.
    QVERIFY(idea->isLive());
}

void tst_MapFrame::placeholderHyperlinkIdea()
{
    IdeaNode *idea = m_map->idea(QStringLiteral("near"), Vec2D(1000, 1000));
    MindmapViewImpl *map = frame();
    const QUuid made = map->addHyperlinkIdea();
    // Works without a selection too. The returned id is looked up among the document's children,
    // which shows that the idea was really added.
    QVERIFY(!made.isNull());
    auto *link = qobject_cast<IdeaNode *>(m_map->docNode()->childById(made));
    QVERIFY(link);
    QCOMPARE(link->title(), QStringLiteral("[Title]"));
    QCOMPARE(link->ideaType(), int(Kinds::Hyperlink));

    // Next to the first selected idea.
    m_map->docNode()->clearSelection();
    idea->setSelected(true);
    const QUuid beside = map->addHyperlinkIdea();
    auto *near = qobject_cast<IdeaNode *>(m_map->docNode()->childById(beside));
    QVERIFY(near);
    // The limit leaves the exact place open and asks only that it be near the selected idea at
    // 1000, 1000.
    QVERIFY(QLineF(pointOf(near->position(0)), QPointF(1000, 1000)).length() < 400);

    map->setReadOnly(true);
    // In a read-only map the null id is the sign of the refusal.
    QVERIFY(map->addHyperlinkIdea().isNull());
}

void tst_MapFrame::imageMapIsTheCanvasOnesForTheWeb()
{
    IdeaNode *idea = central();
    QVERIFY(showFrame());
    MindmapViewImpl *map = frame();
    QVERIFY(m_map->doc()->documentSettings()->webExportStyle());
    const QString areas = map->imageMap();
    // The frame adds nothing of its own, so the text can be checked through either of the two.
    QCOMPARE(areas, map->canvas()->imageMap());
    QVERIFY(areas.startsWith(QStringLiteral("<map name=\"main\">\n<area shape=\"rect\" coords=\"")));
    // The link is the idea's id behind a number sign, so the target page needs an anchor with the
    // same id.
    QVERIFY(areas.contains(QStringLiteral("href=\"#%1\" target=\"textFrame\">").arg(idea->id().toString())));
}

void tst_MapFrame::startUpWithoutAutofitLeavesTheView()
{
    central();
    Orvan::OrvanBase::AppEnv::instance()->setAutoFitIdeaMapToWindow(false);
    QVERIFY(showFrame());
    MindmapViewImpl *map = frame();
    map->setZoom(1.7);
    // Waits for the zoom's animation to end, as a running one could still move the view after it
    // is centred below.
    QTRY_VERIFY(!map->canvas()->isAnimating());
    map->canvasView()->centerOn(300, 200);
    const QPointF centre = map->canvasView()->mapToScene(map->canvasView()->viewport()->rect().center());
    // Created after the test's own zoom, so only a change made by the start-up can reach it.
    QSignalSpy zoomed(map, &MindmapViewImpl::zoomChanged);
    map->postStartup();
    // The fit would come within the start-up's delay.
    QVERIFY(!zoomed.wait(MindmapViewImpl::PostStartupDelayMilliseconds * 3));
    QCOMPARE(map->canvas()->zoom(), 1.7);
    // The centre is compared as well as the zoom, as a fit could move the view without changing
    // its scale.
    QCOMPARE(map->canvasView()->mapToScene(map->canvasView()->viewport()->rect().center()), centre);
}

TW_TEST_MAIN(tst_MapFrame)
#include "tst_mapframe.moc"
