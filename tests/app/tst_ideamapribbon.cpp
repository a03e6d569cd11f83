// The Ideamap page of the ribbon in a window with every command of the program, over the
// shipped Trip Planner: the Map group's buttons show their names where the page has room, and
// keep their place while one idea or several are selected.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "app/startup/MainStartup.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/app/AppEnv.h"
#include "framework/icons/IconDatabases.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/view/CanvasView.h"
#include "platform/ribbon/RibbonButton.h"
#include "platform/ribbon/RibbonControl.h"
#include "platform/ribbon/RibbonGroup.h"
#include "platform/ribbon/RibbonPage.h"
#include "ribbon/ribbon/RibbonManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QMenu>
#include <QPoint>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::Document::IdeaNode;
using Orvan::RibbonKit::RibbonControlSizeDefinition;
using Orvan::RibbonKit::RibbonGroup;
using Orvan::RibbonKit::RibbonPage;

namespace {

// The Map group's buttons, and those of them that show their names.
struct MapNames
{
    int buttons = 0;
    int named = 0;
};

MapNames namesOf(RibbonGroup *map)
{
    MapNames names;
    for (int i = 0; i < map->controlCount(); ++i) {
        const auto *button = qobject_cast<const Orvan::RibbonKit::RibbonButtonControl *>(map->controlByIndex(i));
        if (!button || button->isHidden())
            continue;
        ++names.buttons;
        if (button->sizeDefinition(button->currentSize())->isLabelVisible())
            ++names.named;
    }
    return names;
}

// Where each of the group's controls stands on the screen.
QVector<QPoint> placesOf(RibbonGroup *group)
{
    QVector<QPoint> places;
    for (int i = 0; i < group->controlCount(); ++i)
        places << group->controlByIndex(i)->mapToGlobal(QPoint(0, 0));
    return places;
}

} // namespace

class tst_IdeamapRibbon : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void mapNamesTakeTheRoomBeforeTheGallery_data();
    void mapNamesTakeTheRoomBeforeTheGallery();
    void mapButtonsKeepTheirPlaceWhileIdeasAreSelected();

private:
    RibbonGroup *group(const char *key) const;
    void clickIdea(IdeaNode *idea, Qt::KeyboardModifiers modifiers);
    // Opens the Select menu of the Edit group with a click and clicks its entry.
    bool chooseFromSelectMenu(const QString &entry);

    std::unique_ptr<TestSupport::DocWindowFixture> m_fixture;
    DocumentObj *m_document = nullptr;
    DocWindow *m_window = nullptr;
};

void tst_IdeamapRibbon::init()
{
    m_fixture = std::make_unique<TestSupport::DocWindowFixture>();
    m_fixture->setShowRibbon(true);
    Orvan::OrvanApp::MainStartup::registerManagers();
    Orvan::IconDB::IconDatabases::createAll(Orvan::OrvanBase::AppEnv::instance()->iconSize());
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .absoluteFilePath(QStringLiteral("../../app/Resources/Examples/en/Trip Planner.twvd"));
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    m_document =
        Orvan::DocMan::DocumentManagerSingleton::instance()->loadDocument(path, QString(), false, false, false, false);
    QVERIFY(m_document);
    m_window = TestSupport::DocWindowFixture::registry()->createDocWindow(m_document, m_document->caption(), nullptr);
    QVERIFY(m_window);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
}

void tst_IdeamapRibbon::cleanup()
{
    if (m_window)
        m_window->close();
    m_window = nullptr;
    m_fixture.reset();
    for (Orvan::OrvanBase::ManagerKind kind : Orvan::OrvanBase::ManagerFactoryTable::creationOrder())
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

RibbonGroup *tst_IdeamapRibbon::group(const char *key) const
{
    return m_window->container()->ribbonManager()->group(QLatin1String(key));
}

void tst_IdeamapRibbon::clickIdea(IdeaNode *idea, Qt::KeyboardModifiers modifiers)
{
    auto *map = qobject_cast<Orvan::MMView::MindmapViewImpl *>(m_window->mindmapViewFrame());
    // The map takes no clicks while it moves (its fit to the new window size).
    QTRY_VERIFY(!map->canvas()->isAnimating());
    Orvan::MMView::CanvasIdeaNode *item = map->canvas()->canvasIdeaNodeFor(idea);
    const QPoint at = map->canvasView()->mapFromScene(item->sceneBoundingRect().center());
    QTest::mouseClick(map->canvasView()->viewport(), Qt::LeftButton, modifiers, at);
}

bool tst_IdeamapRibbon::chooseFromSelectMenu(const QString &entry)
{
    RibbonGroup *edit = group("edit");
    auto *select = qobject_cast<Orvan::RibbonKit::RibbonButtonControl *>(edit ? edit->controlByIndex(0) : nullptr);
    QToolButton *button = select ? select->toolButton() : nullptr;
    QMenu *menu = !button ? nullptr : button->menu() ? button->menu() : button->defaultAction()->menu();
    if (!menu)
        return false;
    // The button's menu runs on its own until an entry is clicked: the click comes from a
    // timer once the menu shows.
    bool chosen = false;
    QTimer picker;
    picker.setInterval(20);
    connect(&picker, &QTimer::timeout, menu, [&] {
        if (!menu->isVisible())
            return;
        picker.stop();
        for (QAction *action : menu->actions()) {
            if (action->text() == entry && action->isEnabled()) {
                QTest::mouseClick(menu, Qt::LeftButton, Qt::NoModifier, menu->actionGeometry(action).center());
                chosen = true;
                return;
            }
        }
        menu->close();
    });
    picker.start();
    QTest::mouseClick(button, Qt::LeftButton, Qt::NoModifier, button->rect().center());
    return QTest::qWaitFor([&] { return chosen || !picker.isActive(); }) && chosen;
}

void tst_IdeamapRibbon::mapNamesTakeTheRoomBeforeTheGallery_data()
{
    QTest::addColumn<int>("width");
    for (int width : {1008, 1200, 1400, 1700})
        QTest::addRow("%d pixels", width) << width;
}

// The room the page has goes to the Map group's names before the Layout gallery widens: a
// further column of names would not fit, and the gallery shows one layout only while the Map
// group has buttons without their names.
void tst_IdeamapRibbon::mapNamesTakeTheRoomBeforeTheGallery()
{
    QFETCH(int, width);
    m_window->resize(width, 730);
    RibbonPage *page = m_window->container()->ribbonManager()->page(QStringLiteral("ideamap"));
    RibbonGroup *map = group("ideamap");
    RibbonGroup *layouts = group("subtreelayout");
    QTRY_VERIFY(page->width() > width - 40);
    QTRY_COMPARE(map->width(), map->sizeHint().width());

    QVERIFY2(map->currentSize() != RibbonControlSizeDefinition::GroupPopup, "the Map group is folded");
    const MapNames names = namesOf(map);
    QVERIFY(names.buttons > 0);
    if (names.named < names.buttons) {
        // The gallery shows one layout while buttons go without their names.
        QCOMPARE(layouts->currentSize(), RibbonControlSizeDefinition::GroupSmall);
        // One more column of names would not fit beside what the page shows.
        const int more = map->smallSizeHint(map->namedColumns() + 1).width() - map->width();
        const int used = layouts->geometry().right() + 9;
        QVERIFY2(used + more > page->width(),
                 qPrintable(QStringLiteral("%1 + %2 <= %3").arg(used).arg(more).arg(page->width())));
    }
}

// Selecting one idea and then every idea changes no place of the Map group's buttons.
void tst_IdeamapRibbon::mapButtonsKeepTheirPlaceWhileIdeasAreSelected()
{
    RibbonGroup *map = group("ideamap");
    QList<IdeaNode *> ideas;
    for (Orvan::Document::Node *node : m_document->documentNode()->childList()) {
        if (auto *idea = qobject_cast<IdeaNode *>(node))
            ideas << idea;
    }
    QVERIFY(ideas.size() > 3);
    for (int width : {1008, 1280}) {
        m_window->resize(width, 730);
        QTRY_COMPARE(map->width(), map->sizeHint().width());
        clickIdea(ideas.at(1), Qt::NoModifier);
        QTRY_VERIFY(ideas.at(1)->isSelected());
        const QVector<QPoint> one = placesOf(map);
        // Every idea, from the Edit group's Select menu.
        QVERIFY(chooseFromSelectMenu(QStringLiteral("Select All &Ideas")));
        QTRY_VERIFY(ideas.at(2)->isSelected() && ideas.at(3)->isSelected());
        QCoreApplication::processEvents();
        QCOMPARE(placesOf(map), one);
    }
}

TW_TEST_MAIN(tst_IdeamapRibbon)
#include "tst_ideamapribbon.moc"
