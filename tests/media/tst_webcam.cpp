// The camera command of a window and the shutter of the camera window, with a camera made
// by the test in place of the system's.

#include "app/docman/DocumentManagerSingleton.h"
#include "app/docwindow/DocWindow.h"
#include "core/Vec2D.h"
#include "document/ideas/IdeaNode.h"
#include "document/ideas/IdeaNodeTypes.h"
#include "document/model/DocumentObj.h"
#include "document/model/LayeredNode.h"
#include "framework/managers/Container.h"
#include "framework/managers/ManagerFactoryTable.h"
#include "framework/managers/UIWidgetRegistry.h"
#include "mapview/frame/MindmapViewImpl.h"
#include "mapview/manager/MindmapViewManager.h"
#include "mapview/view/CanvasView.h"
#include "media/webcam/Camera.h"
#include "media/webcam/CameraControl.h"
#include "media/webcam/CameraQtCamera.h"
#include "media/webcam/RealCameraManager.h"
#include "media/webcam/RealCameraManagerSingleton.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/ribbon/SettingsFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTest>

#include <memory>

using Orvan::DocWindowMan::DocWindow;
using Orvan::Document::IdeaNode;
using Orvan::RealCameraMan::Camera;
using Orvan::RealCameraMan::CameraControl;
using Orvan::RealCameraMan::RealCameraManager;
using Orvan::RealCameraMan::RealCameraManagerSingleton;
using TestSupport::MapWindowFixture;

namespace {

// A camera that takes a solid picture on each click until it reports an error.
class FakeCamera : public Camera
{
public:
    // The shutter's click signal is wired to takeImage(), so a press on the control and a direct
    // call from a test take the same path.
    FakeCamera()
    {
        m_control = new CameraControl(this);
        setCentralWidget(m_control);
        connect(m_control, &CameraControl::click, this, &FakeCamera::takeImage);
    }
    QImage capturedImage() const override { return m_last; }
    bool canCapture() const override { return !failed; }
    void takeImage() override
    {
        if (!canCapture())
            return;
        m_last = QImage(64, 48, QImage::Format_RGB32);
        m_last.fill(Qt::darkGreen);
        ++taken;
        emit imageCaptured(m_last);
    }
    CameraControl *control() const { return m_control; }

    bool failed = false;
    int taken = 0;

private:
    CameraControl *m_control;
    QImage m_last;
};

// The ideas a picture made: they wear the picture as their shape.
int imageIdeas(Orvan::Document::DocumentObj *document)
{
    // Only the direct children of the document node are looked at, and the title alone decides
    // whether an idea counts.
    int count = 0;
    for (Orvan::Document::Node *node : document->documentNode()->children()) {
        auto *idea = qobject_cast<IdeaNode *>(node);
        if (idea && idea->title() == QLatin1String("image"))
            ++count;
    }
    return count;
}

// A menu-bar window on a map of one idea, the map holding the keyboard.
struct CameraSession
{
    // Needs the window fixture to exist already, since it goes through the fixture's registry.
    // Each session has a document and a window of its own, so two can be open side by side.
    CameraSession()
    {
        MapWindowFixture::setShowRibbon(false);
        document = Orvan::DocMan::DocumentManagerSingleton::instance()->newEmptyDocument();
        IdeaNode::addIdea(Orvan::Document::IdeaNodeTypes::Text, document->documentNode(), 0,
                          Orvan::UIUtil::Vec2D(100, 80));
        window = MapWindowFixture::registry()->createDocWindow(document, document->caption(), nullptr);
        window->resize(1000, 600);
        window->show();
        window->activateWindow();
        map = MapWindowFixture::mapOf(window);
    }
    // Goes in the order the focus needs: the window becomes active, the map's view takes the
    // focus, then the camera manager has to report a focused view. The tests call it before they
    // first trigger the command.
    bool mapHasTheKeyboard() const
    {
        if (!QTest::qWaitForWindowActive(window) || !map)
            return false;
        map->canvasView()->setFocus(Qt::MouseFocusReason);
        return QTest::qWaitFor([this] { return manager()->focusedRealCameraView() != nullptr; });
    }
    RealCameraManager *manager() const { return window->container()->realCameraManager(); }
    QAction *command() const { return manager()->widgets()->cameraAction; }

    Orvan::Document::DocumentObj *document = nullptr;
    DocWindow *window = nullptr;
    Orvan::MMView::MindmapViewImpl *map = nullptr;
};

} // namespace

class tst_Webcam : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void pictureBecomesAnImageIdea();
    void pictureGoesToTheFocusedWindowOnly();
    void lockDisablesTheCommand();
    void cameraErrorTakesNothing();
    void countdownShowsTheSecondsThenShoots();
    void noCameraIsSaid();

private:
    std::unique_ptr<MapWindowFixture> m_fixture;
    // Becomes null by itself when the camera is deleted, so a test can see whether the window it
    // knew is still there.
    QPointer<FakeCamera> m_camera;
};

void tst_Webcam::init()
{
    m_fixture = std::make_unique<MapWindowFixture>();
    RealCameraManager::registerKind();
    // The factory notes the camera it hands out, which is how the tests reach the fake behind the
    // singleton. No camera is made here, only when the factory is called.
    RealCameraManagerSingleton::setCameraFactory([this]() {
        m_camera = new FakeCamera;
        return m_camera.data();
    });
}

void tst_Webcam::cleanup()
{
    // The factory captures this object, so it is taken out first. The delete below does nothing
    // for a null pointer.
    RealCameraManagerSingleton::setCameraFactory({});
    delete RealCameraManagerSingleton::existingInstance();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::RealCamera);
    m_fixture.reset();
}

void tst_Webcam::pictureBecomesAnImageIdea()
{
    CameraSession session;
    QVERIFY(session.command());
    QCOMPARE(session.window->container()->registry()->kindByName(QStringLiteral("showcamerarealcamera")),
             int(Orvan::OrvanBase::UIWidgetRegistry::ActionKind));
    QVERIFY(session.mapHasTheKeyboard());
    QTRY_VERIFY(session.command()->isEnabled());

    session.command()->trigger();
    QVERIFY(m_camera);
    QVERIFY(m_camera->isVisible());
    QVERIFY(m_camera->windowFlags() & Qt::Tool);
    QCOMPARE(imageIdeas(session.document), 0);

    // A click on the shutter takes the picture at once.
    QTest::mouseClick(m_camera->control(), Qt::LeftButton);
    QCOMPARE(m_camera->taken, 1);
    // The picture is taken within the click, while the idea may arrive later and is waited for.
    QTRY_COMPARE(imageIdeas(session.document), 1);

    // Closing only hides the window; the command brings the same one back.
    FakeCamera *first = m_camera;
    m_camera->close();
    session.map->canvasView()->setFocus(Qt::MouseFocusReason);
    session.command()->trigger();
    // A camera deleted on closing would leave null here, and a new one another address.
    QCOMPARE(m_camera.data(), first);
    QVERIFY(first->isVisible());
}

void tst_Webcam::pictureGoesToTheFocusedWindowOnly()
{
    CameraSession one;
    QVERIFY(one.mapHasTheKeyboard());
    one.command()->trigger();
    CameraSession two;
    QVERIFY(two.mapHasTheKeyboard());
    QVERIFY(m_camera);

    // The camera window stays open as the focus moves: the map that has it takes the picture.
    m_camera->takeImage();
    QTRY_COMPARE(imageIdeas(two.document), 1);
    QCOMPARE(imageIdeas(one.document), 0);

    one.window->activateWindow();
    QVERIFY(one.mapHasTheKeyboard());
    m_camera->takeImage();
    QTRY_COMPARE(imageIdeas(one.document), 1);
    // The count of the other document has to stay at 1, or the picture went to both windows.
    QCOMPARE(imageIdeas(two.document), 1);
}

void tst_Webcam::lockDisablesTheCommand()
{
    CameraSession session;
    QVERIFY(session.mapHasTheKeyboard());
    QTRY_VERIFY(session.command()->isEnabled());
    session.command()->trigger();
    // The unlock below gives the same name as this lock. The command follows the lock both ways,
    // off while it holds and on again after.
    QVERIFY(session.document->lock(QStringLiteral("AnimationManager")));
    QTRY_VERIFY(!session.command()->isEnabled());
    // A picture taken meanwhile does not change the locked document.
    m_camera->takeImage();
    QCOMPARE(imageIdeas(session.document), 0);
    QVERIFY(session.document->unlock(QStringLiteral("AnimationManager")));
    QTRY_VERIFY(session.command()->isEnabled());
}

void tst_Webcam::cameraErrorTakesNothing()
{
    CameraSession session;
    QVERIFY(session.mapHasTheKeyboard());
    session.command()->trigger();
    // Set after the camera window is open, so it is the shutter and not the command that meets the
    // error.
    m_camera->failed = true;
    QTest::mouseClick(m_camera->control(), Qt::LeftButton);
    QCOMPARE(m_camera->taken, 0);
    QCOMPARE(imageIdeas(session.document), 0);

    // The window on Qt Multimedia without a device: it cannot capture, and clicks do nothing.
    Orvan::RealCameraMan::CameraQtCamera real;
    QSignalSpy pictures(&real, &Camera::imageCaptured);
    if (real.canCapture())
        QSKIP("This machine has a working camera.");
    real.takeImage();
    QTest::mouseClick(real.control(), Qt::LeftButton);
    QVERIFY(!real.isCapturing());
    QCOMPARE(pictures.count(), 0);
}

void tst_Webcam::countdownShowsTheSecondsThenShoots()
{
    CameraControl control;
    qint64 now = 5000;
    // The control reads the time from this variable, so the countdown moves only when the test
    // moves it, and its edges can be hit to the millisecond.
    control.setClock([&now]() { return now; });
    control.resize(200, 150);
    QSignalSpy clicks(&control, &CameraControl::click);

    // By default a click shoots at once, and the circle stays.
    QTest::mouseClick(&control, Qt::LeftButton);
    QCOMPARE(clicks.count(), 1);
    QVERIFY(!control.isCounting());
    // -1 stands for no countdown running, which keeps it apart from 0, a value a running countdown
    // can show.
    QCOMPARE(control.remainingSecs(), -1);

    control.setcountdownSecs(3);
    QTest::mouseClick(&control, Qt::LeftButton);
    QVERIFY(control.isCounting());
    QCOMPARE(control.remainingSecs(), 3);
    // The count starts at 5000. At 5999 there are 2001 ms left and 3 still shows, at 6000 exactly
    // 2000 ms are left and 2 shows, at 7000 it is 1. Part seconds are rounded up.
    now += 999;
    QCOMPARE(control.remainingSecs(), 3);
    now += 1;
    QCOMPARE(control.remainingSecs(), 2);
    now += 1000;
    QCOMPARE(control.remainingSecs(), 1);
    // Three seconds exactly: 0 shows for a tick at most, nothing is taken yet.
    now += 1000;
    // Real time passes here while the test's clock stands at 8000, which shows that no picture is
    // taken at the exact end. One millisecond later, at 8001, the click is due.
    QTest::qWait(30);
    QCOMPARE(clicks.count(), 1);
    now += 1;
    QTRY_COMPARE(clicks.count(), 2);
    QVERIFY(!control.isCounting());

    // A key release counts only when asked for.
    control.setcountdownSecs(0);
    // keyClick sends a press and a release, and with listening off neither may shoot.
    QTest::keyClick(&control, Qt::Key_Space);
    QCOMPARE(clicks.count(), 2);
    control.setListenToKeyRelease(true);
    QTest::keyClick(&control, Qt::Key_Space);
    QCOMPARE(clicks.count(), 3);
}

void tst_Webcam::noCameraIsSaid()
{
    RealCameraManagerSingleton::setCameraFactory([]() { return static_cast<Camera *>(nullptr); });
    CameraSession session;
    QVERIFY(session.mapHasTheKeyboard());
    session.command()->trigger();
    // The box is already open when trigger() returns, so it does not hold up the test.
    QMessageBox *box = TestSupport::SettingsWindowFixture::visibleBox(QStringLiteral("Camera"));
    QVERIFY(box);
    QVERIFY(box->text().contains(QStringLiteral("No camera was found")));
    box->close();
    // An attempt that found nothing must leave no camera behind in the singleton.
    QVERIFY(!RealCameraManagerSingleton::instance()->existingCamera());
}

TW_TEST_MAIN(tst_Webcam)
#include "tst_webcam.moc"
