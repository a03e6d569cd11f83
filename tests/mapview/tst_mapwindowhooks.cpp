// The map's presenter, status and picture hooks as a person reaches them in a document window:
// the window passes the presenter's steps to its map, the selection menu's status entries are
// what the status commands read back, and an export's picture of the map is drawn for export.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/PresentationStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/mapview/ExportProbeShape.h"
#include "tests/mapview/MenuEntries.h"
#include "tests/support/TestRegistry.h"

#include <QDir>
#include <QMenu>
#include <QPicture>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::Document::Node;
using Orvan::MMView::MindmapViewImpl;
using Orvan::UIUtil::Vec2D;
using TestSupport::MapWindowFixture;

namespace {

int liveIdeas(DocumentObj *document)
{
    int count = 0;
    for (Node *child : document->documentNode()->children())
        count += child->isLive() && child->isOfType(Node::IdeaNodeType) ? 1 : 0;
    return count;
}

// The document in a shown window of the usual size.
DocWindow *showInWindow(DocumentObj *document)
{
    DocWindow *window = MapWindowFixture::registry()->createDocWindow(document, document->caption(), nullptr);
    window->resize(1000, 700);
    window->show();
    return QTest::qWaitForWindowExposed(window) ? window : nullptr;
}

} // namespace

class tst_MapWindowHooks : public QObject
{
    Q_OBJECT
private slots:
    void presentingThroughTheWindow();
    void vectorPictureIsDrawnForExport_data();
    void vectorPictureIsDrawnForExport();
};

void tst_MapWindowHooks::presentingThroughTheWindow()
{
    MapWindowFixture fixture(true);
    // A centre with a folded branch and a second child, shown in its window.
    DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    Orvan::Document::LayeredNode *node = document->documentNode();
    auto add = [&](const QString &title, const Vec2D &at) {
        IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, node, 0, at);
        idea->setTitle(title);
        return idea;
    };
    auto link = [&](IdeaNode *from, IdeaNode *to) {
        Orvan::Document::addLink(node, 0, from->id(), to->id(), Orvan::UIUtil::Vec2DList(), from->id());
    };
    IdeaNode *centre = add(QStringLiteral("Plan"), Vec2D(0, 0));
    IdeaNode *branch = add(QStringLiteral("Branch"), Vec2D(300, -100));
    IdeaNode *leaf = add(QStringLiteral("Leaf"), Vec2D(600, -100));
    IdeaNode *other = add(QStringLiteral("Other"), Vec2D(300, 100));
    link(centre, branch);
    link(branch, leaf);
    link(centre, other);
    branch->collapseSubtree(0, true);
    DocWindow *window = showInWindow(document);
    QVERIFY(window);
    auto *map = qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
    QVERIFY(map);
    document->clearUndoStack();

    // The status a person sets from the selection menu is what the status commands read.
    node->clearSelection();
    centre->setSelected(true);
    other->setSelected(true);
    QMenu menu;
    map->fillSelectionMenu(&menu, nullptr, true, false, false);
    QMenu *status = TestSupport::subMenuOf(&menu, QStringLiteral("Set S&tatus"));
    QVERIFY(status && status->actions().size() > 2);
    status->actions().at(2)->trigger();
    QCOMPARE(map->currentStatus(), 2);
    other->setStatus(3);
    QCOMPARE(map->currentStatus(), -1);

    // The window's presentation reaches the map: it starts on the first idea, editing blocked.
    Orvan::Document::PresentationStyle *style = document->documentSettings()->presentationStyle();
    QVERIFY(style);
    QVERIFY(window->preparePresentation(style));
    QVERIFY(window->beginPresentation());
    QVERIFY(map->isPresentationMode());
    QVERIFY(centre->isSelected());
    QVERIFY(!other->isSelected());

    // A double click that would make an idea makes none while presenting.
    const int ideas = liveIdeas(document);
    QWidget *viewport = map->canvasView()->viewport();
    QTest::mouseDClick(viewport, Qt::LeftButton, Qt::NoModifier, QPoint(20, viewport->height() - 20));
    QCOMPARE(liveIdeas(document), ideas);

    // The next step moves to the folded branch; the one after unfolds it and moves on.
    QVERIFY(window->nextIdea());
    QVERIFY(branch->isSelected());
    QVERIFY(window->nextIdea());
    QVERIFY(!branch->hasCollapsedNeighbour(0));
    QVERIFY(leaf->isSelected());
    // The idea a step goes to comes into view.
    auto *leafItem = map->canvas()->canvasIdeaNodeFor(leaf);
    QVERIFY(leafItem);
    QTRY_VERIFY(viewport->rect().contains(
        map->canvasView()->mapFromScene(leafItem->sceneBoundingRect()).boundingRect()));
    window->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(QStringLiteral("map-presenting.png")));
    // Back again, nothing folds or unfolds.
    QVERIFY(window->previousIdea());
    QVERIFY(branch->isSelected());

    QVERIFY(window->endPresentation());
    QVERIFY(!map->isPresentationMode());
    QVERIFY(!map->isEditBlocked());
}

void tst_MapWindowHooks::vectorPictureIsDrawnForExport_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("forExport");

    // The modes in which the document manager asks for a map picture or a vector one (SVG).
    QTest::newRow("map picture") << 0 << false;
    QTest::newRow("vector picture") << 1 << true;
}

void tst_MapWindowHooks::vectorPictureIsDrawnForExport()
{
    QFETCH(int, mode);
    QFETCH(bool, forExport);
    MapWindowFixture fixture(true);
    DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    for (const Vec2D &at : {Vec2D(0, 0), Vec2D(400, 200)}) {
        IdeaNode *idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0, at);
        idea->setTitle(QStringLiteral("Idea"));
    }
    DocWindow *window = showInWindow(document);
    QVERIFY(window);
    auto *map = qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
    QVERIFY(map);
    TestSupport::ExportProbeShape probe;
    const QList<Orvan::MMView::CanvasIdeaNode *> items = map->canvas()->canvasIdeaNodes();
    QCOMPARE(items.size(), 2);
    for (Orvan::MMView::CanvasIdeaNode *item : items)
        item->setShapeTarget(&probe);

    QVERIFY(!window->pictureOfCurrentView(mode).isNull());
    QCOMPARE(probe.paintedCount(), items.size());
    for (Orvan::MMView::CanvasIdeaNode *item : items) {
        QCOMPARE(probe.flagsOf(item).value(0, !forExport), forExport);
        QVERIFY(!item->paintFlag());
    }
}

TW_TEST_MAIN(tst_MapWindowHooks)
#include "tst_mapwindowhooks.moc"
