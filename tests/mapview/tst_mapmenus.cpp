// The map's menus in a document window, opened as a person opens them: a right click on the
// empty canvas or on a selected idea or link; and the Map and pie menus the frame fills.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "core/VariableDefs.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "document/model/DocumentUndoStack.h"
#include "document/model/LinkNode.h"
#include "editors/table/IdeaTableEditWidget.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/app/AppEnv.h"
#include "framework/options/OptionsSettingsContainer.h"
#include "framework/undo/OperationManager.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/app/DocumentFixtures.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/mapview/MenuEntries.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/PieMenu.h"

#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QContextMenuEvent>
#include <QDir>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QWindow>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::MMView::MindmapViewImpl;
using Orvan::UIUtil::PieMenu;

namespace {

// Windows with the map and its manager, and undo and redo, over a document that already
// holds the ideas a test needs (an empty one would wait for its first idea).
class MapMenuFixture : public TestSupport::RibbonWindowFixture
{
public:
    MapMenuFixture()
        : RibbonWindowFixture(false)
    {
        Orvan::ShapeLib::ShapesFactory::createInstance(QString());
        Orvan::OpMan::OperationManager::registerKind();
        Orvan::MMView::MindmapViewManager::registerKind();
    }
    ~MapMenuFixture()
    {
        using Orvan::OrvanBase::ManagerKind;
        for (ManagerKind kind : {ManagerKind::Operations, ManagerKind::MapView})
            Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
    }

    static DocumentObj *newDocument()
    {
        return Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    }
    // A shown and active window over the document.
    static DocWindow *openWindowOn(DocumentObj *document)
    {
        DocWindow *window = registry()->createDocWindow(document, document->caption(), nullptr);
        window->resize(1000, 700);
        window->show();
        window->activateWindow();
        QApplication::setActiveWindow(window);
        if (!QTest::qWaitForWindowActive(window))
            qWarning("The document window did not become active");
        return window;
    }
    static MindmapViewImpl *mapOf(DocWindow *window)
    {
        return qobject_cast<MindmapViewImpl *>(window->mindmapViewFrame());
    }
};

QWidget *viewportOf(MindmapViewImpl *map)
{
    return map->canvasView()->viewport();
}

// The right click of a mouse: the press, and the menu request the platform sends with it.
void rightClick(MindmapViewImpl *map, const QPoint &at)
{
    QTest::mousePress(viewportOf(map), Qt::RightButton, Qt::NoModifier, at);
    QTest::mouseRelease(viewportOf(map), Qt::RightButton, Qt::NoModifier, at);
    QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewportOf(map)->mapToGlobal(at));
    QApplication::sendEvent(viewportOf(map), &event);
}

QPoint viewPointOf(MindmapViewImpl *map, const IdeaNode *idea)
{
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    return map->canvasView()->mapFromScene(item->sceneBoundingRect().center());
}

// A spot of the view no item covers.
QPoint emptySpot(MindmapViewImpl *map)
{
    for (int y = 20; y < viewportOf(map)->height(); y += 40) {
        for (int x = 20; x < viewportOf(map)->width(); x += 40) {
            if (!map->canvasView()->itemAt(QPoint(x, y)))
                return QPoint(x, y);
        }
    }
    return QPoint();
}

QMenu *openMenu()
{
    return qobject_cast<QMenu *>(QApplication::activePopupWidget());
}

QStringList textsOf(const QMenu *menu)
{
    return TestSupport::DocWindowFixture::menuTexts(menu);
}

void setOption(const Orvan::Util::VariableDef &option, bool on)
{
    static_cast<Orvan::OptionsUI::OptionsSettingsContainer *>(Orvan::OrvanBase::AppEnv::instance())->store()->setVariable(option, on ? QStringLiteral("true")
                                                                        : QStringLiteral("false"));
}

void saveShot(QWidget *widget, const QString &name)
{
    widget->grab().save(QDir(QCoreApplication::applicationDirPath()).filePath(name));
}

void closeMenus()
{
    while (QWidget *popup = QApplication::activePopupWidget())
        popup->close();
}

} // namespace

class tst_MapMenus : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void canvasMenuOffersNewIdeasAndTheCanvasEntries();
    void newIdeaEntryMakesTheIdeaWhereTheMenuWasAsked();
    void newIdeasFollowTheHyperlinkOption_data();
    void newIdeasFollowTheHyperlinkOption();
    void readOnlyCanvasMenuOffersNoChange();
    void mapMenuHasNoNewIdeasNorUndo();
    void hiddenItemsAreFound();
    void rightClickOnAnIdeaOpensItsMenu();
    void tableIdeaMenuOpensItsTable();
    void titleEditorMenuAddsTheSelectionsEntries();
    void starCentreOffersItsNumberingDirection();
    void holdOpensThePieMenus();
    void startLinkingEntryLinksTheNextClickedIdea_data();
    void startLinkingEntryLinksTheNextClickedIdea();
    void startLinkingThenTwoClicksLinkTheClickedIdeas_data();
    void startLinkingThenTwoClicksLinkTheClickedIdeas();

private:
    std::unique_ptr<MapMenuFixture> m_fixture;
    DocumentObj *m_document = nullptr;
    DocWindow *m_window = nullptr;
    MindmapViewImpl *m_map = nullptr;
    IdeaNode *m_centre = nullptr;
    IdeaNode *m_child = nullptr;
};

void tst_MapMenus::init()
{
    m_fixture = std::make_unique<MapMenuFixture>();
    m_document = MapMenuFixture::newDocument();
    m_centre = TestSupport::addTitledIdea(m_document, QStringLiteral("Centre"), 0, 0);
    m_child = TestSupport::addTitledIdea(m_document, QStringLiteral("Child"), 250, 0);
    TestSupport::linkIdeas(m_document, m_centre, m_child);
    m_window = MapMenuFixture::openWindowOn(m_document);
    m_map = MapMenuFixture::mapOf(m_window);
    QVERIFY(m_map);
    QTRY_VERIFY(m_map->canvas()->canvasIdeaNodeFor(m_child));
    // The map refuses its menus while it moves: the window's first fit animates its zoom.
    QTRY_VERIFY(!m_map->canvas()->isAnimating());
}

void tst_MapMenus::cleanup()
{
    closeMenus();
    setOption(Orvan::Util::VariableDefs::ProgramOptions::enableaddhyperlinks, true);
    m_fixture.reset();
}

void tst_MapMenus::canvasMenuOffersNewIdeasAndTheCanvasEntries()
{
    rightClick(m_map, emptySpot(m_map));
    QTRY_VERIFY(openMenu());
    QMenu *menu = openMenu();
    saveShot(menu, QStringLiteral("map-canvas-menu.png"));
    const QStringList texts = textsOf(menu);
    QCOMPARE(texts.first(), QStringLiteral("&New"));
    QMenu *newMenu = TestSupport::subMenuOf(menu, QStringLiteral("&New"));
    QCOMPARE(textsOf(newMenu),
             QStringList({"&Text Idea", "&Hyperlink", "Table of &Contents", "&Bibliography Reference",
                          "L&ist of References", "&Image", "L&ist of Images", "&Table", "L&ist of Tables"}));
    for (QAction *action : newMenu->actions())
        QVERIFY2(!action->icon().isNull(), qPrintable(action->text()));
    // The keyboard opens it as a person would.
    menu->setActiveAction(menu->actions().first());
    QTest::keyClick(menu, Qt::Key_Right);
    QTRY_VERIFY(newMenu->isVisible());
    saveShot(newMenu, QStringLiteral("map-canvas-menu-new.png"));
    // The canvas's own entries come last but for the window's: with nothing to present and
    // the map alone in the window, those are only their separator.
    const int copy = texts.indexOf(QStringLiteral("Copy Idea &Map as Image"));
    QVERIFY(copy > 0);
    QCOMPARE(texts.mid(copy), QStringList({"Copy Idea &Map as Image", "-", "&Background", "Gri&d", "-"}));
    QVERIFY(!texts.contains(QStringLiteral("Sh&ow all items")));
}

void tst_MapMenus::newIdeaEntryMakesTheIdeaWhereTheMenuWasAsked()
{
    const QPoint at = emptySpot(m_map);
    const QPointF scenePoint = m_map->canvasView()->mapToScene(at);
    rightClick(m_map, at);
    QTRY_VERIFY(openMenu());
    const int ideas = m_map->canvas()->canvasIdeaNodes().size();
    TestSupport::subMenuOf(openMenu(), QStringLiteral("&New"))->actions().last()->trigger();
    closeMenus();
    QTRY_COMPARE(m_map->canvas()->canvasIdeaNodes().size(), ideas + 1);
    Orvan::MMView::CanvasIdeaNode *made = m_map->canvas()->canvasIdeaNodes().last();
    QCOMPARE(made->idea()->ideaType(), int(Orvan::Document::IdeaNodeTypes::LOT));
    QVERIFY2(QLineF(made->pos(), scenePoint).length() < 100, "the idea stands where the menu was asked for");
}

void tst_MapMenus::newIdeasFollowTheHyperlinkOption_data()
{
    QTest::addColumn<bool>("hyperlinks");
    QTest::addColumn<int>("menuEntries");
    QTest::addColumn<int>("pieEntries");
    QTest::newRow("on") << true << 9 << 8;
    QTest::newRow("off") << false << 8 << 7;
}

void tst_MapMenus::newIdeasFollowTheHyperlinkOption()
{
    QFETCH(bool, hyperlinks);
    QFETCH(int, menuEntries);
    QFETCH(int, pieEntries);
    setOption(Orvan::Util::VariableDefs::ProgramOptions::enableaddhyperlinks, hyperlinks);

    rightClick(m_map, emptySpot(m_map));
    QTRY_VERIFY(openMenu());
    QMenu *newMenu = TestSupport::subMenuOf(openMenu(), QStringLiteral("&New"));
    QCOMPARE(newMenu->actions().size(), menuEntries);
    QCOMPARE(newMenu->actions().first()->text(), QStringLiteral("&Text Idea"));
    QCOMPARE(bool(TestSupport::menuEntry(newMenu, QStringLiteral("&Hyperlink"))), hyperlinks);
    closeMenus();

    PieMenu pie(QStringLiteral("Context"), m_map, nullptr, 20, 90);
    m_map->fillCanvasPieMenu(&pie, true);
    QVERIFY(pie.itemCount() > 0);
    auto *newPie = qobject_cast<PieMenu *>(pie.itemAt(0));
    QVERIFY(newPie);
    QCOMPARE(newPie->text(), QStringLiteral("&New"));
    QCOMPARE(newPie->itemCount(), pieEntries);
    // Icons only, and never a text idea.
    for (int i = 0; i < newPie->itemCount(); ++i) {
        auto *item = qobject_cast<Orvan::UIUtil::PieMenuAction *>(newPie->itemAt(i));
        QVERIFY(item);
        QVERIFY(item->text().isEmpty());
        QVERIFY(!item->icon().isNull());
    }
    const QIcon firstIcon = qobject_cast<Orvan::UIUtil::PieMenuAction *>(newPie->itemAt(0))->action()->icon();
    const int firstKind = hyperlinks ? Orvan::Document::IdeaNodeTypes::Hyperlink : Orvan::Document::IdeaNodeTypes::TOC;
    QCOMPARE(firstIcon.pixmap(16).toImage(),
             QIcon(Orvan::Document::IdeaNodeTypes::icon(firstKind, 0)).pixmap(16).toImage());
}

void tst_MapMenus::readOnlyCanvasMenuOffersNoChange()
{
    m_child->setVisible(0, false);
    m_map->setReadOnly(true);
    QVERIFY(m_map->isEditBlocked());
    rightClick(m_map, emptySpot(m_map));
    QTRY_VERIFY(openMenu());
    const QStringList texts = textsOf(openMenu());
    QVERIFY(!texts.contains(QStringLiteral("&New")));
    QVERIFY(!texts.contains(QStringLiteral("Sh&ow all items")));
    QVERIFY(texts.contains(QStringLiteral("Copy Idea &Map as Image")));
    QVERIFY(!texts.contains(QStringLiteral("&Background")));
    closeMenus();

    PieMenu pie(QStringLiteral("Context"), m_map, nullptr, 20, 90);
    m_map->fillCanvasPieMenu(&pie, true);
    for (int i = 0; i < pie.itemCount(); ++i)
        QVERIFY(pie.itemAt(i)->text() != QStringLiteral("&New"));
}

void tst_MapMenus::mapMenuHasNoNewIdeasNorUndo()
{
    // Something to undo, so that the context menu's undo entry shows what the Map menu lacks.
    m_centre->setTitle(QStringLiteral("Renamed"));
    QMenu context;
    m_map->fillNewIdeaMenu(&context, true);
    QVERIFY(textsOf(&context).contains(QStringLiteral("&New")));
    const int contextEntries = context.actions().size();

    QMenu mapMenu;
    m_map->fillNewIdeaMenu(&mapMenu, false);
    const QStringList texts = textsOf(&mapMenu);
    QVERIFY(!texts.contains(QStringLiteral("&New")));
    QVERIFY(mapMenu.actions().size() < contextEntries - 1);
    QCOMPARE(texts.mid(texts.size() - 4), QStringList({"Copy Idea &Map as Image", "-", "&Background", "Gri&d"}));
}

void tst_MapMenus::hiddenItemsAreFound()
{
    QVERIFY(!m_map->hasHiddenItems());
    m_child->setVisible(0, false);
    QVERIFY(m_map->hasHiddenItems());
    // Another layer's visibility is not the view's.
    m_child->setVisible(0, true);
    m_child->setVisible(1, false);
    QVERIFY(!m_map->hasHiddenItems());
}

void tst_MapMenus::rightClickOnAnIdeaOpensItsMenu()
{
    m_child->setSubtreeLayout(0, 3, false);
    rightClick(m_map, viewPointOf(m_map, m_child));
    QTRY_VERIFY(openMenu());
    QVERIFY(m_child->isSelected());
    QMenu *menu = openMenu();
    saveShot(menu, QStringLiteral("map-idea-menu.png"));
    const QStringList texts = textsOf(menu);
    QVERIFY(texts.contains(QStringLiteral("&Set As Central")));
    QVERIFY(texts.contains(QStringLiteral("&Edit Idea")));
    QVERIFY(texts.contains(QStringLiteral("&Edit Title")));
    QMenu *layouts = TestSupport::subMenuOf(menu, QStringLiteral("&Layout"));
    QVERIFY(layouts);
    QAction *checked = nullptr;
    for (QAction *action : layouts->actions()) {
        if (action->isChecked())
            checked = action;
    }
    QVERIFY(checked);
    QCOMPARE(checked->text(), QStringLiteral("&Left to right"));
    closeMenus();

    // A blocked map opens no selection menu at all.
    m_map->setReadOnly(true);
    rightClick(m_map, viewPointOf(m_map, m_child));
    QTest::qWait(50);
    QVERIFY(!openMenu());
}

// The menu of a table idea opens its table, as two clicks on the idea do.
void tst_MapMenus::tableIdeaMenuOpensItsTable()
{
    IdeaNode *table = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Table, m_document->documentNode(), 0,
                                        Orvan::UIUtil::Vec2D(0, 150));
    table->setTitle(QStringLiteral("Prices"));
    Orvan::MMView::CanvasIdeaNode *item = nullptr;
    QTRY_VERIFY((item = m_map->canvas()->canvasIdeaNodeFor(table)));
    QTRY_VERIFY(!m_map->canvas()->isAnimating());
    rightClick(m_map, viewPointOf(m_map, table));
    QTRY_VERIFY(openMenu());
    QMenu *menu = openMenu();
    QAction *edit = TestSupport::menuEntry(menu, QStringLiteral("Edit &Table"));
    QVERIFY2(edit, qPrintable(textsOf(menu).join(QLatin1Char('|'))));
    // Where an idea of another kind has its edit entry: before the title's.
    QVERIFY(textsOf(menu).indexOf(QStringLiteral("Edit &Table")) < textsOf(menu).indexOf(QStringLiteral("&Edit Title")));
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(edit).center());
    QTRY_VERIFY(item->floatingEditor() && item->floatingEditor()->isVisible());
    QVERIFY(item->floatingEditor()->findChild<Orvan::DocUI::IdeaTableEditWidget *>());

    // Closed from its title bar, the table opens again from the menu.
    QPointer<QWidget> first = item->floatingEditor();
    // The window system's close reaches the editor's window.
    QCloseEvent closing;
    QApplication::sendEvent(first->windowHandle(), &closing);
    QTRY_VERIFY(!first || first->isHidden());
    rightClick(m_map, viewPointOf(m_map, table));
    QTRY_VERIFY(openMenu());
    menu = openMenu();
    edit = TestSupport::menuEntry(menu, QStringLiteral("Edit &Table"));
    QVERIFY(edit);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(edit).center());
    QTRY_VERIFY(item->floatingEditor() && item->floatingEditor()->isVisible());
    item->floatingEditor()->close();
}

void tst_MapMenus::titleEditorMenuAddsTheSelectionsEntries()
{
    m_map->canvas()->clearSelection();
    m_child->setSelected(true);
    m_map->selectedItemsTitleEditAction();
    QTRY_COMPARE(m_map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    // The right click lands on the open editor, over the idea's title.
    rightClick(m_map, viewPointOf(m_map, m_child));
    QTRY_VERIFY(openMenu());
    // Entries without their shortcut texts.
    QStringList texts;
    for (const QString &text : textsOf(openMenu()))
        texts.append(text.section(QLatin1Char('\t'), 0, 0));
    // The text's own entries, then the idea's, without the map's clipboard entries, which
    // would act on the idea and not on the text being edited.
    QVERIFY2(texts.contains(QStringLiteral("Select All")), qPrintable(texts.join(QLatin1Char('|'))));
    QVERIFY2(texts.contains(QStringLiteral("&Set As Central")), qPrintable(texts.join(QLatin1Char('|'))));
    QCOMPARE(texts.count(QStringLiteral("&Copy")), 1);
}

void tst_MapMenus::starCentreOffersItsNumberingDirection()
{
    m_centre->setSubtreeLayout(0, 0, false);
    QVERIFY(m_centre->isCentral(0));
    rightClick(m_map, viewPointOf(m_map, m_centre));
    QTRY_VERIFY(openMenu());
    QMenu *renumber = TestSupport::subMenuOf(openMenu(), QStringLiteral("Re&number Orientation"));
    QVERIFY(renumber);
    QCOMPARE(textsOf(renumber), QStringList({QStringLiteral("C&lockwise"), QStringLiteral("&Counter-Clockwise")}));
    // A new centre numbers clockwise.
    QVERIFY(renumber->actions().first()->isChecked());
    renumber->actions().last()->trigger();
    closeMenus();
    QCOMPARE(m_centre->orientation(0), int(Orvan::Global::Enums::OrientationCounterClockwise));
    QCOMPARE(m_child->orientation(0), int(Orvan::Global::Enums::OrientationCounterClockwise));
    QCOMPARE(m_document->undoStack()->undoText(), QStringLiteral("Change renumbering orientation"));

    // A child is no centre: it has no numbering of its own.
    rightClick(m_map, viewPointOf(m_map, m_child));
    QTRY_VERIFY(openMenu());
    QVERIFY(!TestSupport::subMenuOf(openMenu(), QStringLiteral("Re&number Orientation")));
}

// A tap and hold cannot be sent here; the view's announcement of one is.
void tst_MapMenus::holdOpensThePieMenus()
{
    const QPoint spot = viewportOf(m_map)->mapToGlobal(emptySpot(m_map));
    emit m_map->canvasView()->showCanvasContextPieMenu(spot);
    PieMenu *pie = nullptr;
    QTRY_VERIFY((pie = m_map->findChild<PieMenu *>(QString(), Qt::FindDirectChildrenOnly)) && pie->isVisible());
    saveShot(pie, QStringLiteral("map-canvas-pie.png"));
    auto *newPie = qobject_cast<PieMenu *>(pie->itemAt(0));
    QVERIFY(newPie);
    QCOMPARE(newPie->text(), QStringLiteral("&New"));
    // Closed, it goes with its sub-menus: no opening leaves anything behind in the frame.
    QPointer<PieMenu> closed(pie);
    QPointer<PieMenu> closedNew(newPie);
    pie->close();
    QTRY_VERIFY(closed.isNull());
    QVERIFY(closedNew.isNull());

    m_child->setSelected(true);
    emit m_map->canvasView()->showSelectionContextPieMenu(viewportOf(m_map)->mapToGlobal(viewPointOf(m_map, m_child)));
    QTRY_VERIFY((pie = m_map->findChild<PieMenu *>(QString(), Qt::FindDirectChildrenOnly)) && pie->isVisible());
    saveShot(pie, QStringLiteral("map-idea-pie.png"));
    // Layouts in a sub-pie of their own.
    bool layouts = false;
    for (int i = 0; i < pie->itemCount(); ++i)
        layouts = layouts || qobject_cast<PieMenu *>(pie->itemAt(i));
    QVERIFY(layouts);
    pie->close();
}

void tst_MapMenus::startLinkingEntryLinksTheNextClickedIdea_data()
{
    QTest::addColumn<bool>("fromMenuBar");
    QTest::addColumn<bool>("byKeys");
    QTest::newRow("idea's menu") << false << false;
    QTest::newRow("menu bar's Idea menu") << true << false;
    QTest::newRow("menu bar's Idea menu by keys") << true << true;
}

// "Start Linking", picked from a menu, then a click on another idea: the menu's closing and
// the title editor the first click opened must not end the mode.
void tst_MapMenus::startLinkingEntryLinksTheNextClickedIdea()
{
    QFETCH(bool, fromMenuBar);
    QFETCH(bool, byKeys);
    IdeaNode *other = TestSupport::addTitledIdea(m_document, QStringLiteral("Other"), 0, 200);
    QTRY_VERIFY(m_map->canvas()->canvasIdeaNodeFor(other));
    QTRY_VERIFY(!m_map->canvas()->isAnimating());
    m_document->clearUndoStack();

    // A person clicks the idea first (which opens its title) and asks for its menu.
    QTest::mouseClick(viewportOf(m_map), Qt::LeftButton, Qt::NoModifier, viewPointOf(m_map, m_centre));
    QTRY_COMPARE(m_map->canvas()->itemsWithOpenTitleEdit().size(), 1);
    if (fromMenuBar) {
        auto *bar = m_window->findChild<QMenuBar *>();
        QVERIFY(bar);
        QAction *idea = nullptr;
        for (QAction *action : bar->actions())
            idea = action->text() == QStringLiteral("&Idea") ? action : idea;
        QVERIFY(idea && idea->isVisible());
        if (byKeys)
            QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : m_window, Qt::Key_I,
                            Qt::AltModifier);
        else
            QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, bar->actionGeometry(idea).center());
    } else {
        rightClick(m_map, viewPointOf(m_map, m_centre));
    }
    QTRY_VERIFY(openMenu());
    QMenu *menu = openMenu();
    QAction *start = TestSupport::menuEntry(menu, QStringLiteral("Start &Linking"));
    QVERIFY(start);
    if (byKeys) {
        // "&Layout" comes first under the same letter and opens its sub-menu at once, which
        // takes the next keys: Escape goes back before the letter is pressed again.
        QTest::keyClick(menu, Qt::Key_L);
        QTRY_VERIFY(openMenu() && openMenu() != menu);
        QTest::keyClick(openMenu(), Qt::Key_Escape);
        QTRY_COMPARE(openMenu(), menu);
        QTest::keyClick(menu, Qt::Key_L);
        QCOMPARE(menu->activeAction(), start);
        QTest::keyClick(menu, Qt::Key_Return);
    } else {
        QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(start).center());
    }
    QTRY_VERIFY(!openMenu());
    QVERIFY(m_map->isCreateLinks());
    QVERIFY(m_map->canvas()->hasLinkStart());

    QTest::mouseClick(viewportOf(m_map), Qt::LeftButton, Qt::NoModifier, viewPointOf(m_map, other));
    QTRY_COMPARE(other->noOfNeighbours(0), 1);
    auto *link = qobject_cast<Orvan::Document::LinkNode *>(other->neighbour(0, 0));
    QVERIFY(link);
    QCOMPARE(link->fromIdea(), m_centre);
    QCOMPARE(m_document->undoStack()->count(), 1);
    m_document->undoStack()->undo();
    QCOMPARE(other->noOfNeighbours(0), 0);
}

void tst_MapMenus::startLinkingThenTwoClicksLinkTheClickedIdeas_data()
{
    QTest::addColumn<bool>("twoSelected");
    QTest::newRow("one idea selected, clicked first") << false;
    QTest::newRow("two ideas selected") << true;
}

// "Start Linking" and then a click on each end, as a person links two ideas: the first click
// on the idea the link already starts from must not give the link up, and the idea at the
// link's far end is not selected by the click that ended there.
void tst_MapMenus::startLinkingThenTwoClicksLinkTheClickedIdeas()
{
    QFETCH(bool, twoSelected);
    IdeaNode *other = TestSupport::addTitledIdea(m_document, QStringLiteral("Other"), 0, 200);
    QTRY_VERIFY(m_map->canvas()->canvasIdeaNodeFor(other));
    QTRY_VERIFY(!m_map->canvas()->isAnimating());
    m_document->clearUndoStack();
    m_document->documentNode()->clearSelection();
    m_child->setSelected(true);
    if (twoSelected)
        m_centre->setSelected(true);

    rightClick(m_map, viewPointOf(m_map, m_child));
    QTRY_VERIFY(openMenu());
    QMenu *menu = openMenu();
    QAction *start = TestSupport::menuEntry(menu, QStringLiteral("Start &Linking"));
    QVERIFY(start);
    QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(start).center());
    QTRY_VERIFY(!openMenu());
    QVERIFY(m_map->isCreateLinks());

    QTest::mouseClick(viewportOf(m_map), Qt::LeftButton, Qt::NoModifier, viewPointOf(m_map, m_child));
    QTest::mouseClick(viewportOf(m_map), Qt::LeftButton, Qt::NoModifier, viewPointOf(m_map, other));
    QTRY_COMPARE(other->noOfNeighbours(0), 1);
    auto *link = qobject_cast<Orvan::Document::LinkNode *>(other->neighbour(0, 0));
    QVERIFY(link);
    QCOMPARE(link->fromIdea(), m_child);
    QCOMPARE(m_child->noOfNeighbours(0), 2);
    QVERIFY(!other->isSelected());
    QVERIFY(m_child->isSelected());
    QCOMPARE(m_document->undoStack()->count(), 1);
}

TW_TEST_MAIN(tst_MapMenus)
#include "tst_mapmenus.moc"
