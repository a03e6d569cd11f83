// The camera and animation commands on a real map in the program's window: the map's focus
// reaches both managers, the zoom keys and box follow the map, 3-D mode brings the wheels, and
// Auto-Rotate turns the map under the document lock until 3-D mode goes.

#include "app/docman/DocumentManagerSingleton.h"
#include "document/model/DocumentObj.h"
#include "mapview/canvas/Canvas.h"
#include "mapview/view/CanvasView.h"
#include "media/animation/AnimationManager.h"
#include "media/camera/CameraManager.h"
#include "tests/app/MapWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QTest>

#include <memory>

using Orvan::AnimMan::AnimationManager;
using Orvan::CameraMan::CameraManager;
using Orvan::DocWindowMan::DocWindow;
using Orvan::MMView::MindmapViewImpl;

// Loads an example map into a real document window and works it through the camera and animation
// managers' own actions. init() ends with a click into the map, and both tests depend on it,
// because that click makes the map the focused view of both managers. From there a test triggers
// an action or sends a key and reads the result from the map, then from the widgets that should
// follow it. Waiting checks are used where a change may need the event loop, plain ones where it
// must already hold.
class tst_MapCamera : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void zoomFollowsTheMap();
    void autoRotationNeedsThreeD();

private:
    std::unique_ptr<TestSupport::MapWindowFixture> m_fixture;
    // init() fills this and the three pointers below for each test. They are plain pointers that
    // own nothing, so use them only between init() and cleanup().
    DocWindow *m_window = nullptr;
    MindmapViewImpl *m_map = nullptr;
    CameraManager *m_camera = nullptr;
    AnimationManager *m_animation = nullptr;
};

void tst_MapCamera::init()
{
    m_fixture = std::make_unique<TestSupport::MapWindowFixture>();
    // Both kinds are registered before the window is created, because its container is asked for
    // these two managers further down.
    AnimationManager::registerKind();
    CameraManager::registerKind();
    // The example is found from the test binary's folder, not the working directory, so the test
    // can be started from anywhere as long as the build tree keeps its depth.
    const QString path = QDir(QCoreApplication::applicationDirPath())
                             .absoluteFilePath(QStringLiteral("../../app/Resources/Examples/en/Trip Planner.twvd"));
    Orvan::Document::DocumentObj *document =
        Orvan::DocMan::DocumentManagerSingleton::instance()->loadDocument(path, QString(), false, false, false, false);
    QVERIFY(document);
    m_window = TestSupport::MapWindowFixture::registry()->createDocWindow(document, document->caption(), nullptr);
    m_window->resize(1100, 800);
    m_window->show();
    m_window->activateWindow();
    // Keyboard focus needs an active window, so the click below waits for activation.
    QVERIFY(QTest::qWaitForWindowActive(m_window));
    m_map = TestSupport::MapWindowFixture::mapOf(m_window);
    // Without an animation there are no factors in between, so zoomFollowsTheMap() compares
    // settled values.
    m_map->canvas()->setZoomAnimationDuration(0);
    m_camera = m_window->container()->cameraManager();
    m_animation = m_window->container()->animationManager();
    QVERIFY(m_camera && m_animation);
    // A person clicks into the map: both managers follow it from then on.
    QWidget *viewport = m_map->canvasView()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(10, 10));
    // QCOMPARE needs both sides to have one type. The cast also yields the address of the map's
    // CameraView base, which can differ from the address of the map itself.
    QTRY_COMPARE(m_camera->focusedView(), static_cast<Orvan::CameraMan::CameraView *>(m_map));
    QTRY_COMPARE(m_animation->focusedView(), static_cast<Orvan::AnimMan::AnimView *>(m_map));
}

void tst_MapCamera::cleanup()
{
    m_fixture.reset();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Animation);
}

void tst_MapCamera::zoomFollowsTheMap()
{
    QComboBox *box = m_camera->widgets()->zoomCombo->comboBox();
    QVERIFY(box->isEnabled());
    // The starting factor belongs to the loaded map, so the key press is checked for an increase
    // and not for a fixed number.
    const double before = m_map->zoomFactor();
    QTest::keyClick(m_map->canvasView()->viewport(), Qt::Key_Up, Qt::ControlModifier);
    QTRY_VERIFY(m_map->zoomFactor() > before);
    QTRY_COMPARE(box->currentText(), Orvan::CameraMan::zoomText(m_map->zoomFactor()));
    const int hundred = box->findText(QStringLiteral("100%"));
    box->setCurrentIndex(hundred);
    // QComboBox sends activated() when a person picks an entry, not when code sets the index, so
    // the test has to send it itself.
    emit box->activated(QStringLiteral("100%"));
    QTRY_COMPARE(m_map->zoomFactor(), 1.0);
    QCOMPARE(m_camera->widgets()->zoomPercent->text(), QStringLiteral("100%"));
}

void tst_MapCamera::autoRotationNeedsThreeD()
{
    QAction *rotate = m_animation->autoRotateAction();
    QAction *threeD = m_camera->widgets()->threeD;
    QVERIFY(!rotate->isEnabled());
    threeD->trigger();
    QTRY_VERIFY(m_map->isThreeDEnabled());
    QVERIFY(m_camera->widgets()->rotationWheel->isEnabled());
    QTRY_VERIFY(rotate->isEnabled());

    rotate->trigger();
    QVERIFY(m_map->isAutoRotating());
    auto *document = Orvan::Document::DocumentObj::toDocumentObj(m_window->document());
    // The lock is held under the manager's name. An empty holder, checked at the end, means that
    // the document is free again.
    QCOMPARE(document->lockHolder(), m_animation->name());
    const double start = m_map->rotation();
    // Any change of angle proves the turning; how far it gets depends on timing.
    QTRY_VERIFY(m_map->rotation() != start);
    // The turning map holds the document: the zoom waits.
    QVERIFY(!m_camera->widgets()->zoomIn->isEnabled());

    // Leaving 3-D mode stops the turning and gives the document back.
    threeD->trigger();
    QTRY_VERIFY(!m_map->isThreeDEnabled());
    // Nothing triggers the rotate action here: it has to lose its check mark as a result of 3-D
    // mode going off.
    QTRY_VERIFY(!rotate->isChecked());
    QVERIFY(!m_map->isAutoRotating());
    QVERIFY(document->lockHolder().isEmpty());
    QTRY_VERIFY(m_camera->widgets()->zoomIn->isEnabled());
}

TW_TEST_MAIN(tst_MapCamera)
#include "tst_mapcamera.moc"
