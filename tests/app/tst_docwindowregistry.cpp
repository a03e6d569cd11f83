#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowManagerSingleton.h"
#include "framework/app/AppEnv.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"
#include "widgets/controls/ScreenLayout.h"

#include <QSignalSpy>
#include <QStatusBar>
#include <QTest>

using Orvan::DocWindowMan::DocWindow;
using Orvan::OrvanBase::AppEnv;
using TestSupport::DocWindowFixture;

class tst_DocWindowRegistry : public QObject
{
    Q_OBJECT
private slots:
    void closedWindowsSlotIsReused();
    void activatingAnotherWindowMovesTheFocus();
    void closingTheOnlyWindowTellsOnce();
    void registryFindsTheWindowOfAFile();
    void nextWindowTakesTheLastWindowsShape();
    void firstWindowUsesTheStoredPlaceOnlyOnTheSameScreens_data();
    void firstWindowUsesTheStoredPlaceOnlyOnTheSameScreens();
    void lastWindowStoresItsPlace();
    void closingOneOfTwoWindowsStoresNothing();
};

void tst_DocWindowRegistry::closedWindowsSlotIsReused()
{
    DocWindowFixture fixture;
    DocWindow *a = fixture.openWindow();
    DocWindow *b = fixture.openWindow();
    DocWindow *c = fixture.openWindow();
    QCOMPARE(fixture.registry()->docWindows(), (QList<DocWindow *>{a, b, c}));
    fixture.closeWindow(b);
    QCOMPARE(fixture.registry()->docWindowCount(), 2);
    DocWindow *d = fixture.openWindow();
    QCOMPARE(fixture.registry()->docWindows(), (QList<DocWindow *>{a, d, c}));
}

void tst_DocWindowRegistry::activatingAnotherWindowMovesTheFocus()
{
    DocWindowFixture fixture;
    DocWindow *first = fixture.openWindow();
    DocWindow *second = fixture.openWindow();
    QCOMPARE(fixture.registry()->activeDocWidget(), first);

    QSignalSpy order(fixture.registry(), &Orvan::DocWindowMan::DocWindowManagerSingleton::newDocWindowInFocus);
    QList<DocWindow *> outOfFocus;
    QObject::connect(fixture.registry(), &Orvan::DocWindowMan::DocWindowManagerSingleton::docWindowGoesOutOfFocus,
                     [&](DocWindow *window) { outOfFocus.append(window); });
    bool outBeforeIn = false;
    QObject::connect(fixture.registry(), &Orvan::DocWindowMan::DocWindowManagerSingleton::newDocWindowInFocus,
                     [&] { outBeforeIn = outOfFocus.count() == 1; });

    fixture.registry()->onWindowActivated(second);
    QCOMPARE(outOfFocus, QList<DocWindow *>{first});
    QCOMPARE(order.count(), 1);
    QVERIFY(outBeforeIn);

    fixture.registry()->onWindowActivated(first);
    QWidget stranger;
    fixture.registry()->onWindowActivated(&stranger);
    fixture.registry()->onWindowActivated(nullptr);
    QCOMPARE(outOfFocus.count(), 1);
    QCOMPARE(order.count(), 1);
}

void tst_DocWindowRegistry::closingTheOnlyWindowTellsOnce()
{
    DocWindowFixture fixture;
    DocWindow *first = fixture.openWindow();
    DocWindow *second = fixture.openWindow();
    QSignalSpy none(fixture.registry(), &Orvan::DocWindowMan::DocWindowManagerSingleton::noOpenDocWindows);
    fixture.closeWindow(first);
    QCOMPARE(none.count(), 0);
    fixture.closeWindow(second);
    QCOMPARE(none.count(), 1);
    QCOMPARE(fixture.registry()->activeDocWidget(), nullptr);
}

void tst_DocWindowRegistry::registryFindsTheWindowOfAFile()
{
    DocWindowFixture fixture;
    QVERIFY(!fixture.registry()->isShowingFile(QStringLiteral("/d/plan.twvd")));
    DocWindow *window = fixture.openWindow();
    window->document()->setFileName(QStringLiteral("/d/plan.twvd"));
    QVERIFY(fixture.registry()->isShowingFile(QStringLiteral("/d/plan.twvd")));
    QVERIFY(!fixture.registry()->isShowingFile(QStringLiteral("/d/Plan.twvd")));
    QVERIFY(Orvan::DocMan::DocumentManagerSingleton::instance()->isDocumentOpen(QStringLiteral("/d/plan.twvd")));
}

void tst_DocWindowRegistry::nextWindowTakesTheLastWindowsShape()
{
    DocWindowFixture fixture;
    DocWindow *first = fixture.openWindow();
    first->resize(700, 520);
    first->statusBar()->hide();
    DocWindow *second = fixture.openWindow();
    QCOMPARE(second->size(), QSize(700, 520));
    QVERIFY(!second->statusBar()->isVisible());
    QVERIFY(!second->isMaximized());
}

void tst_DocWindowRegistry::firstWindowUsesTheStoredPlaceOnlyOnTheSameScreens_data()
{
    QTest::addColumn<bool>("sameScreens");
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<QSize>("expected");

    QTest::newRow("same screens") << true << QPoint(40, 60) << QSize(720, 500);
    QTest::newRow("screens changed") << false << QPoint(40, 60) << QSize(1008, 730);
    QTest::newRow("position at the origin") << true << QPoint(0, 0) << QSize(1008, 730);
    QTest::newRow("far off every screen") << true << QPoint(90000, 90000) << QSize(1008, 730);
}

void tst_DocWindowRegistry::firstWindowUsesTheStoredPlaceOnlyOnTheSameScreens()
{
    QFETCH(bool, sameScreens);
    QFETCH(QPoint, pos);
    QFETCH(QSize, expected);

    DocWindowFixture fixture;
    AppEnv *options = AppEnv::instance();
    options->setDesktopGeometry(sameScreens ? Orvan::UIUtil::screenLayoutText() : QStringLiteral("sc=9"));
    options->setMainWindowPos(pos);
    options->setMainWindowSize(QSize(720, 500));
    options->setStartMaximised(false);
    DocWindow *window = fixture.openWindow();
    QCOMPARE(window->size(), expected);
}

void tst_DocWindowRegistry::lastWindowStoresItsPlace()
{
    DocWindowFixture fixture;
    DocWindow *window = fixture.openWindow();
    window->resize(720, 540);
    window->move(30, 50);
    const QPoint pos = window->pos();
    fixture.closeWindow(window);
    AppEnv *options = AppEnv::instance();
    QVERIFY(!options->startMaximised());
    QCOMPARE(options->mainWindowSize(), QSize(720, 540));
    QCOMPARE(options->mainWindowPos(), pos);
    QCOMPARE(options->desktopGeometry(), Orvan::UIUtil::screenLayoutText());
}

void tst_DocWindowRegistry::closingOneOfTwoWindowsStoresNothing()
{
    DocWindowFixture fixture;
    AppEnv *options = AppEnv::instance();
    options->setMainWindowSize(QSize(500, 400));
    DocWindow *first = fixture.openWindow();
    fixture.openWindow();
    first->resize(720, 540);
    fixture.closeWindow(first);
    QCOMPARE(options->mainWindowSize(), QSize(500, 400));
}

TW_TEST_MAIN(tst_DocWindowRegistry)
#include "tst_docwindowregistry.moc"
