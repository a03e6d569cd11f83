// The map's layer commands as a person reaches them: the Layers page of the ribbon and the
// Layers menu of a menu-bar window, acting on the real map of the window.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/managers/Container.h"
#include "framework/docs/Doc.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "framework/undo/OperationStack.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/mapview/LiveMapStorm.h"
#include "tests/mapview/MapWindowSession.h"
#include "widgets/controls/AnimatedAction.h"
#include "tests/support/DialogAnswerer.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QInputDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaNode;
using Orvan::MMView::MindmapViewImpl;
using TestSupport::MapWindowFixture;

namespace {

// A window on a map of one idea, its map holding the keyboard.
struct LayerSession
{
    explicit LayerSession(bool ribbon)
    {
        MapWindowFixture::setShowRibbon(ribbon);
        Orvan::Document::DocumentObj *document =
            Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
        idea = IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                                 Orvan::UIUtil::Vec2D(100, 80));
        idea->setTitle(QStringLiteral("Centre"));
        window = MapWindowFixture::registry()->createDocWindow(document, document->caption(), nullptr);
        window->resize(1200, 700);
        window->activateWindow();
        map = MapWindowFixture::mapOf(window);
    }
    bool mapHasTheKeyboard() const
    {
        if (!QTest::qWaitForWindowActive(window) || !map)
            return false;
        map->canvasView()->setFocus(Qt::MouseFocusReason);
        Orvan::MMView::MindmapViewManager *manager = window->container()->mindmapViewManager();
        return QTest::qWaitFor([this, manager] { return manager->currentMapView() == map; });
    }
    int layers() const { return map->documentNode()->noOfLayers(); }
    QObject *command(const char *name) const
    {
        return MapWindowFixture::command(window, QLatin1String(name) + QLatin1String("layerman"));
    }
    QAction *action(const char *name) const { return qobject_cast<QAction *>(command(name)); }
    // The visible ribbon button of a layer command.
    QToolButton *button(const char *name) const
    {
        QAction *wanted = action(name);
        for (QToolButton *candidate : window->findChildren<QToolButton *>()) {
            if (wanted && candidate->defaultAction() == wanted && candidate->isVisible())
                return candidate;
        }
        return nullptr;
    }
    QMenu *layersMenu() const
    {
        QMenuBar *bar = window->container()->popupMenuManager()->menuBar();
        for (QAction *entry : bar ? bar->actions() : QList<QAction *>()) {
            if (entry->text() == QLatin1String("&Layers"))
                return entry->menu();
        }
        return nullptr;
    }

    IdeaNode *idea = nullptr;
    DocWindow *window = nullptr;
    MindmapViewImpl *map = nullptr;
};

// The entry of a menu with the text, as the menu shows it when it opens.
QAction *openedMenuEntry(QMenu *menu, const QString &text)
{
    emit menu->aboutToShow();
    for (QAction *entry : menu->actions()) {
        if (entry->text() == text)
            return entry;
    }
    return nullptr;
}

QStringList comboTexts(QComboBox *box)
{
    QStringList texts;
    for (int i = 0; i < box->count(); ++i)
        texts << box->itemText(i);
    return texts;
}

} // namespace

class tst_LayerCommands : public QObject
{
    Q_OBJECT
private slots:
    void ribbonLayersPageWalksTheMapsLayers();
    void renameNamesTheLayerShown();
    void ideaVisibilityPutsTheSelectionOnLayers();
    void menuBarLayersMenuHoldsTheSameCommands();
    void otherHoldersLockLeavesOnlyTheViewing();
    void newLayerTakesWhatIsTypedOnIt_data();
    void newLayerTakesWhatIsTypedOnIt();
};

void tst_LayerCommands::ribbonLayersPageWalksTheMapsLayers()
{
    MapWindowFixture fixture;
    LayerSession session(true);
    QVERIFY(session.mapHasTheKeyboard());
    Orvan::RibbonKit::RibbonPage *page = fixture.ribbonOf(session.window)->page(QStringLiteral("layers"));
    QVERIFY(page->isPageVisible());
    QTest::mouseClick(MapWindowFixture::tabOf(page), Qt::LeftButton);
    auto *shown = qobject_cast<QComboBox *>(session.command("currentlayer"));
    QVERIFY(shown && shown->isVisible());

    // One layer: only adding makes sense.
    QVERIFY(session.action("addlayer")->isEnabled());
    for (const char *name : {"nextlayer", "previouslayer", "deletelayer"})
        QVERIFY2(!session.action(name)->isEnabled(), name);
    QVERIFY(!shown->isEnabled());

    // The new layer is shown at once, empty: it shows none of the ideas until they are put there.
    QTest::mouseClick(session.button("addlayer"), Qt::LeftButton);
    QCOMPARE(session.layers(), 2);
    QCOMPARE(session.map->currentLayer(), 1);
    QCOMPARE(comboTexts(shown), QStringList({"default", "Layer 2"}));
    QCOMPARE(shown->currentIndex(), 1);
    QVERIFY(!session.idea->isVisible(1));
    QVERIFY(!session.action("nextlayer")->isEnabled());
    QVERIFY(session.action("previouslayer")->isEnabled());
    QVERIFY(session.action("deletelayer")->isEnabled());

    // Choosing in the box shows that layer.
    shown->setCurrentIndex(0);
    emit shown->activated(0);
    QCOMPARE(session.map->currentLayer(), 0);
    QVERIFY(!session.action("deletelayer")->isEnabled());
    QTest::mouseClick(session.button("nextlayer"), Qt::LeftButton);
    QCOMPARE(session.map->currentLayer(), 1);

    // Deleting asks first, naming the layer; No keeps it.
    {
        TestSupport::DialogAnswerer keep(QDialogButtonBox::No);
        QTest::mouseClick(session.button("deletelayer"), Qt::LeftButton);
        QCOMPARE(keep.answered(), 1);
        QVERIFY2(keep.lastText().contains(QStringLiteral("\"Layer 2\"")), qPrintable(keep.lastText()));
        QCOMPARE(session.layers(), 2);
    }
    TestSupport::DialogAnswerer yes(QDialogButtonBox::Yes);
    QTest::mouseClick(session.button("deletelayer"), Qt::LeftButton);
    QCOMPARE(yes.answered(), 1);
    QCOMPARE(session.layers(), 1);
    QCOMPARE(session.map->currentLayer(), 0);
    QCOMPARE(comboTexts(shown), QStringList({"default"}));
    QVERIFY(!session.action("deletelayer")->isEnabled());

    // Undoing the deletion brings the layer back, and the commands with it.
    session.map->undoStack()->undo();
    QCOMPARE(session.layers(), 2);
    QCOMPARE(shown->count(), 2);
    QVERIFY(session.action("nextlayer")->isEnabled());
}

void tst_LayerCommands::renameNamesTheLayerShown()
{
    MapWindowFixture fixture;
    LayerSession session(true);
    QVERIFY(session.mapHasTheKeyboard());
    session.action("addlayer")->trigger();
    QCOMPARE(session.map->currentLayer(), 1);
    // The question opens on the name the layer goes by, selected: what a person types takes
    // its place, and goes to the layer shown.
    QString offered;
    QTimer::singleShot(50, [&offered] {
        auto *question = qobject_cast<QInputDialog *>(QApplication::activeModalWidget());
        QLineEdit *edit = question ? question->findChild<QLineEdit *>() : nullptr;
        if (!edit)
            return;
        offered = edit->selectedText();
        QTest::keyClicks(edit, QStringLiteral("  Second draft "));
        question->accept();
    });
    session.action("showeditlayers")->trigger();
    QCOMPARE(offered, QStringLiteral("Layer 2"));
    QCOMPARE(session.map->layerNames(), QStringList({"default", "Second draft"}));
    auto *shown = qobject_cast<QComboBox *>(session.command("currentlayer"));
    QCOMPARE(comboTexts(shown), QStringList({"default", "Second draft"}));

    // Cancelled, the name stays.
    TestSupport::DialogAnswerer answerer(QDialogButtonBox::Cancel);
    session.action("showeditlayers")->trigger();
    QCOMPARE(session.map->layerNames().value(1), QStringLiteral("Second draft"));
}

void tst_LayerCommands::ideaVisibilityPutsTheSelectionOnLayers()
{
    MapWindowFixture fixture;
    LayerSession session(true);
    QVERIFY(session.mapHasTheKeyboard());
    session.action("addlayer")->trigger();
    session.action("previouslayer")->trigger();
    QVERIFY(!session.idea->isVisible(1));
    session.idea->setSelected(true);

    auto *visibility = qobject_cast<QMenu *>(session.command("showchangeideavisibility"));
    QVERIFY(visibility && visibility->menuAction()->isEnabled());
    // Every other layer is offered; the one shown is not.
    QAction *showOn = openedMenuEntry(visibility, QStringLiteral("&Show on Layer"));
    QVERIFY(showOn && showOn->menu());
    QCOMPARE(showOn->menu()->actions().size(), 1);
    QCOMPARE(showOn->menu()->actions().first()->text(), QStringLiteral("Layer 2"));
    showOn->menu()->actions().first()->trigger();
    QVERIFY(session.idea->isVisible(1));
    QVERIFY(session.idea->isVisible(0));

    // Only on the layer shown: hidden on the other one, as one step.
    openedMenuEntry(visibility, QStringLiteral("Show &Only on This Layer"))->trigger();
    QVERIFY(session.idea->isVisible(0));
    QVERIFY(!session.idea->isVisible(1));

    // A layer of its own, named after the idea.
    openedMenuEntry(visibility, QStringLiteral("&New Layer for Each Idea"))->trigger();
    QCOMPARE(session.layers(), 3);
    QCOMPARE(session.map->layerNames().value(2), QStringLiteral("Centre"));
    QVERIFY(session.idea->isVisible(2));

    // Without a selection the menu says what it needs.
    session.map->documentNode()->clearSelection();
    QVERIFY(!visibility->menuAction()->isEnabled());
    QVERIFY(!openedMenuEntry(visibility, QStringLiteral("&Show on Layer")));
}

void tst_LayerCommands::menuBarLayersMenuHoldsTheSameCommands()
{
    MapWindowFixture fixture;
    LayerSession session(false);
    QVERIFY(session.mapHasTheKeyboard());
    QMenu *layers = session.layersMenu();
    QVERIFY(layers);
    QVERIFY(layers->menuAction()->isVisible());
    QStringList texts;
    for (QAction *entry : layers->actions())
        texts << (entry->isSeparator() ? QStringLiteral("-") : entry->text());
    QCOMPARE(texts, QStringList({"&Add Layer", "&Delete Layer", "&Rename Layer...", "-", "&Next Layer",
                                 "&Previous Layer", "&Show Layer", "-", "Idea &Visibility"}));

    QAction *add = layers->actions().first();
    add->trigger();
    QCOMPARE(session.layers(), 2);
    // The shown layer is one of a list, checked where the map stands.
    QAction *showLayer = layers->actions().at(6);
    emit showLayer->menu()->aboutToShow();
    const QList<QAction *> entries = showLayer->menu()->actions();
    QCOMPARE(entries.size(), 2);
    QVERIFY(entries.at(1)->isChecked());
    entries.at(0)->trigger();
    QCOMPARE(session.map->currentLayer(), 0);
}

// While another holder locks the document, the layers can be looked at, not changed.
void tst_LayerCommands::otherHoldersLockLeavesOnlyTheViewing()
{
    MapWindowFixture fixture;
    LayerSession session(true);
    QVERIFY(session.mapHasTheKeyboard());
    session.action("addlayer")->trigger();
    QVERIFY(session.action("deletelayer")->isEnabled());

    auto *doc = qobject_cast<Orvan::DocLib::Doc *>(session.window->doc());
    QVERIFY(doc && doc->lock(QStringLiteral("AnimationManager")));
    QTRY_VERIFY(!session.action("addlayer")->isEnabled());
    QVERIFY(!session.action("deletelayer")->isEnabled());
    QVERIFY(!session.action("showeditlayers")->isEnabled());
    QVERIFY(session.action("previouslayer")->isEnabled());
    session.action("deletelayer")->trigger();
    QCOMPARE(session.layers(), 2);
    QVERIFY(doc->unlock(QStringLiteral("AnimationManager")));
    QTRY_VERIFY(session.action("deletelayer")->isEnabled());
}

void tst_LayerCommands::newLayerTakesWhatIsTypedOnIt_data()
{
    QTest::addColumn<bool>("createIdeasMode");
    QTest::newRow("double click on the paper") << false;
    QTest::newRow("a click in Create Ideas") << true;
}

// A new layer shows nothing; Select All there takes nothing, and an idea typed on its paper
// is made on it and shows what was typed: no hidden idea takes the keys, none of their
// windows opens.
void tst_LayerCommands::newLayerTakesWhatIsTypedOnIt()
{
    QFETCH(bool, createIdeasMode);
    MapWindowFixture fixture;
    Orvan::Document::DocumentObj *document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
    TestSupport::LiveMapStorm::fillMap(document, 6, 7);
    TestSupport::MapWindowSession garden(document);
    QVERIFY(garden.focusMap());
    garden.manager()->widgets()->addLayer->trigger();
    QCOMPARE(garden.map->currentLayer(), 1);
    garden.clock.run();
    // Select All, as the Edit commands run it for the map.
    garden.map->editSelectAll();
    QVERIFY(!garden.map->hasSelection());
    const QPoint paper(garden.viewport()->width() / 2, garden.viewport()->height() / 2);
    if (createIdeasMode) {
        garden.manager()->widgets()->createIdeas->trigger();
        QTest::mouseClick(garden.viewport(), Qt::LeftButton, Qt::NoModifier, paper);
    } else {
        QTest::mouseDClick(garden.viewport(), Qt::LeftButton, Qt::NoModifier, paper);
    }
    QVERIFY(garden.typeTitle(QStringLiteral("Compost")));
    // Return on the next idea offered, left empty, ends the run.
    QVERIFY(garden.waitFor([&garden] { return garden.openEditors() == 1; }));
    QTest::keyClick(garden.viewport(), Qt::Key_Return);
    QVERIFY(garden.waitFor([&garden] { return garden.openEditors() == 0; }));
    Orvan::Document::IdeaNode *compost = garden.idea(QStringLiteral("Compost"));
    QVERIFY2(compost, "no idea took the title");
    QVERIFY(compost->isVisible(1));
    QVERIFY(garden.canvas()->canvasIdeaNodeFor(compost)->isVisible());
    for (QWidget *widget : QApplication::topLevelWidgets())
        QVERIFY2(!widget->isVisible() || widget == garden.window || !widget->inherits("Orvan::DocUI::DocUISubWindowWidget"),
                 "an idea's window opened");
    const QString wrong = garden.freshDifference(QStringLiteral("new-layer-typed"));
    QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
}

TW_TEST_MAIN(tst_LayerCommands)
#include "tst_layercommands.moc"
