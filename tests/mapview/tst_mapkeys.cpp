// The map's clipboard and font commands as a person gives them: keys pressed on the map in a
// document window, reaching the map through the window's edit commands.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/app/AppEnv.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/undo/OperationManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"
#include "persistence/mime/NodeMime.h"
#include "ribbon/edit/EditManager.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QClipboard>
#include <QDir>
#include <QMimeData>
#include <QTest>
#include <QWheelEvent>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using Orvan::MMView::CanvasStateRoot;
using Orvan::MMView::MindmapViewImpl;
using Orvan::UIUtil::Vec2D;

namespace {

// Windows with the map, undo and the edit commands beside the shell's managers.
class MapKeysFixture : public TestSupport::RibbonWindowFixture
{
public:
    MapKeysFixture()
        : RibbonWindowFixture(true)
    {
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::OpMan::OperationManager::registerKind();
        Orvan::EditMan::EditManager::registerKind();
        Orvan::MMView::MindmapViewManager::registerKind();
    }
    ~MapKeysFixture()
    {
        using Orvan::OrvanBase::ManagerKind;
        for (ManagerKind kind : {ManagerKind::Operations, ManagerKind::Edit, ManagerKind::MapView})
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    }
};

MindmapViewImpl *mapOf(DocWindow *window)
{
    return qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
}

QWidget *keysViewport(MindmapViewImpl *map)
{
    return map->canvasView()->viewport();
}

int live(DocumentObj *document, int code)
{
    int count = 0;
    for (Node *child : document->documentNode()->children())
        count += child->isLive() && child->isOfType(code) ? 1 : 0;
    return count;
}

void click(MindmapViewImpl *map, const IdeaNode *idea)
{
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    QTest::mouseClick(keysViewport(map), Qt::LeftButton, Qt::NoModifier,
                      map->canvasView()->mapFromScene(item->sceneBoundingRect().center()));
}

} // namespace

class tst_MapKeys : public QObject
{
    Q_OBJECT
private slots:
    void copyDeletePasteAndBoldByKeys();
    void controlWheelReachesTheZoomTheOptionsAllow();
    void clickOnTheStripOfACutIdeaEditsIt();
};

void tst_MapKeys::copyDeletePasteAndBoldByKeys()
{
    MapKeysFixture fixture;
    // A document with a centre and three children, shown in its window.
    DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    Orvan::Document::LayeredNode *node = document->documentNode();
    IdeaNode *centre = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, node, 0, Vec2D(0, 0));
    centre->setTitle(QStringLiteral("Plan"));
    for (int i = 0; i < 3; ++i) {
        IdeaNode *child = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, node, 0, Vec2D(300, 150 * i - 150));
        child->setTitle(QStringLiteral("part %1").arg(i));
        Orvan::Document::addLink(node, 0, centre->id(), child->id(), Orvan::UIUtil::Vec2DList(), centre->id());
    }
    DocWindow *window = MapKeysFixture::registry()->createDocWindow(document, document->caption(), nullptr);
    window->resize(1000, 700);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    MindmapViewImpl *map = mapOf(window);
    QVERIFY(map);
    map->zoomToFit();
    // The zoom animates; the clicks below aim at where the ideas finally stand.
    QTRY_VERIFY(!map->canvas()->isAnimating());
    document->clearUndoStack();
    map->canvasView()->setFocus(Qt::MouseFocusReason);
    auto *edit = window->container()->editManager();
    QVERIFY(edit);
    QTRY_VERIFY(edit->focusedEditView() == map);

    // A click opens the idea's title for typing, where the keys act on the text; Escape
    // ends the typing and leaves the idea selected, so the next keys act on the idea.
    click(map, centre);
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(map->canvas()->itemsWithOpenTitleEdit().isEmpty());
    QVERIFY(centre->isSelected());
    QTRY_VERIFY(edit->widgets()->copy->isEnabled());
    QApplication::clipboard()->clear();
    QVERIFY(QApplication::focusWidget());
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_C, Qt::ControlModifier);
    QTRY_VERIFY(QApplication::clipboard()->mimeData()
                && QApplication::clipboard()->mimeData()->hasFormat(Orvan::NodeMime::mimeType()));

    // Delete takes the centre; its children stay as trees of their own.
    QTest::keyClick(keysViewport(map), Qt::Key_Delete);
    QTRY_COMPARE(live(document, Node::IdeaNodeType), 3);
    QCOMPARE(live(document, Node::LinkNodeType), 0);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("Delete items"));

    // Paste brings the whole branch back as new ideas, selected.
    QTest::keyClick(keysViewport(map), Qt::Key_V, Qt::ControlModifier);
    QTRY_COMPARE(live(document, Node::IdeaNodeType), 7);
    QCOMPARE(live(document, Node::LinkNodeType), 3);
    QCOMPARE(node->selectedCount(), 7);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("paste idea nodes"));

    // Bold on what the paste selected.
    QTest::keyClick(keysViewport(map), Qt::Key_B, Qt::ControlModifier);
    QTRY_COMPARE(map->isFontBold(), 1);
    QCOMPARE(document->undoStack()->undoText(), QStringLiteral("set bold"));
    // Kept for a person to look at: the pasted branch, selected and bold, beside the three
    // ideas the delete left.
    window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-keys-pasted.png")));

    // A locked idea in the selection keeps Delete from doing anything.
    for (Node *child : node->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        if (idea && idea->isLive() && idea->isSelected()) {
            idea->setIsLocked(true);
            break;
        }
    }
    document->undoStack()->clear();
    QTest::keyClick(keysViewport(map), Qt::Key_Delete);
    QCOMPARE(live(document, Node::IdeaNodeType), 7);
    QCOMPARE(document->undoStack()->index(), 0);
}

// Control and the wheel zoom the map in and out as far as the program's options allow, not
// to a narrower range of the map's own.
void tst_MapKeys::controlWheelReachesTheZoomTheOptionsAllow()
{
    MapKeysFixture fixture;
    DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    IdeaNode *centre = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                         Vec2D(0, 0));
    centre->setTitle(QStringLiteral("Plan"));
    DocWindow *window = MapKeysFixture::registry()->createDocWindow(document, document->caption(), nullptr);
    window->resize(800, 600);
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    MindmapViewImpl *map = mapOf(window);
    QVERIFY(map);
    QTRY_VERIFY(!map->canvas()->isAnimating());
    // Each step lands at once: the test waits for no animation between the wheel's turns.
    map->canvas()->setZoomAnimationDuration(0);
    const double most = Orvan::OrvanBase::AppEnv::instance()->maxZoomFactor();
    const double least = Orvan::OrvanBase::AppEnv::instance()->minZoomFactor();
    QCOMPARE(most, 4.0);
    QCOMPARE(least, 0.05);

    QWidget *viewport = keysViewport(map);
    const QPoint at(viewport->width() / 2, viewport->height() / 2);
    const auto turn = [viewport, at](int delta) {
        QWheelEvent wheel(QPointF(at), QPointF(viewport->mapToGlobal(at)), QPoint(), QPoint(0, delta), Qt::NoButton,
                          Qt::ControlModifier, Qt::NoScrollPhase, false);
        QApplication::sendEvent(viewport, &wheel);
    };
    for (int i = 0; i < 60; ++i)
        turn(120);
    QCOMPARE(map->zoomFactor(), most);
    for (int i = 0; i < 120; ++i)
        turn(-120);
    QCOMPARE(map->zoomFactor(), least);
    // The zoom box and slider ask for a zoom directly: it stays within the same range.
    map->setZoom(25);
    QCOMPARE(map->zoomFactor(), most);
    map->setZoom(0.01);
    QCOMPARE(map->zoomFactor(), least);
    map->setZoom(0);
    QCOMPARE(map->zoomFactor(), least);
}

// An idea cut by the view's lower edge shows only a strip above its title; a click on that
// strip is a click on the idea: its title editor opens, in sight.
void tst_MapKeys::clickOnTheStripOfACutIdeaEditsIt()
{
    MapKeysFixture fixture;
    DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                       Vec2D(0, 0));
    idea->setTitle(QStringLiteral("Plan"));
    // Far ideas give the view room to scroll the first one to its edge.
    for (const Vec2D &far : {Vec2D(0, 2000), Vec2D(0, -2000), Vec2D(2000, 0), Vec2D(-2000, 0)})
        IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0, far)
            ->setTitle(QStringLiteral("far"));
    DocWindow *window = MapKeysFixture::registry()->createDocWindow(document, document->caption(), nullptr);
    window->resize(900, 650);
    window->show();
    window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(window));
    MindmapViewImpl *map = mapOf(window);
    QVERIFY(map);
    QTRY_VERIFY(!map->canvas()->isAnimating());
    map->canvas()->setZoomAnimationDuration(0);
    map->setZoom(1.0);
    QTRY_VERIFY(!map->canvas()->isAnimating());
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    QVERIFY(item);
    const QRectF shape = item->sceneBoundingRect();
    const QRectF title = item->mapRectToScene(item->titleRect());
    QVERIFY(title.top() - shape.top() >= 4);

    // The view's lower edge a few pixels below the idea's top: only the strip above the title
    // shows.
    QWidget *viewport = keysViewport(map);
    const double edge = shape.top() + (title.top() - shape.top()) / 2;
    map->canvasView()->centerOn(shape.center().x(), edge - viewport->height() / 2.0);
    QTRY_VERIFY(qAbs(map->canvasView()->mapToScene(viewport->rect()).boundingRect().bottom() - edge) < 2);
    const QPoint strip = map->canvasView()->mapFromScene(QPointF(shape.center().x(), shape.top() + 1));
    QVERIFY(viewport->rect().contains(strip));
    QVERIFY(!title.contains(map->canvasView()->mapToScene(strip)));

    QTest::mouseClick(viewport, Qt::LeftButton, Qt::NoModifier, strip);
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    QCOMPARE(map->canvas()->itemsWithOpenTitleEdit().constFirst(), item);
    QVERIFY(idea->isSelected());
    QTRY_VERIFY(map->canvasView()->mapToScene(viewport->rect()).boundingRect().contains(
        item->titleEdit()->sceneBoundingRect().center()));
}

TW_TEST_MAIN(tst_MapKeys)
#include "tst_mapkeys.moc"
