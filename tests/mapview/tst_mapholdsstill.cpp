// What a person sees of the map stays where it is when the canvas grows or shrinks with what
// the map holds: a paste, a deletion, a fold or an undo moves nothing else in the window,
// neither at once nor a moment later when the canvas is measured again.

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

} // namespace

class tst_MapHoldsStill : public QObject
{
    Q_OBJECT
private slots:
    void changedMapLeavesTheRestWhereItWas_data();
    void changedMapLeavesTheRestWhereItWas();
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
    const QRectF reach = view->sceneRect().adjusted(-0.01, -0.01, 0.01, 0.01);
    QVERIFY2(reach.contains(session.canvas()->rect()), qPrintable(QStringLiteral("(%1, %2, %3 x %4) reaches (%5, %6, %7 x %8)")
        .arg(reach.x()).arg(reach.y()).arg(reach.width()).arg(reach.height()).arg(session.canvas()->rect().x())
        .arg(session.canvas()->rect().y()).arg(session.canvas()->rect().width()).arg(session.canvas()->rect().height())));
}

TW_TEST_MAIN(tst_MapHoldsStill)
#include "tst_mapholdsstill.moc"
