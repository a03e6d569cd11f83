#include "app/dock/DockWidgetManager.h"
#include "app/docwindow/DocWindow.h"
#include "framework/managers/Container.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "mapview/manager/MindmapViewManager.h"
#include "ribbon/edit/EditManager.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QFontComboBox>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>
#include <QToolBar>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::PopupMenuMan::PopupMenuManager;
using TestSupport::RibbonWindowFixture;

namespace {

// A manager that asks for every menu as soon as it is made, before any window or menu bar
// exists, and in an order of its own.
class MenuAskingManager : public Orvan::OrvanBase::Manager
{
    Q_OBJECT
public:
    explicit MenuAskingManager(Orvan::OrvanBase::Container *container)
        : Manager(0, container)
        , m_host(new QWidget)
    {
        for (int id : {5, 11, 4, 3, 10, 9, 8, 2, 1, 0})
            m_asked.insert(id, container->popupMenuManager()->menu(id, m_host.get()));
    }

    void setup(int, QObject *) override {}
    void connectDocumentLocks() override {}
    void clearUI() override {}
    QString name() const override { return QStringLiteral("MenuAskingManager"); }

    QWidget *host() const { return m_host.get(); }
    QMenu *asked(int id) const { return m_asked.value(id); }

public slots:
    void updateButtons() override {}

private:
    std::unique_ptr<QWidget> m_host;
    QMap<int, QPointer<QMenu>> m_asked;
};

QStringList menuBarTitles(QMenuBar *bar)
{
    QStringList titles;
    for (QAction *action : bar->actions())
        titles.append(action->text());
    return titles;
}

const QStringList kMenuBarTitles = {"&File", "&Edit", "&View", "&Idea", "&Link", "&Map", "&Tools", "&Layers",
                                    "&Window", "&Help"};

} // namespace

class tst_MenuBar : public QObject
{
    Q_OBJECT
private slots:
    void barKeepsItsOrderWhateverOrderMenusWereAskedIn();
    void ribbonWindowHandsOutNoMenus();
    void deletedMenuStaysNull();
    void menuOpensFromTheBar();
    void emptyLayersMenuStaysOutOfTheBar();
    void toolBarsShowEveryButtonAtTheFirstSize();
};

void tst_MenuBar::barKeepsItsOrderWhateverOrderMenusWereAskedIn()
{
    RibbonWindowFixture fixture(false);
    Orvan::OrvanBase::ManagerFactoryTable::registerKind(
        Orvan::OrvanBase::ManagerKind::Camera,
        [](Orvan::OrvanBase::Container *container) { return new MenuAskingManager(container); });
    DocWindow *window = fixture.openWindow();
    PopupMenuManager *menus = window->container()->popupMenuManager();
    auto *asker = qobject_cast<MenuAskingManager *>(
        Orvan::OrvanBase::managerOfKind(window->container(), Orvan::OrvanBase::ManagerKind::Camera));
    QVERIFY(asker);

    QCOMPARE(menuBarTitles(menus->menuBar()), kMenuBarTitles);
    // The menus asked for early are the ones in the bar, still parented where they were asked.
    QMenu *tools = menus->menuBar()->actions().at(6)->menu();
    QCOMPARE(tools, asker->asked(3));
    QCOMPARE(tools->parentWidget(), asker->host());
    QCOMPARE(menus->menu(3, window), tools);
    QVERIFY(window->isAncestorOf(menus->menuBar()));
    QVERIFY(window->ribbonBar()->isHidden());
}

void tst_MenuBar::ribbonWindowHandsOutNoMenus()
{
    RibbonWindowFixture fixture(true);
    DocWindow *window = fixture.openWindow();
    PopupMenuManager *menus = window->container()->popupMenuManager();
    for (int id = 0; id <= 11; ++id)
        QVERIFY2(!menus->menu(id, window), qPrintable(QString::number(id)));
    QVERIFY(!menus->menuBar());
    QVERIFY(window->findChildren<QMenuBar *>().isEmpty());
}

void tst_MenuBar::deletedMenuStaysNull()
{
    RibbonWindowFixture fixture(false);
    DocWindow *window = fixture.openWindow();
    PopupMenuManager *menus = window->container()->popupMenuManager();
    QMenu *layers = menus->menu(11, window);
    QVERIFY(layers);
    delete layers;
    QVERIFY(!menus->menu(11, window));
    QVERIFY(!menus->menu(11, nullptr));
    QStringList titles = kMenuBarTitles;
    titles.removeAll(QStringLiteral("&Layers"));
    QCOMPARE(menuBarTitles(menus->menuBar()), titles);
}

void tst_MenuBar::menuOpensFromTheBar()
{
    RibbonWindowFixture fixture(false);
    DocWindow *window = RibbonWindowFixture::openActiveWindow();
    QMenuBar *bar = window->container()->popupMenuManager()->menuBar();
    QVERIFY(bar->isVisible());
    QAction *file = bar->actions().first();
    QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(file).center());
    QTRY_COMPARE(QApplication::activePopupWidget(), file->menu());
    QVERIFY(!file->menu()->actions().isEmpty());
    QTest::keyClick(file->menu(), Qt::Key_Escape);
    QTRY_VERIFY(!file->menu()->isVisible());
}

// Only the map's layer commands fill the Layers menu: without them the bar shows no empty menu.
void tst_MenuBar::emptyLayersMenuStaysOutOfTheBar()
{
    RibbonWindowFixture fixture(false);
    DocWindow *window = fixture.openWindow();
    QMenuBar *bar = window->container()->popupMenuManager()->menuBar();
    QAction *layers = bar->actions().at(kMenuBarTitles.indexOf(QStringLiteral("&Layers")));
    QVERIFY(layers->menu()->actions().isEmpty());
    QVERIFY(!layers->isVisible());
    for (QAction *entry : bar->actions()) {
        if (entry != layers)
            QVERIFY2(entry->isVisible(), qPrintable(entry->text()));
    }
}

// The window as the program first shows it, with the edit and map commands in its tool bars and
// no tool bar places stored: no bar hides buttons behind its overflow button, and the font list
// shows a family in full.
void tst_MenuBar::toolBarsShowEveryButtonAtTheFirstSize()
{
    using Orvan::OrvanBase::ManagerFactoryTable;
    using Orvan::OrvanBase::ManagerKind;
    RibbonWindowFixture fixture(false);
    Orvan::EditMan::EditManager::registerKind();
    Orvan::ShapeLib::ShapesFactory::createInstance(QString());
    Orvan::MMView::MindmapViewManager::registerKind();
    struct Unregister
    {
        ~Unregister()
        {
            ManagerFactoryTable::unregisterKind(ManagerKind::Edit);
            ManagerFactoryTable::unregisterKind(ManagerKind::MapView);
        }
    } unregister;

    DocWindow *window = RibbonWindowFixture::openActiveWindow();
    // The first size of a window with nothing stored is about 1024 by 768 with its frame.
    QVERIFY(window->width() <= 1024);
    // The font bar, which a text edit brings up, as a person can show it.
    window->container()->dockWidgetManager()->setToolBarVisible(Orvan::Global::Enums::ToolBarEditFontSettings, true);
    auto *fonts = window->findChild<QFontComboBox *>();
    QVERIFY(fonts);
    QTRY_VERIFY(fonts->isVisible());
    const int family = fonts->fontMetrics().horizontalAdvance(fonts->currentText());
    QVERIFY2(fonts->width() > family,
             qPrintable(QStringLiteral("%1 in %2 pixels").arg(fonts->currentText()).arg(fonts->width())));

    // Shown again, as after being minimised, with the font bar among the others.
    window->hide();
    window->show();
    QVERIFY(QTest::qWaitForWindowExposed(window));
    QList<QToolBar *> shown;
    for (QToolBar *bar : window->findChildren<QToolBar *>()) {
        if (bar->isVisible() && window->toolBarArea(bar) == Qt::TopToolBarArea)
            shown.append(bar);
    }
    QVERIFY(shown.size() > 3);
    for (QToolBar *bar : qAsConst(shown)) {
        auto *overflow = bar->findChild<QToolButton *>(QStringLiteral("qt_toolbar_ext_button"));
        QTRY_VERIFY2(!overflow || !overflow->isVisible(), qPrintable(bar->windowTitle()));
    }
}

TW_TEST_MAIN(tst_MenuBar)
#include "tst_menubar.moc"
