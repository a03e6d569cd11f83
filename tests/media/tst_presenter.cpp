// The presenter: the control panel over a fake presenting window (its buttons, automatic
// stepping, mouse control and where the floating panel goes) and the manager's command in a
// real document window.

#include "app/docwindow/DocWindow.h"
#include "app/docwindow/DocWindowSplitter.h"
#include "document/styles/PresentationStyle.h"
#include "framework/docs/DocContainer.h"
#include "framework/views/DocViewFrame.h"
#include "framework/views/PresentationView.h"
#include "media/presentation/PresentationControl.h"
#include "media/presentation/PresentationManager.h"
#include "tests/app/DocWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QDockWidget>
#include <QSignalSpy>
#include <QStringList>
#include <QSplitter>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <QWidget>

#include <memory>

using Orvan::Document::PresentationStyle;
using Orvan::PresentationMan::PresentationControl;
using Orvan::PresentationMan::PresentationManager;

namespace {

// A presenting window that writes down every request and offers the mouse signals.
class FakePresentingWindow : public QWidget,
                             public Orvan::DocLib::DocContainer,
                             public Orvan::PresentationMan::PresentationView
{
    Q_OBJECT
public:
    // One object is widget, container and presenting view at once, so the single pointer given to
    // setTarget serves for requests, mouse signals and window geometry.
    FakePresentingWindow()
        : DocContainer(nullptr, WindowKey)
    {
    }
    void commitEdits() override {}
    void docChanged(QObject *, QObject *) override {}
    // Like the other requests it is logged and answered with true, so panel tests see only a
    // window that accepts. Exact log comparisons would also show an unexpected "content" entry.
    bool hasPresentableContent() override { return record("content"); }
    bool preparePresentation(PresentationStyle *) override { return record("prepare"); }
    bool beginPresentation() override { return record("begin"); }
    bool endPresentation() override { return record("end"); }
    bool firstIdea() override { return record("first"); }
    bool nextIdea() override { return record("next"); }
    bool previousIdea() override { return record("previous"); }
    bool presentationZoomIn() override { return record("zoomin"); }
    bool presentationZoomOut() override { return record("zoomout"); }

    // Holds the requests in call order. Tests clear it after begin() when they want to compare
    // only what a later step asked for.
    QStringList log;

signals:
    // Nothing in this class emits these signals; the tests emit them by hand in place of real
    // mouse and key events.
    void leftClicked();
    void rightClicked();
    void doubleClicked();
    void escapeHit();

private:
    bool record(const char *request)
    {
        log.append(QLatin1String(request));
        return true;
    }
};

// A panel in its floating dock over a fake window, started with the given style.
struct Panel
{
    // Member order matters. The control is built with the dock as its argument, so the dock must
    // exist first. On destruction the dock goes before the window and takes the control with it,
    // while the control's target is still alive.
    FakePresentingWindow window;
    QDockWidget dock;
    PresentationControl *control;

    Panel()
        : control(new PresentationControl(&dock, nullptr, nullptr, Qt::NoDockWidgetArea))
    {
        // setWidget hands ownership of the control to the dock, which is why the struct keeps a
        // plain pointer and has no destructor.
        dock.setWidget(control);
        control->setTarget(&window);
    }
    void begin(const PresentationStyle &style)
    {
        // The style is applied before the start because the start depends on it. Callers often
        // pass a temporary that is gone once begin() returns, so later timer steps cannot rely on
        // this pointer.
        control->applyStyle(&style);
        control->begin();
    }
    void click(PresentationControl::Button which)
    {
        QToolButton *button = control->button(which);
        // Sends a real press and release to the middle of the button, so the button's own signal
        // path is tested too. Callers show the dock first.
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

// Automatic stepping with an idea wait of 10 s and an animation time of 5 s.
struct AutomaticStyle : PresentationStyle
{
    // Gives a period of (10 + 5) × 1000 = 15000 ms, long enough that the timer does not fire by
    // itself during a quick test.
    AutomaticStyle()
    {
        setPresentationAutomatic(true);
        setPresentationIdeaWait(10);
        setPresentationAnimationTime(5);
    }
};

} // namespace

class tst_Presenter : public QObject
{
    Q_OBJECT
private slots:
    void automaticPeriodIsWaitPlusAnimation();
    void nextKeepsTheTimerPreviousAndRewindStopIt_data();
    void nextKeepsTheTimerPreviousAndRewindStopIt();
    void timeoutStepsAndRearms();
    void buttonsReachTheWindow();
    void panelOffsets_data();
    void panelOffsets();
    void fullScreenPanelSitsInItsCorner();
    void mouseControlStepsOnlyWhileOn();
    void nothingToPresentUnchecksTheCommand();
    void switchingOnReappliesTheViewLayout();
    void presenterOptionHidesTheCommand();
};

void tst_Presenter::automaticPeriodIsWaitPlusAnimation()
{
    // Seconds go in and milliseconds come out. The same 15000 is then expected as the interval of
    // the running timer.
    QCOMPARE(PresentationControl::automaticPeriod(10, 5), 15000);
    Panel panel;
    panel.begin(AutomaticStyle());
    QVERIFY(panel.control->automaticTimer());
    QVERIFY(panel.control->automaticTimer()->isActive());
    // A single-shot timer stops after each timeout, so automatic stepping goes on only if the
    // timeout handler starts it again; timeoutStepsAndRearms checks that half.
    QVERIFY(panel.control->automaticTimer()->isSingleShot());
    QCOMPARE(panel.control->automaticTimer()->interval(), 15000);
    // The window is prepared before it begins, once each, and starting asks for no step.
    QCOMPARE(panel.window.log, QStringList({QStringLiteral("prepare"), QStringLiteral("begin")}));
}

void tst_Presenter::nextKeepsTheTimerPreviousAndRewindStopIt_data()
{
    // The button travels as an int and is cast back in the test, so the enum needs no metatype
    // declaration.
    QTest::addColumn<int>("button");
    QTest::addColumn<bool>("running");
    QTest::addColumn<QString>("request");
    QTest::newRow("next") << int(PresentationControl::Next) << true << QStringLiteral("next");
    QTest::newRow("previous") << int(PresentationControl::Previous) << false << QStringLiteral("previous");
    // Rewind arrives at the window as firstIdea(), which logs "first".
    QTest::newRow("rewind") << int(PresentationControl::Rewind) << false << QStringLiteral("first");
    QTest::newRow("stop") << int(PresentationControl::Stop) << false << QStringLiteral("end");
}

void tst_Presenter::nextKeepsTheTimerPreviousAndRewindStopIt()
{
    QFETCH(int, button);
    QFETCH(bool, running);
    QFETCH(QString, request);
    Panel panel;
    panel.dock.show();
    panel.begin(AutomaticStyle());
    // The pointer is kept across the click, so the control must go on using the same timer object.
    QTimer *timer = panel.control->automaticTimer();
    // Lets the count run down a little, to about 14970 ms. If Next restarted the timer, the
    // remaining time would jump back towards 15000 and exceed this reading.
    QTest::qWait(30);
    const int before = timer->remainingTime();
    panel.click(PresentationControl::Button(button));
    // Only the last entry is compared because the log still holds "prepare" and "begin" from the
    // start.
    QCOMPARE(panel.window.log.last(), request);
    QCOMPARE(timer->isActive(), running);
    // Next does not start the count again.
    if (running)
        QVERIFY(timer->remainingTime() <= before);
}

void tst_Presenter::timeoutStepsAndRearms()
{
    Panel panel;
    panel.begin(AutomaticStyle());
    // A marker value: finding 15000 afterwards proves that the timeout set the period anew and did
    // not just restart the timer with whatever interval it had.
    panel.control->automaticTimer()->setInterval(10);
    panel.window.log.clear();
    // Called directly, with no event loop running in between, so the 10 ms timer cannot add a
    // second step of its own.
    panel.control->automaticTimeout();
    QCOMPARE(panel.window.log, QStringList(QStringLiteral("next")));
    QCOMPARE(panel.control->automaticTimer()->interval(), 15000);
    QVERIFY(panel.control->automaticTimer()->isActive());

    // Without automatic stepping a timeout does nothing.
    Panel manual;
    manual.begin(PresentationStyle());
    // The timer object exists in manual mode as well; it is just not running.
    QVERIFY(!manual.control->automaticTimer()->isActive());
    manual.window.log.clear();
    manual.control->automaticTimeout();
    QVERIFY(manual.window.log.isEmpty());
}

void tst_Presenter::buttonsReachTheWindow()
{
    Panel panel;
    panel.dock.show();
    panel.begin(PresentationStyle());
    panel.window.log.clear();
    // The spy is attached before the clicks so that it catches the signal from the Stop button.
    QSignalSpy stops(panel.control, &PresentationControl::stop);
    for (PresentationControl::Button which : {PresentationControl::ZoomIn, PresentationControl::ZoomOut,
                                              PresentationControl::Next, PresentationControl::Stop})
        panel.click(which);
    QCOMPARE(panel.window.log, QStringList({QStringLiteral("zoomin"), QStringLiteral("zoomout"),
                                             QStringLiteral("next"), QStringLiteral("end")}));
    // Stop does two things: it asks the window to end, seen in the log, and it emits stop()
    // exactly once.
    QCOMPARE(stops.count(), 1);
    QCOMPARE(panel.control->button(PresentationControl::Stop)->shortcut(), QKeySequence(Qt::Key_Escape));
    QCOMPARE(panel.control->button(PresentationControl::Next)->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
}

void tst_Presenter::panelOffsets_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<bool>("placed");
    QTest::addColumn<QPoint>("offset");
    // A 1000 × 800 window and a 200 × 60 panel.
    QTest::newRow("topleft") << 0 << true << QPoint(20, 20);
    // The panel keeps 20 pixels from the edges: x = 1000 - 200 - 20 = 780.
    QTest::newRow("topright") << 1 << true << QPoint(780, 20);
    // The bottom positions use the same margin: y = 800 - 60 - 20 = 720.
    QTest::newRow("bottomleft") << 2 << true << QPoint(20, 720);
    QTest::newRow("bottomright") << 3 << true << QPoint(780, 720);
    // 4 and -1 lie just outside the known positions 0 to 3. Both must be refused with false, and
    // their offset column is not compared.
    QTest::newRow("unknown") << 4 << false << QPoint();
    QTest::newRow("negative") << -1 << false << QPoint();
}

void tst_Presenter::panelOffsets()
{
    QFETCH(int, position);
    QFETCH(bool, placed);
    QFETCH(QPoint, offset);
    QPoint at;
    QCOMPARE(PresentationControl::panelOffset(position, QSize(1000, 800), QSize(200, 60), &at), placed);
    if (placed)
        QCOMPARE(at, offset);
}

void tst_Presenter::fullScreenPanelSitsInItsCorner()
{
    Panel panel;
    panel.window.setGeometry(100, 100, 1000, 800);
    panel.window.show();
    // Position and size are only dependable once the window system has really shown the window.
    QVERIFY(QTest::qWaitForWindowExposed(&panel.window));
    // A floating dock is a window of its own, so its pos() is in screen coordinates and can be
    // compared with the window's.
    panel.dock.setFloating(true);
    panel.dock.resize(200, 60);
    panel.dock.show();
    PresentationStyle style;
    style.setPresentationUseFullScreen(true);
    style.setPresentationControlPanelPosition(Orvan::Global::Enums::ControlPanelBottomRight);
    panel.begin(style);
    // Sizes are read back after the start instead of assumed, since full screen or the window
    // system may have changed them.
    const QSize W = panel.window.size();
    const QSize w = panel.dock.size();
    // Retried because a move can take effect later. With the requested sizes and the window at
    // (100, 100), the panel would land at (880, 820).
    QTRY_COMPARE(panel.dock.pos(), panel.window.pos() + QPoint(W.width() - w.width() - 20, W.height() - w.height() - 20));
}

void tst_Presenter::mouseControlStepsOnlyWhileOn()
{
    Panel panel;
    PresentationStyle style;
    style.setPresentationGrabMouseControl(true);
    panel.begin(style);
    // A second start still moves one idea per click.
    panel.begin(style);
    // Drops the entries of both starts. Had the second start connected the signals again, one left
    // click would log "next" twice and the exact comparison below would fail.
    panel.window.log.clear();
    emit panel.window.leftClicked();
    emit panel.window.rightClicked();
    QCOMPARE(panel.window.log, QStringList({QStringLiteral("next"), QStringLiteral("previous")}));
    QSignalSpy stops(panel.control, &PresentationControl::stop);
    // With mouse control on, escape must come out of the control as stop().
    emit panel.window.escapeHit();
    QCOMPARE(stops.count(), 1);

    // A later presentation without mouse control ignores the clicks.
    panel.begin(PresentationStyle());
    // This is the control that just had mouse control on, so an empty log shows that a start with
    // it off undoes the earlier hookup.
    panel.window.log.clear();
    emit panel.window.leftClicked();
    emit panel.window.doubleClicked();
    QVERIFY(panel.window.log.isEmpty());
}

void tst_Presenter::nothingToPresentUnchecksTheCommand()
{
    TestSupport::DocWindowFixture fixture;
    // Registered before the window opens, so that the window's container can be given a
    // presentation manager.
    PresentationManager::registerKind();
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    PresentationManager *manager = window->container()->presentationManager();
    QVERIFY(manager);
    QAction *presenter = manager->presenterAction();
    QVERIFY(presenter);
    QVERIFY(presenter->isCheckable());
    QVERIFY(presenter->isEnabled());
    // The window's panes stand in for views that have nothing to present.
    presenter->trigger();
    // Triggering a checkable action checks it first, so an unchecked state here means the manager
    // took the check back after finding nothing to present.
    QVERIFY(!presenter->isChecked());
    QVERIFY(!manager->isPresenterActive());
    // The refused start must not leave a control panel behind.
    QVERIFY(!manager->control());
    // The factory table outlives the test, so the kind is removed again for the tests that follow.
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Presentation);
}

// Switching the presenter on arranges the window's views by its layout first, whatever became
// of the splitter since.
void tst_Presenter::switchingOnReappliesTheViewLayout()
{
    TestSupport::DocWindowFixture fixture;
    PresentationManager::registerKind();
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    // The layout is set through the window, which makes it the one to be restored; the checks
    // after it confirm the starting arrangement.
    window->setSplitterLayout(Orvan::DocWindowMan::DocWindow::TextOverMap);
    QSplitter *splitter = window->splitter();
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->widget(0), static_cast<QWidget *>(window->textViewFrame()));
    // Disturbs the splitter directly, behind the window's back: side by side, with the map first.
    // The window's own layout setting is not touched.
    splitter->setOrientation(Qt::Horizontal);
    splitter->insertWidget(0, window->mindmapViewFrame());
    window->container()->presentationManager()->presenterAction()->trigger();
    // The panes have nothing to present, yet the arrangement is back, so the layout is applied
    // before the manager decides whether it can start.
    QCOMPARE(splitter->orientation(), Qt::Vertical);
    QCOMPARE(splitter->widget(0), static_cast<QWidget *>(window->textViewFrame()));
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Presentation);
}

void tst_Presenter::presenterOptionHidesTheCommand()
{
    TestSupport::DocWindowFixture fixture;
    PresentationManager::registerKind();
    Orvan::DocWindowMan::DocWindow *window = TestSupport::DocWindowFixture::openWindow();
    QAction *presenter = window->container()->presentationManager()->presenterAction();
    QVERIFY(presenter->isVisible());
    // The option is shared by the whole application, and the action of an already open window must
    // follow it at once.
    Orvan::OrvanBase::AppEnv::instance()->setEnablePresenter(false);
    QVERIFY(!presenter->isVisible());
    // Proves the way back and also leaves the shared option switched on for other tests.
    Orvan::OrvanBase::AppEnv::instance()->setEnablePresenter(true);
    QVERIFY(presenter->isVisible());
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Presentation);
}

// The moc output is included after this line because the Q_OBJECT classes are defined in this
// source file and not in a header.
TW_TEST_MAIN(tst_Presenter)
#include "tst_presenter.moc"
