// Linking from the map's selection and the position its menus remember, through a right-click
// on the map view a person uses and the frame's linking commands.

#include "document/ideas/IdeaNode.h"
#include "document/model/LinkNode.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/view/CanvasView.h"
#include "tests/mapview/MapFrameFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QMenu>
#include <QTest>

using namespace Orvan::MMView;
using Orvan::Document::IdeaNode;
using Orvan::Document::LinkNode;
using Orvan::UIUtil::Vec2D;

class tst_MapLinking : public QObject, private TestSupport::MapFrameFixture
{
    Q_OBJECT

private slots:
    void initTestCase() { createShapes(); }
    void init() { newFramedMap(); }
    void cleanup();

    void rotationCentreFollowsTheRightClick();
    void linkingStartsFromTheOneSelectedIdea();
    void autoLinkingAndStopping();
    void autoLinkedIdeasStandClearOfEachOther();

private:
    void rightClick(const QPoint &viewportPos)
    {
        QWidget *viewport = frame()->canvasView()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, viewportPos, viewport->mapToGlobal(viewportPos));
        QApplication::sendEvent(viewport, &event);
    }
};

void tst_MapLinking::cleanup()
{
    for (QWidget *widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<QMenu *>(widget))
            widget->close();
    }
    dropFramedMap();
}

void tst_MapLinking::rotationCentreFollowsTheRightClick()
{
    m_map->idea(QStringLiteral("centre"), Vec2D(0, 0));
    MindmapViewImpl *map = frame();
    QVERIFY(showFrame());
    const QPoint clicked(600, 450);

    rightClick(clicked);
    QCOMPARE(map->contextMenuPos(), clicked);
    // The selection's pie menu acts where the last menu was asked for.
    map->showSelectionContextPieMenu(map->canvasView()->viewport()->mapToGlobal(QPoint(10, 10)));
    QCOMPARE(map->contextMenuPos(), clicked);

    map->setRotationCenterAtPos();
    const QPointF scene = map->canvasView()->mapToScene(clicked);
    const QPointF centre = map->canvas()->mapPoint(QPointF(std::round(scene.x()), std::round(scene.y())));
    QCOMPARE(map->canvas()->center().x, centre.x());
    QCOMPARE(map->canvas()->center().y, centre.y());
    QCOMPARE(stack()->index(), 0);
}

void tst_MapLinking::linkingStartsFromTheOneSelectedIdea()
{
    IdeaNode *first = m_map->idea(QStringLiteral("first"), Vec2D(0, 0));
    IdeaNode *second = m_map->idea(QStringLiteral("second"), Vec2D(300, 0));
    LinkNode *link = m_map->link(first, second);
    MindmapViewImpl *map = frame();
    QVERIFY(showFrame());

    // Two ideas give no start: the mode waits for the clicks that choose both ends.
    select({first, second});
    map->startLinkingFromSelectedIdea();
    QVERIFY(map->isCreateLinks());
    QVERIFY(!map->canvas()->hasLinkStart());
    map->stopLinking();

    // Links in the selection do not count.
    select({first, link});
    map->startLinkingFromSelectedIdea();
    QVERIFY(map->isCreateLinks());
    QVERIFY(map->canvas()->hasLinkStart());
    QVERIFY(first->isSelected());

    map->stopLinking();
    QVERIFY(!map->isCreateLinks());

    // An edit-blocked map draws no links.
    map->setReadOnly(true);
    select({first});
    map->startLinkingFromSelectedIdea();
    QVERIFY(!map->isCreateLinks());
}

void tst_MapLinking::autoLinkingAndStopping()
{
    IdeaNode *first = m_map->idea(QStringLiteral("first"), Vec2D(0, 0));
    IdeaNode *second = m_map->idea(QStringLiteral("second"), Vec2D(300, 0));
    MindmapViewImpl *map = frame();

    select({first, second});
    map->startAutoLinkFromSelectedIdea();
    QVERIFY(!map->isCreateLinkedIdeas());
    select({first});
    map->startAutoLinkFromSelectedIdea();
    QVERIFY(map->isCreateLinkedIdeas());
    // Leaving one mode for another: creating ideas turned off is the plain mode.
    map->setCreateIdeas(false);
    QVERIFY(!map->isCreateLinkedIdeas());
    QCOMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
}

// Each Return of auto-link makes the next child; typed one after another, none of them may
// touch the parent, a sibling or an idea that stood there before.
void tst_MapLinking::autoLinkedIdeasStandClearOfEachOther()
{
    IdeaNode *centre = m_map->idea(QStringLiteral("Garden plan"), Vec2D(0, 0));
    // An idea already where the first child would go.
    m_map->idea(QStringLiteral("in the way"), Vec2D(200, 0));
    MindmapViewImpl *map = frame();
    QVERIFY(showFrame());
    QVERIFY(!map->canvas()->isAutoArrange());
    QWidget *viewport = map->canvasView()->viewport();

    select({centre});
    map->startAutoLinkFromSelectedIdea();
    for (const QString &title : {QStringLiteral("Beds"), QStringLiteral("Paths"), QStringLiteral("Pond"),
                                 QStringLiteral("Shed"), QStringLiteral("Hedge")}) {
        QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
        QTRY_VERIFY(map->canvas()->itemsWithOpenTitleEdit().first()->titleEdit()->hasFocus());
        QTest::keyClicks(viewport, title);
        QTest::keyClick(viewport, Qt::Key_Return);
    }
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    QTest::keyClick(viewport, Qt::Key_Return);
    QTRY_VERIFY(!map->isCreateLinkedIdeas());
    QCOMPARE(centre->noOfNeighbours(0), 5);

    QVector<IdeaNode *> ideas;
    for (Orvan::Document::Node *child : docNode()->children()) {
        IdeaNode *idea = IdeaNode::castFromNode(child);
        if (idea && idea->isLive())
            ideas.append(idea);
    }
    QCOMPARE(ideas.size(), 7);
    for (int i = 0; i < ideas.size(); ++i) {
        for (int j = i + 1; j < ideas.size(); ++j) {
            const QRectF a = ideas.at(i)->rect(0, true).adjusted(-5, -5, 5, 5);
            QVERIFY2(!a.intersects(ideas.at(j)->rect(0, true)),
                     qPrintable(ideas.at(i)->title() + QStringLiteral(" touches ") + ideas.at(j)->title()));
        }
    }
}

TW_TEST_MAIN(tst_MapLinking)
#include "tst_maplinking.moc"
