// What a person sees of the map stays where it is when the canvas grows or shrinks with what
// the map holds: a paste, a deletion, a fold, an undo or an idea dragged out past the map's
// edge moves nothing else in the window, neither at once nor a moment later when the canvas
// is measured again, nor after a layer switch; a map that fills the window shows no scroll
// range.

#include "app/docman/DocumentManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "tests/mapview/EditCommands.h"
#include "tests/mapview/MapWindowSession.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QHash>
#include <QMimeData>
#include <QMouseEvent>
#include <QPointer>
#include <QScrollBar>
#include <QTest>

using Orvan::Document::IdeaNode;
using TestSupport::EditCommands;
using TestSupport::MapWindowFixture;
using TestSupport::MapWindowSession;

namespace {

enum Step { ReferencePasted, IdeaPasted, OuterIdeaDeleted, BranchFolded, DeletionUndone };

// Guarded: a deleted idea's object goes once the program lets go of it.
using IdeasByTitle = QHash<QString, QPointer<IdeaNode>>;

// A central idea with two chapters laid out to the right, the first with two items and one
// more item out beyond them: much smaller than the window at full size.
IdeasByTitle fillSmallMap(Orvan::Document::DocumentObj *document)
{
    Orvan::Document::LayeredNode *map = document->documentNode();
    IdeasByTitle made;
    const auto add = [&](const QString &title, IdeaNode *parent) {
        IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, map, 0, Orvan::UIUtil::Vec2D(0, 0));
        idea->setTitle(title);
        if (parent)
            Orvan::Document::addLink(map, 0, parent->id(), idea->id(), Orvan::UIUtil::Vec2DList(), parent->id());
        made.insert(title, idea);
        return idea;
    };
    IdeaNode *central = add(QStringLiteral("c"), nullptr);
    IdeaNode *a = add(QStringLiteral("a"), central);
    add(QStringLiteral("b"), central);
    add(QStringLiteral("a1"), a);
    add(QStringLiteral("a1x"), add(QStringLiteral("a2"), a));
    central->autoArrangeSubtree(0, true, 0);
    document->clearUndoStack();
    return made;
}

// Where each idea that is still on the map stands in the viewport.
QHash<QString, QPoint> shownAt(const MapWindowSession &session, const IdeasByTitle &ideas)
{
    QHash<QString, QPoint> at;
    for (auto i = ideas.cbegin(); i != ideas.cend(); ++i) {
        if (i.value() && i.value()->isLive() && session.canvas()->canvasIdeaNodeFor(i.value())
            && session.canvas()->canvasIdeaNodeFor(i.value())->isVisible())
            at.insert(i.key(), session.viewPointOf(i.value()));
    }
    return at;
}

// A central idea with one idea on each side of it, placed by hand, as far out as asked.
IdeasByTitle fillCross(Orvan::Document::DocumentObj *document, double spread = 1)
{
    Orvan::Document::LayeredNode *map = document->documentNode();
    IdeasByTitle made;
    IdeaNode *central = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, map, 0, Orvan::UIUtil::Vec2D(0, 0));
    central->setTitle(QStringLiteral("middle"));
    made.insert(central->title(), central);
    const QList<QPair<QString, Orvan::UIUtil::Vec2D>> sides = {{QStringLiteral("west"), {-260 * spread, 0}},
        {QStringLiteral("east"), {260 * spread, 0}}, {QStringLiteral("north"), {0, -160 * spread}},
        {QStringLiteral("south"), {0, 160 * spread}}};
    for (const auto &side : sides) {
        IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, map, 0, side.second);
        idea->setTitle(side.first);
        Orvan::Document::addLink(map, 0, central->id(), idea->id(), Orvan::UIUtil::Vec2DList(), central->id());
        made.insert(side.first, idea);
    }
    document->clearUndoStack();
    return made;
}

QString moved(const QHash<QString, QPoint> &before, const QHash<QString, QPoint> &after)
{
    QStringList wrong;
    for (auto i = after.cbegin(); i != after.cend(); ++i) {
        const QPoint was = before.value(i.key(), i.value());
        if (was != i.value())
            wrong << QStringLiteral("%1 (%2, %3) -> (%4, %5)").arg(i.key()).arg(was.x()).arg(was.y())
                         .arg(i.value().x()).arg(i.value().y());
    }
    return wrong.join(QStringLiteral("; "));
}

// Empty when the view can scroll to every part of the canvas, to within a pixel: a canvas
// that fills the window to within one is given no scroll bar.
QString outOfReach(const QGraphicsView *view, const QRectF &canvas)
{
    const double pixel = 1 / view->transform().m11();
    const QRectF reach = view->sceneRect().adjusted(-pixel, -pixel, pixel, pixel);
    if (reach.contains(canvas))
        return QString();
    return QStringLiteral("(%1, %2, %3 x %4) reaches (%5, %6, %7 x %8)").arg(reach.x()).arg(reach.y()).arg(reach.width())
        .arg(reach.height()).arg(canvas.x()).arg(canvas.y()).arg(canvas.width()).arg(canvas.height());
}

} // namespace

class tst_MapHoldsStill : public QObject
{
    Q_OBJECT
private slots:
    void changedMapLeavesTheRestWhereItWas_data();
    void changedMapLeavesTheRestWhereItWas();
    void ideaDraggedPastTheEdgeStaysUnderThePointer_data();
    void ideaDraggedPastTheEdgeStaysUnderThePointer();
    void fittedMapShowsNoScrollRangeAfterAChange_data();
    void fittedMapShowsNoScrollRangeAfterAChange();
    void changeAfterALayerSwitchLeavesTheMapWhereItWas_data();
    void changeAfterALayerSwitchLeavesTheMapWhereItWas();
};

void tst_MapHoldsStill::changedMapLeavesTheRestWhereItWas_data()
{
    QTest::addColumn<int>("step");
    // 0: the whole map fitted into the window; otherwise the zoom, at which the map is larger
    // than the window and the view is scrolled to its bottom right, where the outermost idea
    // stands.
    QTest::addColumn<double>("zoom");
    QTest::newRow("a reference pasted") << int(ReferencePasted) << 0.0;
    QTest::newRow("an idea pasted") << int(IdeaPasted) << 0.0;
    QTest::newRow("the outermost idea deleted") << int(OuterIdeaDeleted) << 0.0;
    QTest::newRow("a branch folded") << int(BranchFolded) << 0.0;
    QTest::newRow("a deletion undone") << int(DeletionUndone) << 0.0;
    QTest::newRow("zoomed in, the outermost idea deleted") << int(OuterIdeaDeleted) << 2.0;
    QTest::newRow("zoomed in, a branch folded") << int(BranchFolded) << 2.0;
}

void tst_MapHoldsStill::changedMapLeavesTheRestWhereItWas()
{
    QFETCH(int, step);
    QFETCH(double, zoom);
    MapWindowFixture fixture;
    EditCommands edit;
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    const IdeasByTitle ideas = fillSmallMap(document);
    MapWindowSession session(document);
    QVERIFY(session.focusMap());
    Orvan::MMView::CanvasView *view = session.map->canvasView();
    // The window's opening fit first, and the start-up that may fit again.
    QVERIFY(session.waitFor([&session] { return session.map->postStartupTasksDone(); }));
    session.clock.run();
    if (zoom > 0) {
        session.canvas()->setZoom(zoom);
        session.clock.run();
        QVERIFY2(view->mapFromScene(session.canvas()->rect()).boundingRect().width() > session.viewport()->width(),
                 qPrintable(QString::number(session.canvas()->zoom()) + QLatin1Char(' ') + QString::number(session.canvas()->rect().width())));
        view->horizontalScrollBar()->setValue(view->horizontalScrollBar()->maximum());
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->maximum());
    } else {
        session.map->zoomToFit();
        session.clock.run();
    }
    // A click on the paper in a corner lets go of every selection.
    const int w = session.viewport()->width();
    const int h = session.viewport()->height();
    QPoint paper;
    for (const QPoint &corner : {QPoint(w - 40, h - 40), QPoint(40, h - 40), QPoint(w - 40, 40), QPoint(40, 40)}) {
        if (paper.isNull() && !view->itemAt(corner))
            paper = corner;
    }
    QVERIFY(!paper.isNull());
    const QHash<QString, QPoint> before = shownAt(session, ideas);
    QCOMPARE(before.size(), ideas.size());

    Orvan::MMView::MindmapViewManagerUIWidgets *widgets = session.manager()->widgets();
    const int made = document->documentNode()->children().size();
    switch (Step(step)) {
    case ReferencePasted: {
        auto *record = new QMimeData;
        record->setText(QStringLiteral("TY  - JOUR\nAU  - Okafor, Ada\nTI  - What concept maps do for readers of all "
                                       "ages\nPY  - 1990\nJO  - Journal of Thinking\nER  - \n"));
        QApplication::clipboard()->setMimeData(record);
        session.clickView(paper);
        QTest::keyClick(session.viewport(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(document->documentNode()->children().size() > made);
        break;
    }
    case IdeaPasted:
        QVERIFY(session.click(ideas.value(QStringLiteral("b"))));
        QTest::keyClick(session.viewport(), Qt::Key_C, Qt::ControlModifier);
        session.clickView(paper);
        QTest::keyClick(session.viewport(), Qt::Key_V, Qt::ControlModifier);
        QVERIFY(document->documentNode()->children().size() > made);
        break;
    case OuterIdeaDeleted:
    case DeletionUndone:
        QVERIFY(session.click(ideas.value(QStringLiteral("a1x"))));
        QTest::keyClick(session.viewport(), Qt::Key_Delete);
        QVERIFY(!ideas.value(QStringLiteral("a1x")) || !ideas.value(QStringLiteral("a1x"))->isLive());
        if (step == DeletionUndone) {
            QTest::keyClick(session.viewport(), Qt::Key_Z, Qt::ControlModifier);
            QVERIFY(session.waitFor([&] { return session.idea(QStringLiteral("a1x")); }));
        }
        break;
    case BranchFolded: {
        QVERIFY(session.click(ideas.value(QStringLiteral("a2"))));
        QVERIFY(widgets->hideSubtree->isEnabled());
        widgets->hideSubtree->trigger();
        IdeaNode *below = ideas.value(QStringLiteral("a1x"));
        QVERIFY(session.waitFor([below] { return below->isCollapsed(0); }));
        break;
    }
    }
    QString wrong = moved(before, shownAt(session, ideas));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("at once: ") + wrong));
    // What comes next: everything moving comes to rest, and a click on the paper, which
    // shows and hides what marks the selection, has the canvas measured again.
    session.pointerAway();
    session.clock.run();
    session.clickView(paper);
    session.clock.run();
    wrong = moved(before, shownAt(session, ideas));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after the click: ") + wrong));
    // The canvas did follow what the map holds, and the view still reaches all of it.
    const QString unreached = outOfReach(view, session.canvas()->rect());
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached));
}

void tst_MapHoldsStill::ideaDraggedPastTheEdgeStaysUnderThePointer_data()
{
    QTest::addColumn<QString>("title");
    QTest::addColumn<QPoint>("step");
    QTest::addColumn<double>("zoom");
    QTest::newRow("growing right") << QStringLiteral("east") << QPoint(10, 0) << 1.0;
    QTest::newRow("growing left") << QStringLiteral("west") << QPoint(-10, 0) << 1.0;
    QTest::newRow("growing up") << QStringLiteral("north") << QPoint(0, -10) << 1.0;
    QTest::newRow("growing down") << QStringLiteral("south") << QPoint(0, 10) << 1.0;
    QTest::newRow("zoomed in, growing right") << QStringLiteral("east") << QPoint(10, 0) << 2.5;
    QTest::newRow("zoomed in, growing up") << QStringLiteral("north") << QPoint(0, -10) << 2.5;
    QTest::newRow("zoomed out, growing left") << QStringLiteral("west") << QPoint(-10, 0) << 0.5;
    QTest::newRow("zoomed out, growing down") << QStringLiteral("south") << QPoint(0, 10) << 0.73;
}

void tst_MapHoldsStill::ideaDraggedPastTheEdgeStaysUnderThePointer()
{
    // An idea dragged out past the map's edge grows the canvas as it goes: the idea stays
    // under the pointer, and the rest of the map where it was, at every step.
    QFETCH(QString, title);
    QFETCH(QPoint, step);
    QFETCH(double, zoom);
    MapWindowFixture fixture;
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    const IdeasByTitle ideas = fillCross(document);
    MapWindowSession session(document);
    QVERIFY(session.focusMap());
    Orvan::MMView::CanvasView *view = session.map->canvasView();
    QVERIFY(session.waitFor([&session] { return session.map->postStartupTasksDone(); }));
    session.clock.run();
    session.canvas()->setZoom(zoom);
    session.clock.run();
    IdeaNode *dragged = ideas.value(title);
    // Zoomed in, the map is larger than the window, which shows the side it grows on.
    view->centerOn(session.canvas()->canvasIdeaNodeFor(dragged));
    session.clock.run();
    QVERIFY(session.ideasInPlace());
    IdeasByTitle still = ideas;
    still.remove(title);
    const QHash<QString, QPoint> before = shownAt(session, still);
    QCOMPARE(before.size(), still.size());
    const QRectF canvasBefore = session.canvas()->rect();

    QPoint at = session.viewPointOf(dragged);
    QTest::mousePress(session.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    for (int i = 0; i < 15; ++i) {
        at += step;
        QMouseEvent move(QEvent::MouseMove, at, session.viewport()->mapToGlobal(at), Qt::NoButton, Qt::LeftButton,
                         Qt::NoModifier);
        QApplication::sendEvent(session.viewport(), &move);
        QVERIFY(session.canvas()->isIdeaDragging());
        const QPoint off = at - session.viewPointOf(dragged);
        QVERIFY2(off.manhattanLength() <= 1, qPrintable(QStringLiteral("step %1: the idea stands (%2, %3) off the pointer")
                                                            .arg(i).arg(off.x()).arg(off.y())));
        const QString wrong = moved(before, shownAt(session, still));
        QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("step %1: %2").arg(i).arg(wrong)));
    }
    const QRectF canvasAfter = session.canvas()->rect();
    QVERIFY2(canvasAfter.left() < canvasBefore.left() || canvasAfter.right() > canvasBefore.right()
                 || canvasAfter.top() < canvasBefore.top() || canvasAfter.bottom() > canvasBefore.bottom(),
             "the canvas did not grow");
    QTest::mouseRelease(session.viewport(), Qt::LeftButton, Qt::NoModifier, at);
    QVERIFY(!session.canvas()->isIdeaDragging());
    session.clock.run();
    // Dropped where the pointer let go, the rest where it was; the view reaches the canvas.
    const QPoint off = at - session.viewPointOf(dragged);
    QVERIFY2(off.manhattanLength() <= 1, qPrintable(QStringLiteral("dropped (%1, %2) off the pointer").arg(off.x()).arg(off.y())));
    const QString wrong = moved(before, shownAt(session, still));
    QVERIFY2(wrong.isEmpty(), qPrintable(QStringLiteral("after the drop: ") + wrong));
    const QString unreached = outOfReach(view, session.canvas()->rect());
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached));
}

void tst_MapHoldsStill::fittedMapShowsNoScrollRangeAfterAChange_data()
{
    // Window widths at which the fitted map fills the window's height to within a pixel,
    // placed a fraction of a pixel off the viewport's edge.
    QTest::addColumn<QString>("title");
    QTest::addColumn<int>("width");
    QTest::newRow("the top idea deleted") << QStringLiteral("north") << 1196;
    QTest::newRow("the right idea deleted") << QStringLiteral("east") << 1217;
    QTest::newRow("the left idea deleted, wider window") << QStringLiteral("west") << 1280;
}

void tst_MapHoldsStill::fittedMapShowsNoScrollRangeAfterAChange()
{
    // A map fitted to the window fills it along one axis: a change that leaves it filling
    // the window gives the view no scroll range along it, and moves nothing else.
    QFETCH(QString, title);
    QFETCH(int, width);
    MapWindowFixture fixture;
    EditCommands edit;
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    const IdeasByTitle ideas = fillCross(document, 3);
    MapWindowSession session(document);
    session.window->resize(width, width * 2 / 3);
    QVERIFY(session.focusMap());
    Orvan::MMView::CanvasView *view = session.map->canvasView();
    QVERIFY(session.waitFor([&session] { return session.map->postStartupTasksDone(); }));
    session.clock.run();
    session.map->zoomToFit();
    session.clock.run();
    const auto scrollRanges = [view] {
        return QPoint(view->horizontalScrollBar()->maximum() - view->horizontalScrollBar()->minimum(),
                      view->verticalScrollBar()->maximum() - view->verticalScrollBar()->minimum());
    };
    QCOMPARE(scrollRanges(), QPoint(0, 0));
    IdeasByTitle still = ideas;
    still.remove(title);
    const QHash<QString, QPoint> before = shownAt(session, still);
    QVERIFY(session.click(ideas.value(title)));
    QTest::keyClick(session.viewport(), Qt::Key_Delete);
    QVERIFY(!ideas.value(title) || !ideas.value(title)->isLive());
    session.pointerAway();
    session.clock.run();
    QCOMPARE(scrollRanges(), QPoint(0, 0));
    const QString wrong = moved(before, shownAt(session, still));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
    const QString unreached = outOfReach(view, session.canvas()->rect());
    QVERIFY2(unreached.isEmpty(), qPrintable(unreached));
}

void tst_MapHoldsStill::changeAfterALayerSwitchLeavesTheMapWhereItWas_data()
{
    // Hidden on the next layer, or shown there as on the first.
    QTest::addColumn<QString>("hidden");
    QTest::newRow("the same canvas on both layers") << QString();
    QTest::newRow("an outer idea hidden on the next layer") << QStringLiteral("east");
}

void tst_MapHoldsStill::changeAfterALayerSwitchLeavesTheMapWhereItWas()
{
    // A layer switch shows the other layer's map as a fit would; once it is shown, the first
    // change to it moves nothing else, though no press on the map came between.
    QFETCH(QString, hidden);
    MapWindowFixture fixture;
    EditCommands edit;
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    const IdeasByTitle ideas = fillCross(document);
    document->documentNode()->addLayer(0, false);
    if (!hidden.isEmpty())
        ideas.value(hidden)->setVisible(1, false);
    document->clearUndoStack();
    MapWindowSession session(document);
    QVERIFY(session.focusMap());
    QVERIFY(session.waitFor([&session] { return session.map->postStartupTasksDone(); }));
    session.clock.run();
    Orvan::MMView::MindmapViewManagerUIWidgets *widgets = session.manager()->widgets();
    QVERIFY(widgets->nextLayer->isEnabled());
    widgets->nextLayer->trigger();
    QCOMPARE(session.canvas()->layer(), 1);
    session.pointerAway();
    session.clock.run();
    IdeasByTitle shown = ideas;
    shown.remove(hidden);
    const QHash<QString, QPoint> before = shownAt(session, shown);
    QCOMPARE(before.size(), shown.size());

    // Chosen by the program, as a search would: no press on the map.
    IdeaNode *deleted = ideas.value(QStringLiteral("west"));
    deleted->setSelected(true);
    QVERIFY(session.waitFor([&] { return session.canvas()->canvasIdeaNodeFor(deleted)->isSelected(); }));
    const QRectF canvasBefore = session.canvas()->rect();
    QTest::keyClick(session.viewport(), Qt::Key_Delete);
    QVERIFY(!deleted->isLive());
    session.clock.run();
    shown.remove(QStringLiteral("west"));
    QVERIFY(session.canvas()->rect() != canvasBefore);
    const QString wrong = moved(before, shownAt(session, shown));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

TW_TEST_MAIN(tst_MapHoldsStill)
#include "tst_mapholdsstill.moc"
