// A shipped example presented in the program's own window as a person does it: the presenter
// started from the ribbon, Next three times, Previous once, then again in full screen and back
// out, with the selected idea in view after every step. A picture of each step is written
// under the build folder (tests/media/shots/presentingexample).

#include "app/docman/DocumentManagerSingleton.h"
#include "document/ideas/IdeaNode.h"
#include "document/model/DocumentObj.h"
#include "document/styles/DocumentSettings.h"
#include "document/styles/PresentationStyle.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/canvas/CanvasItem.h"
#include "mapview/view/CanvasView.h"
#include "media/animation/AnimationManager.h"
#include "media/camera/CameraManager.h"
#include "media/presentation/PresentationControl.h"
#include "media/presentation/PresentationManager.h"
#include "platform/ribbon/RibbonBar.h"
#include "platform/ribbon/RibbonBarParts.h"
#include "platform/ribbon/RibbonQuickAccessBar.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QDockWidget>
#include <QImage>
#include <QPainter>
#include <QScreen>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::DocumentObj;
using Orvan::MMView::MindmapViewImpl;
using Orvan::PresentationMan::PresentationControl;
using Orvan::PresentationMan::PresentationManager;

namespace {

// The path is built from the folder of the test program, not from the current directory, so the
// example is found wherever the test is started from. The relative part climbs two folders: a
// program in build/tests/media looks in build/app/Resources/Examples/en.
QString exampleFile(const QString &name)
{
    return QDir(QCoreApplication::applicationDirPath())
        .absoluteFilePath(QStringLiteral("../../app/Resources/Examples/en/") + name);
}

QString shotFolder()
{
    return QDir(QCoreApplication::applicationDirPath()).absoluteFilePath(QStringLiteral("shots/presentingexample"));
}

// The one selected idea's item on the map, or null.
Orvan::MMView::CanvasItem *selectedItem(MindmapViewImpl *map)
{
    // With nothing selected, or with several items, there is no single answer, and null lets the
    // polling callers count that as not settled yet.
    const QList<Orvan::MMView::CanvasItem *> items = map->canvas()->selectedCanvasItems();
    return items.size() == 1 ? items.constFirst() : nullptr;
}

// Whether the selected idea shows whole inside the map's view.
bool selectedInView(MindmapViewImpl *map)
{
    Orvan::MMView::CanvasItem *item = selectedItem(map);
    if (!item)
        return false;
    Orvan::MMView::CanvasView *view = map->canvasView();
    // Mapping the scene rectangle gives a polygon in viewport coordinates, which already takes in
    // zoom and scrolling. Its bounding rectangle can then be compared with the viewport directly.
    const QRect shown = view->mapFromScene(item->sceneBoundingRect()).boundingRect();
    return !shown.isEmpty() && view->viewport()->rect().contains(shown);
}

// Empty when there is no single selected item, when that item is not an idea, or when it has no
// idea behind it, so step() waits for selectedInView() before it records a title.
QString selectedTitle(MindmapViewImpl *map)
{
    auto *item = qobject_cast<Orvan::MMView::CanvasIdeaNode *>(selectedItem(map));
    return item && item->idea() ? item->idea()->title() : QString();
}

} // namespace

// Qt Test runs all the functions on one object. The window is rebuilt around each function and
// data row, but m_titles and m_shots carry on from one to the next, so a function that checks the
// size of m_titles has to be the first to add to it.
class tst_PresentingExample : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void tripPlannerFromTheRibbon();
    void keysStepFromTheWindowAndThePanel_data();
    void keysStepFromTheWindowAndThePanel();

private:
    // The ribbon button of the action, its page brought up first by its tab.
    QToolButton *ribbonButton(QAction *action);
    // Sends a press and a release to the middle of the button, and first checks that a person
    // could press it. A null button fails the check, so the result of ribbonButton() can be passed
    // in as it is. By default a failed check ends only this helper, and the caller goes on.
    void click(QAbstractButton *button)
    {
        QVERIFY(button && button->isVisible() && button->isEnabled());
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
    // Clicks a panel button and waits for the map to settle on an idea in view.
    void step(PresentationControl::Button which, const QString &shot);
    void shoot(const QString &name)
    {
        QDir().mkpath(shotFolder());
        // The number is padded to two digits so that the files sort in the order taken: the first
        // picture becomes 01-opened.png and the tenth 10-back.png.
        const QString path = QDir(shotFolder()).filePath(QStringLiteral("%1-%2.png").arg(++m_shots, 2, 10, QLatin1Char('0')).arg(name));
        // The floating panel is a window of its own: it is drawn in where it stands.
        QImage picture = m_window->grab().toImage();
        QDockWidget *dock = m_presenter ? m_presenter->dock() : nullptr;
        if (dock && dock->isVisible()) {
            QPainter painter(&picture);
            // A floating panel and the window both give their corner in screen coordinates, so the
            // difference is the panel's place in the picture: a panel at (900, 700) over a window
            // at (100, 50) is painted at (800, 650).
            painter.drawPixmap(dock->frameGeometry().topLeft() - m_window->frameGeometry().topLeft(), dock->grab());
        }
        QVERIFY(picture.save(path));
    }

    // Made anew by init() and released by cleanup(). The three pointers after it are only
    // borrowed, and hold from the end of init() until cleanup().
    std::unique_ptr<TestSupport::MapWindowFixture> m_fixture;
    DocWindow *m_window = nullptr;
    MindmapViewImpl *m_map = nullptr;
    PresentationManager *m_presenter = nullptr;
    QStringList m_titles;
    int m_shots = 0;
};

// Runs before each test function and data row. A check that fails here keeps the test function
// from running, so the tests use the window, map and presenter without testing them again.
void tst_PresentingExample::init()
{
    m_fixture = std::make_unique<TestSupport::MapWindowFixture>(true);
    PresentationManager::registerKind();
    Orvan::AnimMan::AnimationManager::registerKind();
    Orvan::CameraMan::CameraManager::registerKind();
    const QString path = exampleFile(QStringLiteral("Trip Planner.twvd"));
    QVERIFY2(QFileInfo::exists(path), qPrintable(path));
    DocumentObj *document =
        Orvan::DocMan::DocumentManagerSingleton::instance()->loadDocument(path, QString(), false, false, false, false);
    QVERIFY(document);
    m_window = TestSupport::MapWindowFixture::registry()->createDocWindow(document, document->caption(), nullptr);
    QVERIFY(m_window);
    m_window->resize(1200, 820);
    m_window->show();
    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_map = TestSupport::MapWindowFixture::mapOf(m_window);
    QVERIFY(m_map);
    // Without a duration a zoom reaches its end at once, so the in-view checks measure final
    // positions and not a stage in between.
    m_map->canvas()->setZoomAnimationDuration(0);
    m_presenter = m_window->container()->presentationManager();
    QVERIFY(m_presenter);
}

// The borrowed pointers are cleared before the fixture goes, so none is left pointing at a window
// of the finished test.
void tst_PresentingExample::cleanup()
{
    m_presenter = nullptr;
    m_map = nullptr;
    m_window = nullptr;
    m_fixture.reset();
    for (auto kind : {Orvan::OrvanBase::ManagerKind::Presentation, Orvan::OrvanBase::ManagerKind::Animation})
        Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(kind);
}

// Looks on the page already showing, then clicks through the visible tabs until a button of the
// action appears. The page it was found on stays open, which the click that follows needs. Null
// means that no visible tab led to the command.
QToolButton *tst_PresentingExample::ribbonButton(QAction *action)
{
    const auto shownButton = [this, action]() -> QToolButton * {
        for (QToolButton *button : m_window->findChildren<QToolButton *>()) {
            if (button->defaultAction() == action && button->isVisible())
                return button;
        }
        return nullptr;
    };
    if (QToolButton *button = shownButton())
        return button;
    for (auto *tab : m_window->findChildren<Orvan::RibbonKit::RibbonTabButton *>()) {
        if (!tab->isVisible())
            continue;
        QTest::mouseClick(tab, Qt::LeftButton, {}, tab->rect().center());
        QCoreApplication::processEvents();
        if (QToolButton *button = shownButton())
            return button;
    }
    return nullptr;
}

void tst_PresentingExample::step(PresentationControl::Button which, const QString &shot)
{
    PresentationControl *control = m_presenter->control();
    QVERIFY(control);
    click(control->button(which));
    // The map may still be moving after the click, so the check is repeated until it holds or the
    // time limit passes. The picture's name serves as the message and tells which step got stuck.
    QTRY_VERIFY2(selectedInView(m_map), qPrintable(shot));
    m_titles << selectedTitle(m_map);
    shoot(shot);
}

void tst_PresentingExample::tripPlannerFromTheRibbon()
{
    Orvan::Document::PresentationStyle *style = TestSupport::MapWindowFixture::documentOf(m_window)
                                                    ->documentSettings()
                                                    ->presentationStyle();
    // Set here so that the first half runs in the window whatever the example file has stored.
    style->setPresentationUseFullScreen(false);
    shoot(QStringLiteral("opened"));

    QAction *presenter = m_presenter->presenterAction();
    QToolButton *button = ribbonButton(presenter);
    QVERIFY2(button, "the Presenter command is on the ribbon");
    click(button);
    QTRY_VERIFY(m_presenter->isPresenterActive());
    QVERIFY(presenter->isChecked());
    QTRY_VERIFY(selectedInView(m_map));
    m_titles << selectedTitle(m_map);
    shoot(QStringLiteral("started"));
    // The panel shows every button from the first presentation on, none behind the arrow.
    for (int which = 0; which < PresentationControl::ButtonCount; ++which)
        QVERIFY2(m_presenter->control()->button(PresentationControl::Button(which))->isVisible(), qPrintable(QString::number(which)));

    for (int i = 1; i <= 3; ++i)
        step(PresentationControl::Next, QStringLiteral("next%1").arg(i));
    step(PresentationControl::Previous, QStringLiteral("previous"));
    // Each Next moved on to another idea, and Previous went back to the one before.
    QCOMPARE(m_titles.size(), 5);
    // With ideas A, B, C and D the list reads A, B, C, D, C. Entries 1 to 3 are each compared with
    // the one before, and entry 4, after Previous, has to equal entry 2.
    for (int i = 1; i <= 3; ++i)
        QVERIFY2(m_titles.at(i) != m_titles.at(i - 1), qPrintable(m_titles.join(QLatin1String(" | "))));
    QCOMPARE(m_titles.at(4), m_titles.at(2));

    click(m_presenter->control()->button(PresentationControl::Stop));
    QTRY_VERIFY(!m_presenter->isPresenterActive());
    QVERIFY(!presenter->isChecked());
    shoot(QStringLiteral("stopped"));

    // Again in full screen, as the Presenter page sets it: the panel sits in its corner.
    style->setPresentationUseFullScreen(true);
    style->setPresentationControlPanelPosition(Orvan::Global::Enums::ControlPanelBottomRight);
    click(ribbonButton(presenter));
    QTRY_VERIFY(m_window->isFullScreen());
    const QRect screen = m_window->screen()->geometry();
    // The window system may resize the window some time after the full-screen state is set, so the
    // size is polled. The same rectangle serves below to see that the window has left that size.
    QTRY_COMPARE(m_window->geometry(), screen);
    QTRY_VERIFY(m_presenter->isPresenterActive());
    QTRY_VERIFY(selectedInView(m_map));
    shoot(QStringLiteral("fullscreen"));
    step(PresentationControl::Next, QStringLiteral("fullscreen-next"));
    QDockWidget *dock = m_presenter->dock();
    QVERIFY(dock->isFloating());
    QVERIFY(m_window->frameGeometry().contains(dock->frameGeometry().center()));

    // Escape on the presented window, where the person looks, ends it as Stop does.
    m_window->activateWindow();
    // The last click landed on the panel, which is a window of its own, so the map window has to
    // be active again before the key is sent.
    QTRY_COMPARE(QApplication::activeWindow(), m_window);
    QTest::keyClick(m_map->canvasView()->viewport(), Qt::Key_Escape);
    QTRY_VERIFY(!m_window->isFullScreen());
    QTRY_VERIFY(m_window->geometry() != screen);
    QTRY_VERIFY(!m_presenter->isPresenterActive());
    QVERIFY(!presenter->isChecked());
    // The window's commands come back whole, the quick access bar above the ribbon too.
    QVERIFY(m_window->ribbonBar()->isVisible());
    QVERIFY(m_window->ribbonBar()->quickAccessBar()->isVisible());
    shoot(QStringLiteral("back"));
}

// Crosses 13 keys with two places for the keyboard, 26 rows in all, with names such as Page Down
// on the panel.
void tst_PresentingExample::keysStepFromTheWindowAndThePanel_data()
{
    QTest::addColumn<int>("key");
    // Where the keyboard is: the presented window or the presenter's panel.
    QTest::addColumn<bool>("onPanel");
    // next, previous, first or stop.
    QTest::addColumn<QString>("effect");
    const struct
    {
        const char *name;
        Qt::Key key;
        const char *effect;
    } keys[] = {
        {"Right", Qt::Key_Right, "next"},     {"Down", Qt::Key_Down, "next"},
        {"Page Down", Qt::Key_PageDown, "next"}, {"Space", Qt::Key_Space, "next"},
        {"Return", Qt::Key_Return, "next"},   {"N", Qt::Key_N, "next"},
        {"Left", Qt::Key_Left, "previous"},   {"Up", Qt::Key_Up, "previous"},
        {"Page Up", Qt::Key_PageUp, "previous"}, {"Backspace", Qt::Key_Backspace, "previous"},
        {"P", Qt::Key_P, "previous"},         {"Home", Qt::Key_Home, "first"},
        {"Escape", Qt::Key_Escape, "stop"},
    };
    for (const auto &row : keys) {
        for (bool onPanel : {false, true})
            QTest::addRow("%s on the %s", row.name, onPanel ? "panel" : "window")
                << int(row.key) << onPanel << QString::fromLatin1(row.effect);
    }
}

// The usual presenter keys step the presentation wherever the keyboard is, the presented
// window or its panel, and Escape ends it from either.
void tst_PresentingExample::keysStepFromTheWindowAndThePanel()
{
    QFETCH(int, key);
    QFETCH(bool, onPanel);
    QFETCH(QString, effect);
    TestSupport::MapWindowFixture::documentOf(m_window)->documentSettings()->presentationStyle()
        ->setPresentationUseFullScreen(false);
    QAction *presenter = m_presenter->presenterAction();
    click(ribbonButton(presenter));
    QTRY_VERIFY(m_presenter->isPresenterActive());
    QTRY_VERIFY(selectedInView(m_map));
    QStringList titles{selectedTitle(m_map)};
    // Two steps forward leave the third idea selected, so that the effects can be told apart:
    // previous leads to titles.at(1), first to titles.at(0) and next to an idea not yet in the
    // list. After one step only, previous and first would be the same idea.
    for (int i = 0; i < 2; ++i) {
        click(m_presenter->control()->button(PresentationControl::Next));
        QTRY_VERIFY(selectedTitle(m_map) != titles.last());
        titles << selectedTitle(m_map);
    }

    QWidget *window = onPanel ? static_cast<QWidget *>(m_presenter->dock()) : m_window;
    window->activateWindow();
    // activateWindow() only asks the window system; this sets Qt's own active window, which the
    // comparison below reads.
    QApplication::setActiveWindow(window);
    QTRY_COMPARE(QApplication::activeWindow(), window);
    // A typed key goes to the widget with the focus. The window itself takes it when the focus is
    // nowhere or in another window.
    QWidget *keyboard = QApplication::focusWidget() && QApplication::focusWidget()->window() == window
                            ? QApplication::focusWidget()
                            : window;
    QTest::keyClick(keyboard, Qt::Key(key));

    if (effect == QLatin1String("stop")) {
        QTRY_VERIFY(!m_presenter->isPresenterActive());
        QVERIFY(!presenter->isChecked());
        return;
    }
    QVERIFY(m_presenter->isPresenterActive());
    if (effect == QLatin1String("next")) {
        QTRY_VERIFY2(selectedTitle(m_map) != titles.last(), qPrintable(titles.join(QLatin1String(" | "))));
        QVERIFY(!titles.contains(selectedTitle(m_map)));
    } else {
        const QString expected = effect == QLatin1String("first") ? titles.first() : titles.at(1);
        QTRY_COMPARE(selectedTitle(m_map), expected);
    }
    QTRY_VERIFY(selectedInView(m_map));
    // Ends the presentation while the window still exists, before cleanup() takes it down.
    click(m_presenter->control()->button(PresentationControl::Stop));
    QTRY_VERIFY(!m_presenter->isPresenterActive());
}

TW_TEST_MAIN(tst_PresentingExample)
#include "tst_presentingexample.moc"
