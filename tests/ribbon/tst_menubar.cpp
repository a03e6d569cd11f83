#include "app/docwindow/DocWindow.h"
#include "framework/managers/Container.h"
#include "framework/managers/Manager.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "ribbon/menus/PopupMenuManager.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QApplication>
#include <QMap>
#include <QMenu>
#include <QMenuBar>
#include <QPointer>
#include <QTest>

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

TW_TEST_MAIN(tst_MenuBar)
#include "tst_menubar.moc"
