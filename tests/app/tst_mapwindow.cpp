// The map in the document window, used as a person uses it: the mouse on the map and on the
// ribbon, the keyboard in the map and its title editors, and the File commands.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManager.h"
#include "core/Vec2DList.h"
#include "framework/managers/Container.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LayeredNode.h"
#include "document/model/LinkNode.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/PresentationStyle.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/ManagerKind.h"
#include "framework/managers/ManagerLookup.h"
#include "media/presentation/PresentationManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/editors/CanvasTitleEdit.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "mapview/manager/MindmapViewManagerUIWidgets.h"
#include "widgets/controls/ComboBox.h"
#include "mapview/manager/MindmapViewManager.h"
#include "persistence/export/ExporterRegistration.h"
#include "platform/ribbon/RibbonBarParts.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/app/FileDialogAnswerer.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QContextMenuEvent>
#include <QDialog>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QLineF>
#include <QList>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::MMView::Canvas;
using Orvan::MMView::CanvasStateRoot;
using Orvan::MMView::MindmapViewImpl;
using TestSupport::MapWindowFixture;

namespace {

QWidget *viewportOf(MindmapViewImpl *map)
{
    return map->canvasView()->viewport();
}

QPoint viewPointOf(MindmapViewImpl *map, const IdeaNode *idea)
{
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    return map->canvasView()->mapFromScene(item->sceneBoundingRect().center());
}

IdeaNode *ideaTitled(DocumentObj *document, const QString &title)
{
    for (Orvan::Document::Node *child : document->documentNode()->children()) {
        auto *idea = qobject_cast<IdeaNode *>(child);
        if (idea && idea->title() == title)
            return idea;
    }
    return nullptr;
}

// Every idea item where its idea stands, and, when asked, none still pulsing.
bool ideasAt(MindmapViewImpl *map, bool noPulse)
{
    Canvas *canvas = map->canvas();
    for (Orvan::MMView::CanvasIdeaNode *item : canvas->canvasIdeaNodes()) {
        if (noPulse && item->isPulsing())
            return false;
        const Orvan::UIUtil::Vec2D at = item->idea()->position(canvas->layer());
        if (QLineF(item->pos(), canvas->project(QPointF(at.x, at.y))).length() > 0.5)
            return false;
    }
    return true;
}

// Moved ideas glide to their places; a click aims at where they end.
bool ideasInPlace(MindmapViewImpl *map)
{
    return ideasAt(map, false);
}

// In place, and no highlight of a selection still fading out.
bool mapAtRest(MindmapViewImpl *map)
{
    return ideasAt(map, true);
}

int openEditors(MindmapViewImpl *map)
{
    return map->canvas()->itemsWithOpenTitleEdit().size();
}

// Types the title into the open editor and ends it with Return.
void typeTitle(MindmapViewImpl *map, const QString &title)
{
    // A loaded machine may take seconds to open the editor; the wait ends as soon as it shows.
    QTRY_COMPARE_WITH_TIMEOUT(openEditors(map), 1, 20000);
    QTRY_VERIFY_WITH_TIMEOUT(map->canvas()->focusItem(), 20000);
    QTest::keyClicks(viewportOf(map), title);
    QTest::keyClick(viewportOf(map), Qt::Key_Return);
}

// The ribbon's fill colour box, its page brought up by its tab as a person does; null when
// it does not show.
QComboBox *shownFillColourBox(DocWindow *window)
{
    QComboBox *fill = window->container()->mindmapViewManager()->widgets()->ideaShapeColorComboBox->comboBox();
    QWidget *pageWidget = fill;
    while (pageWidget && !qobject_cast<Orvan::RibbonKit::RibbonPage *>(pageWidget))
        pageWidget = pageWidget->parentWidget();
    auto *page = qobject_cast<Orvan::RibbonKit::RibbonPage *>(pageWidget);
    if (!page)
        return nullptr;
    QTest::mouseClick(MapWindowFixture::tabOf(page), Qt::LeftButton);
    return QTest::qWaitFor([fill] { return fill->isVisible(); }) ? fill : nullptr;
}

// Types the first idea's title; Return on the next idea the run offers, left empty, ends the run.
void typeOnlyIdea(MindmapViewImpl *map, const QString &title)
{
    typeTitle(map, title);
    // Return after a brainstormed idea offers the next; an empty one ends the run.
    QTRY_COMPARE(openEditors(map), 1);
    QTest::keyClick(viewportOf(map), Qt::Key_Return);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
}

// A point of the map's viewport with no item under it, or a null point.
QPoint emptyPointOf(MindmapViewImpl *map)
{
    for (int y = 20; y < viewportOf(map)->height(); y += 40) {
        for (int x = 20; x < viewportOf(map)->width(); x += 40) {
            if (!map->canvasView()->itemAt(QPoint(x, y)))
                return QPoint(x, y);
        }
    }
    return QPoint();
}

// Right-clicks the empty map and answers the canvas menu that opened, or null while the map
// still moves and takes no clicks.
QMenu *openCanvasMenu(MindmapViewImpl *map)
{
    const QPoint empty = emptyPointOf(map);
    if (empty.isNull())
        return nullptr;
    QContextMenuEvent click(QContextMenuEvent::Mouse, empty, viewportOf(map)->mapToGlobal(empty));
    QApplication::sendEvent(viewportOf(map), &click);
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QList<QAction *> menuEntries(const QMenu *menu, const QStringList &texts)
{
    QList<QAction *> found;
    for (QAction *action : menu->actions()) {
        if (texts.contains(action->text()))
            found.append(action);
    }
    return found;
}

QString screenshotPath(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath()).filePath(name);
}

} // namespace

class tst_MapWindow : public QObject
{
    Q_OBJECT
private slots:
    void mapIsDrawnAndEditedAndSurvivesSaving();
    void firstUndoOnlyClosesTheTitleEditor();
    void modeCommandsFollowTheMap();
    void focusedMapIsEveryFeaturesView();
    void autoLinkedIdeasStayWithinReach();
    void firstIdeaWaitsForAnOpenDialog();
    void firstIdeaWaitsForAZoomUnderWay();
    void fileAtStartReplacesTheWaitingFirstIdea();
    void newDocumentIsUnchangedUntilSomethingIs();
    void newBlankMapTakesWhatIsTypedAtOnce_data();
    void newBlankMapTakesWhatIsTypedAtOnce();
    void fillColourBoxFollowsUndo();
    void fillColourBoxShowsTheColourTheIdeaShows();
    void autoLinkedIdeaLeftByAClickIsOneStep_data();
    void autoLinkedIdeaLeftByAClickIsOneStep();
    void viewsOpenAsTheyWereSaved_data();
    void viewsOpenAsTheyWereSaved();
    void clickOnEmptyMapLeavesNoEmptyStep_data();
    void clickOnEmptyMapLeavesNoEmptyStep();
    void canvasMenuEndsWithTheWindowsEntries_data();
    void canvasMenuEndsWithTheWindowsEntries();
    void canvasMenuStopsThePresenter();
};

void tst_MapWindow::mapIsDrawnAndEditedAndSurvivesSaving()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1100, 760);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    QVERIFY2(map, "the map pane shows the map view");
    DocumentObj *document = MapWindowFixture::documentOf(window);

    // A new document waits for its first idea and then holds it ready for typing.
    QCOMPARE(map->canvas()->mode(), int(CanvasStateRoot::CreateIdeasMode));
    typeOnlyIdea(map, QStringLiteral("Plan"));
    IdeaNode *plan = ideaTitled(document, QStringLiteral("Plan"));
    QVERIFY(plan);
    QCOMPARE(TestSupport::DocumentContent::of(document).ideas, QStringList({"Plan"}));

    // Three children, typed one after another in the auto-link mode.
    QTRY_VERIFY(ideasInPlace(map));
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, viewPointOf(map, plan));
    QTRY_VERIFY(plan->isSelected());
    QAbstractButton *autoLink = MapWindowFixture::ribbonButton(window, "createlinkedideas");
    QVERIFY2(autoLink, "the ribbon offers Auto-Link");
    QTRY_VERIFY(autoLink->isEnabled());
    QTest::mouseClick(autoLink, Qt::LeftButton);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::CreateLinkedIdeasMode));
    for (const QString &title : {QStringLiteral("Goal"), QStringLiteral("Budget"), QStringLiteral("People")})
        typeTitle(map, title);
    QTRY_COMPARE(openEditors(map), 1);
    QTest::keyClick(viewportOf(map), Qt::Key_Return);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
    QCOMPARE(plan->subtreeIdeas(0, true).size(), 3);

    // Two of them linked with the mouse.
    QTRY_VERIFY(ideasInPlace(map));
    QAbstractButton *createLinks = MapWindowFixture::ribbonButton(window, "linkideas");
    QVERIFY2(createLinks, "the ribbon offers Create Links");
    QTest::mouseClick(createLinks, Qt::LeftButton);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::CreateLinksMode));
    // Goal and People sit side by side, so the new link is not hidden behind the others.
    IdeaNode *goal = ideaTitled(document, QStringLiteral("Goal"));
    IdeaNode *people = ideaTitled(document, QStringLiteral("People"));
    QVERIFY(goal && people);
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, viewPointOf(map, goal));
    QCOMPARE(map->canvas()->mode(), int(CanvasStateRoot::LinkInProgressMode));
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, viewPointOf(map, people));
    QTest::keyClick(viewportOf(map), Qt::Key_Escape);
    QCOMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
    QTRY_VERIFY(!createLinks->isChecked());
    const TestSupport::DocumentContent linked = TestSupport::DocumentContent::of(document);
    QCOMPARE(linked.links.size(), 4);

    // Undo takes the new link back, redo brings it again.
    QTest::keyClick(viewportOf(map), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(TestSupport::DocumentContent::of(document).links.size(), 3);
    QTest::keyClick(viewportOf(map), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(TestSupport::DocumentContent::of(document), linked);
    // The picture for a person shows the map at rest: nothing selected, nothing gliding.
    QTest::keyClick(viewportOf(map), Qt::Key_Escape);
    QTRY_VERIFY(mapAtRest(map));
    window->grab().save(screenshotPath(QStringLiteral("map-window-edited.png")));

    const QString path = QDir(fixture.path()).filePath(QStringLiteral("plan.twvd"));
    {
        TestSupport::FileDialogAnswerer answerer({path});
        MapWindowFixture::runCommand(window, "filesave");
        QCOMPARE(answerer.fileDialogs(), 1);
    }
    // Kept beside the pictures, to be opened in the program by hand.
    QFile::remove(screenshotPath(QStringLiteral("map-window-plan.twvd")));
    QFile::copy(path, screenshotPath(QStringLiteral("map-window-plan.twvd")));
    MapWindowFixture::closeWindow(window);

    DocWindow *fresh = fixture.openActiveWindow();
    {
        TestSupport::FileDialogAnswerer answerer({path});
        MapWindowFixture::runCommand(fresh, "fileopen");
        QTRY_COMPARE(answerer.fileDialogs(), 1);
    }
    // The file opens in place of the fresh window's empty document, or beside it when the
    // empty map already made its first idea: either way one window holds the file.
    const auto windowOfFile = [&fixture]() -> DocWindow * {
        for (DocWindow *shown : fixture.registry()->docWindows()) {
            if (!MapWindowFixture::documentOf(shown)->fileName().isEmpty())
                return shown;
        }
        return nullptr;
    };
    QTRY_VERIFY(windowOfFile());
    DocWindow *reopened = windowOfFile();
    MindmapViewImpl *shown = MapWindowFixture::mapOf(reopened);
    QVERIFY(shown);
    QCOMPARE(TestSupport::DocumentContent::of(MapWindowFixture::documentOf(reopened)), linked);
    QCOMPARE(shown->canvas()->canvasIdeaNodes().size(), 4);
    QCOMPARE(shown->canvas()->canvasLinkNodes().size(), 4);
    QCOMPARE(shown->canvas()->mode(), int(CanvasStateRoot::NormalMode));
    reopened->resize(1100, 760);
    reopened->show();
    QVERIFY(QTest::qWaitForWindowExposed(reopened));
    reopened->grab().save(screenshotPath(QStringLiteral("map-window-reopened.png")));

    // Saved as a web site, the map's picture carries an area for each idea that opens its page.
    Orvan::Persistence::registerExporters();
    const QString site = QDir(fixture.path()).filePath(QStringLiteral("site/index.html"));
    QVERIFY(QDir().mkpath(QFileInfo(site).path()));
    QVERIFY(Orvan::DocMan::DocumentManagerSingleton::instance()->saveDocumentToFile(
        reopened, site, QStringLiteral("Website Files (*.html *.htm)")));
    QFile mapPage(QDir(QFileInfo(site).path()).filePath(QStringLiteral("map.html")));
    QVERIFY(mapPage.open(QIODevice::ReadOnly));
    const QString areas = QString::fromUtf8(mapPage.readAll());
    QCOMPARE(areas.count(QStringLiteral("<area ")), 4);
    for (const char *page : {"Plan", "Goal", "Budget", "People"})
        QVERIFY2(areas.contains(QStringLiteral("href=\"%1.html\"").arg(QLatin1String(page))), page);
    QVERIFY(QFileInfo::exists(QDir(QFileInfo(site).path()).filePath(QStringLiteral("index.png"))));
}

void tst_MapWindow::firstUndoOnlyClosesTheTitleEditor()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    typeOnlyIdea(map, QStringLiteral("Plan"));

    // Return starts the next idea; its title is being typed when Undo comes.
    QTest::keyClick(viewportOf(map), Qt::Key_Return);
    QTRY_COMPARE(openEditors(map), 1);
    QTRY_VERIFY(map->canvas()->focusItem());
    QTest::keyClicks(viewportOf(map), QStringLiteral("Draft"));

    // The first undo abandons the title being typed and nothing else.
    QTest::keyClick(viewportOf(map), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(openEditors(map), 0);
    QCOMPARE(TestSupport::DocumentContent::of(document).ideas, QStringList({"Plan"}));
    // The next undoes the last step.
    QTest::keyClick(viewportOf(map), Qt::Key_Z, Qt::ControlModifier);
    QTRY_VERIFY(TestSupport::DocumentContent::of(document).ideas.isEmpty());
    QTest::keyClick(viewportOf(map), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(TestSupport::DocumentContent::of(document).ideas, QStringList({"Plan"}));
}

// The ribbon's mode commands show the focused map's mode and switch it; a map that refuses a
// mode leaves its command unchecked.
void tst_MapWindow::modeCommandsFollowTheMap()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    QTRY_COMPARE(openEditors(map), 1);
    typeTitle(map, QStringLiteral("Only"));
    QTRY_COMPARE(openEditors(map), 1);
    QTest::keyClick(viewportOf(map), Qt::Key_Return);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));

    QAbstractButton *createIdeas = MapWindowFixture::ribbonButton(window, "createideas");
    QAbstractButton *createLinks = MapWindowFixture::ribbonButton(window, "linkideas");
    QVERIFY(createIdeas && createLinks);
    QTest::mouseClick(createLinks, Qt::LeftButton);
    QCOMPARE(map->canvas()->mode(), int(CanvasStateRoot::CreateLinksMode));
    QVERIFY(createLinks->isChecked());
    // Another mode replaces it, and its command is unchecked.
    QTest::mouseClick(createIdeas, Qt::LeftButton);
    QCOMPARE(map->canvas()->mode(), int(CanvasStateRoot::CreateIdeasMode));
    QVERIFY(createIdeas->isChecked());
    QVERIFY(!createLinks->isChecked());
    QTRY_COMPARE(openEditors(map), 1);
    QTest::keyClick(viewportOf(map), Qt::Key_Return);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
    QTRY_VERIFY(!createIdeas->isChecked());

    map->setReadOnly(true);
    QTest::mouseClick(createLinks, Qt::LeftButton);
    QCOMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
    QVERIFY(!createLinks->isChecked());
}

void tst_MapWindow::focusedMapIsEveryFeaturesView()
{
    using Orvan::OrvanBase::ManagerKind;
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    QVERIFY(map);
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, QPoint(5, 5));
    QTRY_VERIFY(map->canvasView()->hasFocus());

    // Each feature of the window acts on the map while the map has focus.
    const ManagerKind kinds[] = {ManagerKind::Animation, ManagerKind::Camera,   ManagerKind::DockWidgets,
                                 ManagerKind::Spelling,  ManagerKind::Speech,   ManagerKind::Scribble,
                                 ManagerKind::MapView,   ManagerKind::Operations, ManagerKind::Edit,
                                 ManagerKind::Find,      ManagerKind::Print,    ManagerKind::References,
                                 ManagerKind::IdeaStatus, ManagerKind::RealCamera};
    for (ManagerKind kind : kinds) {
        Orvan::OrvanBase::Manager *manager = Orvan::OrvanBase::managerOfKind(window->container(), kind);
        QVERIFY2(manager, qPrintable(QString::number(int(kind))));
        QVERIFY2(manager->focusedObject() == map, qPrintable(QString::number(int(kind))));
    }
}

// Ideas made by auto-link, children and grandchildren, all lie within the area the view
// scrolls over, however they were placed.
void tst_MapWindow::autoLinkedIdeasStayWithinReach()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    window->resize(760, 480);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    QVERIFY(map);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    typeOnlyIdea(map, QStringLiteral("Garden plan"));
    QAbstractButton *autoLink = MapWindowFixture::ribbonButton(window, "createlinkedideas");
    QVERIFY(autoLink);

    const auto allWithin = [map]() {
        const QRectF area = map->canvas()->sceneRect();
        for (Orvan::MMView::CanvasIdeaNode *item : map->canvas()->canvasIdeaNodes()) {
            if (!area.contains(item->sceneBoundingRect())) {
                qWarning() << item->idea()->title() << item->sceneBoundingRect() << "outside" << area;
                return false;
            }
        }
        return true;
    };
    // The title being typed shows whole in the view, wherever its new idea was placed.
    const auto editorInSight = [map]() {
        const QList<Orvan::MMView::CanvasItem *> open = map->canvas()->itemsWithOpenTitleEdit();
        if (open.size() != 1 || !open.first()->titleEdit())
            return false;
        const QRectF shown = map->canvasView()->mapToScene(viewportOf(map)->rect()).boundingRect();
        return shown.contains(open.first()->titleEdit()->sceneBoundingRect());
    };
    const auto autoLinkFrom = [&](IdeaNode *parent, const QStringList &titles) {
        QTRY_VERIFY(ideasInPlace(map));
        QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, viewPointOf(map, parent));
        QTRY_VERIFY(parent->isSelected());
        QTRY_VERIFY(autoLink->isEnabled());
        QTest::mouseClick(autoLink, Qt::LeftButton);
        QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::CreateLinkedIdeasMode));
        for (const QString &title : titles) {
            QTRY_VERIFY2(editorInSight(), qPrintable(title));
            typeTitle(map, title);
        }
        QTRY_COMPARE(openEditors(map), 1);
        QTRY_VERIFY(editorInSight());
        QTest::keyClick(viewportOf(map), Qt::Key_Return);
        QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
        QTRY_VERIFY(ideasInPlace(map));
    };
    IdeaNode *plan = ideaTitled(document, QStringLiteral("Garden plan"));
    QVERIFY(plan);
    const QStringList children{QStringLiteral("Beds"), QStringLiteral("Paths"), QStringLiteral("Pond"),
                               QStringLiteral("Shed"), QStringLiteral("Hedge")};
    autoLinkFrom(plan, children);
    QVERIFY(allWithin());
    for (const QString &child : children) {
        IdeaNode *parent = ideaTitled(document, child);
        QVERIFY(parent);
        autoLinkFrom(parent, {child + QStringLiteral(" 1"), child + QStringLiteral(" 2")});
        QVERIFY2(allWithin(), qPrintable(child));
    }
}

// A dialog shown as the empty window opens (the first start's question, the open dialog)
// holds the keyboard: the first idea comes once it is gone, ready for typing.
void tst_MapWindow::firstIdeaWaitsForAnOpenDialog()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    QVERIFY(map);
    QDialog question(window);
    question.setModal(true);
    question.show();
    QVERIFY(QTest::qWaitForWindowExposed(&question));
    // Nothing to wait on: the first idea's delay passes with the dialog up.
    QTest::qWait(MindmapViewImpl::FirstIdeaDelayMilliseconds * 2);
    QCOMPARE(map->canvas()->canvasIdeaNodes().size(), 0);
    QCOMPARE(openEditors(map), 0);
    question.reject();
    QVERIFY(QTest::qWaitForWindowActive(window));
    typeTitle(map, QStringLiteral("Plan"));
    QTRY_VERIFY(ideaTitled(MapWindowFixture::documentOf(window), QStringLiteral("Plan")));
}

// The view still zooms when the first idea's delay ends (a slow machine fitting the new
// window): the map takes no clicks while it zooms, so the first idea comes once it stops.
void tst_MapWindow::firstIdeaWaitsForAZoomUnderWay()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    QVERIFY(map);
    Canvas *canvas = map->canvas();
    canvas->setZoomAnimationDuration(MindmapViewImpl::FirstIdeaDelayMilliseconds * 3);
    canvas->setZoom(canvas->zoom() * 0.8);
    QVERIFY(canvas->isAnimating());
    QTRY_VERIFY_WITH_TIMEOUT(!canvas->isAnimating(), MindmapViewImpl::FirstIdeaDelayMilliseconds * 10);
    typeTitle(map, QStringLiteral("Plan"));
    QTRY_VERIFY(ideaTitled(MapWindowFixture::documentOf(window), QStringLiteral("Plan")));
}

// A file a later start hands over takes the place of the empty document shown, also when
// that map's first idea already waits with its title open: the idea goes with its empty
// title, and nothing asks about saving it.
void tst_MapWindow::fileAtStartReplacesTheWaitingFirstIdea()
{
    MapWindowFixture fixture;
    QTemporaryDir folder;
    const QString plan = folder.filePath(QStringLiteral("plan.twvd"));
    QVERIFY(TestSupport::writeNativePlan(plan));
    Orvan::DocMan::DocumentManagerSingleton *loader = Orvan::DocMan::DocumentManagerSingleton::instance();
    loader->newDocWindowFromEmptyDoc();
    QCOMPARE(MapWindowFixture::registry()->docWindowCount(), 1);
    DocWindow *startup = MapWindowFixture::registry()->docWindows().constFirst();
    startup->show();
    MindmapViewImpl *map = MapWindowFixture::mapOf(startup);
    QVERIFY(map);
    // The map's first idea, as its own double click makes it, before the file is read.
    map->canvas()->addTextIdeaAt(QPointF(0, 0));
    QCOMPARE(openEditors(map), 1);
    loader->handleFilesMessage(QStringLiteral("open ") + plan);
    QTRY_VERIFY(MapWindowFixture::registry()->docWindowCount() == 1
                && MapWindowFixture::registry()->docWindows().constFirst() != startup);
    TestSupport::flushDeletions();
    QVERIFY(!TestSupport::DocWindowFixture::visibleMessageBox());
    QCOMPARE(MapWindowFixture::registry()->docWindowCount(), 1);
}

// A new document's first idea waits with its title open; nobody has changed anything yet,
// nor after leaving it untitled. The first title typed is the first change.
void tst_MapWindow::newDocumentIsUnchangedUntilSomethingIs()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    QTRY_COMPARE(openEditors(map), 1);
    QVERIFY(!document->isDirty());
    QVERIFY(!window->isWindowModified());

    // Return on the empty title takes the idea back.
    QTRY_VERIFY(map->canvas()->focusItem());
    QTest::keyClick(viewportOf(map), Qt::Key_Return);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
    QCOMPARE(openEditors(map), 0);
    QVERIFY(TestSupport::DocumentContent::of(document).ideas.isEmpty());
    QVERIFY(!document->isDirty());
    QVERIFY(!window->isWindowModified());

    QTest::keyClick(viewportOf(map), Qt::Key_Return);
    typeTitle(map, QStringLiteral("Plan"));
    QTRY_VERIFY(document->isDirty());
    QTRY_VERIFY(window->isWindowModified());
}

void tst_MapWindow::newBlankMapTakesWhatIsTypedAtOnce_data()
{
    QTest::addColumn<QString>("command");
    QTest::newRow("Ctrl+N") << QStringLiteral("ctrl+n");
    QTest::newRow("File menu") << QStringLiteral("file menu");
    QTest::newRow("first window at start") << QStringLiteral("start");
}

// A new blank map opens with the keyboard, ready for its first title: what a person types at
// once, before the map has opened the title by itself, becomes the title.
void tst_MapWindow::newBlankMapTakesWhatIsTypedAtOnce()
{
    QFETCH(QString, command);
    MapWindowFixture fixture;
    DocWindow *first = nullptr;
    if (command != QLatin1String("start")) {
        first = fixture.openActiveWindow();
        // A map of its own: only the new one waits for a first idea.
        TestSupport::addTitledIdea(MapWindowFixture::documentOf(first), QStringLiteral("Notes"));
    }
    if (command == QLatin1String("ctrl+n")) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_N, Qt::ControlModifier);
    } else if (command == QLatin1String("file menu")) {
        QAction *entry = nullptr;
        QMenu *menu = MapWindowFixture::ribbonOf(first)->systemAction()->menu();
        for (QAction *action : menu->actions()) {
            if (action->text() == QLatin1String("&New Document"))
                entry = action;
        }
        QVERIFY(entry);
        MapWindowFixture::onNextPopup([entry](QMenu *shown) {
            QTest::mouseClick(shown, Qt::LeftButton, {}, shown->actionGeometry(entry).center());
        });
        auto *file = first->findChild<Orvan::RibbonKit::RibbonSystemButton *>();
        QVERIFY(file);
        QTest::mouseClick(file, Qt::LeftButton);
    } else {
        QVERIFY(Orvan::DocMan::DocumentManagerSingleton::instance()->newDocWindowFromEmptyDoc());
    }
    QTRY_COMPARE(MapWindowFixture::registry()->docWindowCount(), first ? 2 : 1);
    DocWindow *made = MapWindowFixture::registry()->docWindows().constLast();
    QVERIFY(made != first);

    // The keys go where the keyboard is, as a person's do.
    QTRY_COMPARE(QApplication::activeWindow(), made);
    for (const char letter : {'G', 'a', 'r', 'd', 'e', 'n'}) {
        QVERIFY(QApplication::focusWidget());
        QTest::keyClick(QApplication::focusWidget(), letter);
    }
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    DocumentObj *document = MapWindowFixture::documentOf(made);
    QTRY_VERIFY(ideaTitled(document, QStringLiteral("Garden")));
    // Return on the next idea the run offers, left empty, ends the run.
    MindmapViewImpl *map = MapWindowFixture::mapOf(made);
    QTRY_COMPARE(openEditors(map), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));
    QCOMPARE(TestSupport::DocumentContent::of(document).ideas, QStringList{QStringLiteral("Garden")});
}

// The ribbon's fill colour box shows the selected idea's colour after each undo and redo,
// whichever way the steps are taken back.
void tst_MapWindow::fillColourBoxFollowsUndo()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1100, 760);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    typeOnlyIdea(map, QStringLiteral("Plan"));
    IdeaNode *plan = ideaTitled(document, QStringLiteral("Plan"));
    QVERIFY(plan);
    QTRY_VERIFY(ideasInPlace(map));
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, viewPointOf(map, plan));
    QTRY_COMPARE(openEditors(map), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    QTRY_VERIFY(plan->isSelected());

    QComboBox *fill = shownFillColourBox(window);
    QVERIFY(fill);
    QTRY_VERIFY(fill->isEnabled());
    const QColor before = plan->fillColor();
    QCOMPARE(fill->currentData().value<QColor>(), before);
    int other = 0;
    while (other < fill->count() && fill->itemData(other).value<QColor>() == before)
        ++other;
    QVERIFY(other < fill->count());
    // Chosen in the box, which keeps the keyboard for the undo that follows.
    fill->setFocus(Qt::MouseFocusReason);
    fill->setCurrentIndex(other);
    emit fill->activated(other);
    const QColor chosen = plan->fillColor();
    QVERIFY(chosen != before);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Z, Qt::ControlModifier);
    QTRY_COMPARE(plan->fillColor(), before);
    QTRY_COMPARE(fill->currentData().value<QColor>(), before);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Y, Qt::ControlModifier);
    QTRY_COMPARE(plan->fillColor(), chosen);
    QTRY_COMPARE(fill->currentData().value<QColor>(), chosen);
}

// An idea coloured by its level shows that colour, and so does the fill colour box.
void tst_MapWindow::fillColourBoxShowsTheColourTheIdeaShows()
{
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1100, 760);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    typeOnlyIdea(map, QStringLiteral("Garden"));
    IdeaNode *garden = ideaTitled(document, QStringLiteral("Garden"));
    QVERIFY(garden);
    IdeaNode *beds = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                       Orvan::UIUtil::Vec2D(garden->position(0).x + 300, garden->position(0).y));
    beds->setTitle(QStringLiteral("Beds"));
    Orvan::Document::addLink(document->documentNode(), 0, garden->id(), beds->id(), Orvan::UIUtil::Vec2DList(),
                             garden->id());
    QVERIFY(beds->useAutomaticFillColor());
    const QColor shown = beds->effectiveFillColor(0);
    QVERIFY(shown != beds->fillColor());
    QTRY_VERIFY(ideasInPlace(map));
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, viewPointOf(map, beds));
    QTRY_VERIFY(beds->isSelected());
    QTRY_COMPARE(openEditors(map), 1);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);

    QComboBox *fill = shownFillColourBox(window);
    QVERIFY(fill);
    QTRY_COMPARE(fill->currentData().value<QColor>(), shown);
}

void tst_MapWindow::autoLinkedIdeaLeftByAClickIsOneStep_data()
{
    QTest::addColumn<bool>("typed");
    QTest::newRow("titled") << true;
    QTest::newRow("left untitled") << false;
}

// An auto-linked idea whose title editor is left by a click elsewhere on the map ends its
// step there: the next change is a step of its own, and one undo takes the idea back.
void tst_MapWindow::autoLinkedIdeaLeftByAClickIsOneStep()
{
    QFETCH(bool, typed);
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1000, 700);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    typeOnlyIdea(map, QStringLiteral("Plan"));
    IdeaNode *plan = ideaTitled(document, QStringLiteral("Plan"));
    QVERIFY(plan);
    QTRY_VERIFY(ideasInPlace(map));
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, viewPointOf(map, plan));
    QTRY_VERIFY(plan->isSelected());
    QAbstractButton *autoLink = MapWindowFixture::ribbonButton(window, "createlinkedideas");
    QVERIFY(autoLink);
    QTRY_VERIFY(autoLink->isEnabled());
    QTest::mouseClick(autoLink, Qt::LeftButton);
    QTRY_COMPARE(openEditors(map), 1);
    QTRY_VERIFY(map->canvas()->focusItem());
    if (typed)
        QTest::keyClicks(viewportOf(map), QStringLiteral("Goal"));

    // A click on the empty canvas, away from both ideas, leaves the editor.
    QTRY_VERIFY(ideasInPlace(map));
    QPoint empty;
    for (int y = 20; empty.isNull() && y < viewportOf(map)->height(); y += 40) {
        for (int x = 20; empty.isNull() && x < viewportOf(map)->width(); x += 40) {
            if (!map->canvasView()->itemAt(QPoint(x, y)))
                empty = QPoint(x, y);
        }
    }
    QVERIFY(!empty.isNull());
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, empty);
    QTRY_COMPARE(openEditors(map), 0);
    QVERIFY(!map->canvas()->isCreationMacroOpen());
    const QStringList withGoal = TestSupport::DocumentContent::of(document).ideas;
    QCOMPARE(withGoal.contains(QStringLiteral("Goal")), typed);

    // The next change is a step of its own, and the one before it takes the idea back.
    const int before = document->undoStack()->index();
    plan->setTitle(QStringLiteral("Plan B"));
    QCOMPARE(document->undoStack()->index(), before + 1);
    document->undoStack()->undo();
    QCOMPARE(plan->title(), QStringLiteral("Plan"));
    QCOMPARE(TestSupport::DocumentContent::of(document).ideas, withGoal);
    if (typed) {
        document->undoStack()->undo();
        QCOMPARE(TestSupport::DocumentContent::of(document).ideas, QStringList{QStringLiteral("Plan")});
    }
}

void tst_MapWindow::viewsOpenAsTheyWereSaved_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<int>("layout");
    QTest::addColumn<bool>("mapShown");

    QTest::newRow("map and text side by side") << "splitviewhormt" << int(DocWindow::MapText) << true;
    QTest::newRow("text above the map") << "splitviewvertm" << int(DocWindow::TextOverMap) << true;
    QTest::newRow("text only") << "textview" << int(DocWindow::MapText) << false;
}

// A document saved while its window showed map and text (or the text alone) opens again the
// same way, where a new document shows the map alone.
void tst_MapWindow::viewsOpenAsTheyWereSaved()
{
    QFETCH(QString, command);
    QFETCH(int, layout);
    QFETCH(bool, mapShown);

    MapWindowFixture fixture(true);
    const QString path = QDir(fixture.path()).filePath(QStringLiteral("views.twvd"));
    QVERIFY(TestSupport::writeNativePlan(path));
    const auto open = [&fixture, &path]() -> DocWindow * {
        DocWindow *fresh = fixture.openActiveWindow();
        {
            TestSupport::FileDialogAnswerer answerer({path});
            QAction *openFile = fresh->container()->documentManager()->action(QStringLiteral("fileopen"));
            if (!openFile)
                return nullptr;
            openFile->trigger();
            // No open dialog: the file was never asked for, so no window has it.
            if (!QTest::qWaitFor([&answerer]() { return answerer.fileDialogs() == 1; }, 10000))
                return nullptr;
        }
        DocWindow *found = nullptr;
        QElapsedTimer waited;
        waited.start();
        while (!found && waited.elapsed() < 20000) {
            for (DocWindow *shown : fixture.registry()->docWindows()) {
                if (MapWindowFixture::documentOf(shown)->fileName() == path)
                    found = shown;
            }
            if (!found)
                QTest::qWait(20);
        }
        // The fresh window stays when the file opened beside it: only the file's counts.
        for (DocWindow *shown : fixture.registry()->docWindows()) {
            if (shown != found)
                shown->forceClose();
        }
        TestSupport::flushDeletions();
        return found;
    };

    DocWindow *window = open();
    QVERIFY(window);
    QVERIFY(!window->isTextViewVisible());
    QAction *views = window->container()->docWindowManager()->action(command);
    QVERIFY(views);
    views->trigger();
    QCOMPARE(window->splitterLayout(), layout);
    QCOMPARE(window->isOneViewFullSize(), false);
    QVERIFY(window->isTextViewVisible());
    MapWindowFixture::documentOf(window)->setDirty();
    MapWindowFixture::runCommand(window, "filesave");
    QTRY_VERIFY(!MapWindowFixture::documentOf(window)->isDirty());
    MapWindowFixture::closeWindow(window);

    DocWindow *reopened = open();
    QVERIFY(reopened);
    // Shared once the map has fitted itself into the new window (a loaded machine may take
    // its time).
    QTRY_VERIFY_WITH_TIMEOUT(reopened->isTextViewVisible(), 20000);
    QCOMPARE(reopened->splitterLayout(), layout);
    QCOMPARE(reopened->isTextViewFullSize(), !mapShown);
    double text = 0;
    double map = 0;
    reopened->viewShares(&text, &map);
    QCOMPARE(map > 0.25, mapShown);
}


void tst_MapWindow::clickOnEmptyMapLeavesNoEmptyStep_data()
{
    QTest::addColumn<QString>("firstTitle");
    QTest::addColumn<int>("steps");
    QTest::newRow("new document") << QString() << 0;
    QTest::newRow("after a titled idea") << QStringLiteral("Plan") << 1;
}

// A new document has nothing to undo. A click on the empty map that leaves an idea untitled
// takes the idea back and leaves nothing new for Undo or Redo: no step that does nothing
// visible, and no way back to the idea.
void tst_MapWindow::clickOnEmptyMapLeavesNoEmptyStep()
{
    QFETCH(QString, firstTitle);
    QFETCH(int, steps);
    MapWindowFixture fixture;
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1000, 700);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    DocumentObj *document = MapWindowFixture::documentOf(window);
    auto *undo = qobject_cast<QAction *>(MapWindowFixture::command(window, QStringLiteral("undoactionopman")));
    auto *redo = qobject_cast<QAction *>(MapWindowFixture::command(window, QStringLiteral("redoactionopman")));
    QVERIFY(undo);
    QVERIFY(redo);
    QTRY_COMPARE(openEditors(map), 1);
    if (!firstTitle.isEmpty()) {
        // Return after the title offers the next idea, its title open.
        typeTitle(map, firstTitle);
        QTRY_COMPARE(openEditors(map), 1);
        QTRY_VERIFY(map->canvas()->focusItem());
    }
    QTRY_VERIFY(ideasInPlace(map));
    const QPoint empty = emptyPointOf(map);
    QVERIFY(!empty.isNull());
    QTest::mouseClick(viewportOf(map), Qt::LeftButton, Qt::NoModifier, empty);
    QTRY_COMPARE(openEditors(map), 0);
    QTRY_COMPARE(map->canvas()->mode(), int(CanvasStateRoot::NormalMode));

    const QStringList left = TestSupport::DocumentContent::of(document).ideas;
    QCOMPARE(left, firstTitle.isEmpty() ? QStringList() : QStringList{firstTitle});
    QCOMPARE(document->undoStack()->count(), steps);
    QCOMPARE(document->undoStack()->index(), steps);
    QCOMPARE(undo->isEnabled(), steps > 0);
    QVERIFY(!redo->isEnabled());

    // Each Undo left changes what the map holds.
    QStringList shown = left;
    while (undo->isEnabled()) {
        undo->trigger();
        const QStringList now = TestSupport::DocumentContent::of(document).ideas;
        QVERIFY2(now != shown, "an Undo changed nothing");
        shown = now;
    }
    QVERIFY(shown.isEmpty());
}

void tst_MapWindow::canvasMenuEndsWithTheWindowsEntries_data()
{
    QTest::addColumn<bool>("ribbon");
    QTest::addColumn<bool>("fullScreen");
    // The ribbon has its own full-screen command: the shared one stays out of its menus.
    QTest::addColumn<int>("fullScreenEntries");
    QTest::newRow("ribbon window") << true << false << 0;
    QTest::newRow("ribbon window, full screen") << true << true << 1;
    QTest::newRow("menu window") << false << false << 1;
    QTest::newRow("menu window, full screen") << false << true << 1;
}

// The map's canvas menu ends with the window's own entries: at most one full-screen entry,
// ticked while the window fills the screen, and Maximise Map while the text shares the window.
void tst_MapWindow::canvasMenuEndsWithTheWindowsEntries()
{
    QFETCH(bool, ribbon);
    QFETCH(bool, fullScreen);
    QFETCH(int, fullScreenEntries);
    MapWindowFixture fixture(true);
    fixture.setShowRibbon(ribbon);
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1000, 700);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    typeOnlyIdea(map, QStringLiteral("Plan"));
    window->splitEvenly();
    window->setFullScreen(fullScreen);
    const QStringList fullScreenTexts{QStringLiteral("Full &Screen"), QStringLiteral("F&ull Screen")};

    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = openCanvasMenu(map)) != nullptr);
    const QStringList texts = MapWindowFixture::menuTexts(menu);
    QVERIFY2(!texts.contains(QStringLiteral("&Stop Presenter")), qPrintable(texts.join(QLatin1Char('|'))));
    const QList<QAction *> full = menuEntries(menu, fullScreenTexts);
    QCOMPARE(full.size(), fullScreenEntries);
    if (!full.isEmpty())
        QCOMPARE(full.first()->isChecked(), fullScreen);
    // The shared entry the window's own replaces leaves no empty group behind.
    QVERIFY2(!texts.join(QLatin1Char('|')).contains(QLatin1String("-|-")), qPrintable(texts.join(QLatin1Char('|'))));
    const QList<QAction *> maximise = menuEntries(menu, {QStringLiteral("M&aximise Map")});
    QCOMPARE(maximise.size(), 1);
    QCOMPARE(texts.last(), QStringLiteral("M&aximise Map"));
    maximise.first()->trigger();
    menu->close();
    double textShare = 0;
    double mapShare = 0;
    window->viewShares(&textShare, &mapShare);
    QCOMPARE(mapShare, 1.0);

    // The map has the window to itself: nothing left to maximise.
    QTRY_VERIFY((menu = openCanvasMenu(map)) != nullptr);
    QVERIFY(menuEntries(menu, {QStringLiteral("M&aximise Map")}).isEmpty());
    QCOMPARE(menuEntries(menu, fullScreenTexts).size(), fullScreenEntries);
    menu->close();
}

// While the presenter runs, the canvas menu offers to stop it.
void tst_MapWindow::canvasMenuStopsThePresenter()
{
    struct PresenterKind
    {
        PresenterKind() { Orvan::PresentationMan::PresentationManager::registerKind(); }
        ~PresenterKind() { Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Presentation); }
    } presenterKind;
    MapWindowFixture fixture(true);
    DocWindow *window = fixture.openActiveWindow();
    window->resize(1000, 700);
    MindmapViewImpl *map = MapWindowFixture::mapOf(window);
    map->canvas()->setZoomAnimationDuration(0);
    typeOnlyIdea(map, QStringLiteral("Plan"));
    MapWindowFixture::documentOf(window)->documentSettings()->presentationStyle()->setPresentationUseFullScreen(false);
    Orvan::PresentationMan::PresentationManager *presenter = window->container()->presentationManager();
    QVERIFY(presenter);
    presenter->presenterAction()->trigger();
    QTRY_VERIFY(presenter->isPresenterActive());

    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = openCanvasMenu(map)) != nullptr);
    const QList<QAction *> stop = menuEntries(menu, {QStringLiteral("&Stop Presenter")});
    QCOMPARE(stop.size(), 1);
    QVERIFY(menu->actions().indexOf(stop.first()) > 0);
    QVERIFY(menu->actions().at(menu->actions().indexOf(stop.first()) - 1)->isSeparator());
    stop.first()->trigger();
    menu->close();
    QTRY_VERIFY(!presenter->isPresenterActive());

    QTRY_VERIFY((menu = openCanvasMenu(map)) != nullptr);
    QVERIFY(menuEntries(menu, {QStringLiteral("&Stop Presenter")}).isEmpty());
    menu->close();
}

TW_TEST_MAIN(tst_MapWindow)
#include "tst_mapwindow.moc"
