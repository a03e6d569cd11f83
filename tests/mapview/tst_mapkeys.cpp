// The map's clipboard and font commands as a person gives them: keys pressed on the map in a
// document window, reaching the map through the window's edit commands.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/undo/OperationManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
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

    // A click opens the idea's title for typing, where the keys act on the text; with the
    // title left, the idea is selected as the outline or a search would select it.
    click(map, centre);
    QTRY_COMPARE(map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    QTest::keyClick(keysViewport(map), Qt::Key_Escape);
    QTRY_VERIFY(map->canvas()->itemsWithOpenTitleEdit().isEmpty());
    centre->setSelected(true);
    QTRY_VERIFY(edit->widgets()->copy->isEnabled());
    QApplication::clipboard()->clear();
    QTest::keyClick(keysViewport(map), Qt::Key_C, Qt::ControlModifier);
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

TW_TEST_MAIN(tst_MapKeys)
#include "tst_mapkeys.moc"
