// The camera manager in a ribbon window over fake views: zoom texts both ways, the zoom box,
// slider and percentage following the view, 3-D mode with the wheels, a text view's zoom
// steps, and another holder's lock.

#include "document/model/DocumentObj.h"
#include "media/animation/AnimationManager.h"
#include "media/camera/CameraManager.h"
#include "tests/media/FakeCameraView.h"
#include "tests/ribbon/RibbonWindowFixture.h"
#include "tests/support/TestRegistry.h"

#include <QAction>
#include <QComboBox>
#include <QMenu>
#include <QSlider>
#include <QTest>
#include <QToolButton>

#include <memory>

using Orvan::CameraMan::CameraManager;
using Orvan::CameraMan::CameraManagerUIWidgets;
using TestSupport::FakeCameraView;

// Each test gets a new ribbon window with one focused fake view. Most checks run in both
// directions: a widget is moved and the view's fields are read, or the view changes and the
// widgets are read. The view's log tells whether the manager asked for something it should not
// have.
class tst_CameraManager : public QObject
{
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void zoomTexts_data();
    void zoomTexts();
    void textsAskForFactors_data();
    void textsAskForFactors();
    void zoomBoxChoosesAndFollows();
    void sliderAndPercentage();
    void unlistedFactorKeepsToFit();
    void threeDModeShowsTheWheels();
    void textViewZoomsByStepsOnly();
    void anotherHoldersLockLeavesThreeD();
    void contextMenuFollowsTheThreeDOption();

private:
    CameraManagerUIWidgets *widgets() const { return m_manager->widgets(); }
    QComboBox *box() const { return widgets()->zoomCombo->comboBox(); }
    // Stands in for what a window does when a view comes to the front: first the focus, then the
    // news that the view changed. A second view can be given the focus in the same way without
    // letting go of the first.
    void focus(FakeCameraView *view)
    {
        m_manager->onObjectFocusActivated(view);
        m_manager->viewChanged(view);
    }

    std::unique_ptr<TestSupport::RibbonWindowFixture> m_fixture;
    Orvan::DocWindowMan::DocWindow *m_window = nullptr;
    CameraManager *m_manager = nullptr;
    std::unique_ptr<FakeCameraView> m_view;
};

void tst_CameraManager::init()
{
    // True asks for the ribbon, which the slider and wheel tests need; the other media tests pass
    // false.
    m_fixture = std::make_unique<TestSupport::RibbonWindowFixture>(true);
    CameraManager::registerKind();
    Orvan::AnimMan::AnimationManager::registerKind();
    Orvan::OrvanBase::AppEnv::instance()->setEnableThreeDeeView(true);
    m_window = TestSupport::RibbonWindowFixture::openWindow();
    // The pointer belongs to the window's container and is valid only until cleanup().
    m_manager = m_window->container()->cameraManager();
    QVERIFY(m_manager);
    m_view = std::make_unique<FakeCameraView>(m_window->container());
    focus(m_view.get());
}

void tst_CameraManager::cleanup()
{
    m_view.reset();
    m_fixture.reset();
    Orvan::OrvanBase::ManagerFactoryTable::unregisterKind(Orvan::OrvanBase::ManagerKind::Animation);
}

void tst_CameraManager::zoomTexts_data()
{
    QTest::addColumn<double>("factor");
    QTest::addColumn<QString>("text");
    QTest::newRow("1.1") << 1.1 << QStringLiteral("110%");
    // In binary, 1.15 * 100 is a hair below 115 and 0.57 * 100 a hair below 57, so cutting off the
    // fraction would give 114% and 56%. The text has to be rounded.
    QTest::newRow("1.15 rounds") << 1.15 << QStringLiteral("115%");
    QTest::newRow("0.57") << 0.57 << QStringLiteral("57%");
    QTest::newRow("3.0") << 3.0 << QStringLiteral("300%");
}

void tst_CameraManager::zoomTexts()
{
    QFETCH(double, factor);
    QFETCH(QString, text);
    QCOMPARE(Orvan::CameraMan::zoomText(factor), text);
}

void tst_CameraManager::textsAskForFactors_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("factor");
    QTest::newRow("150%") << QStringLiteral("150%") << 1.5;
    // Two failures are told apart: a text with a percent sign but no number gives 0, one without
    // the sign gives -1. Neither is a usable factor, so callers must check before they zoom.
    QTest::newRow("percent alone") << QStringLiteral("%") << 0.0;
    QTest::newRow("no percent") << QStringLiteral("150") << -1.0;
    QTest::newRow("words") << QStringLiteral("big%") << 0.0;
}

void tst_CameraManager::textsAskForFactors()
{
    QFETCH(QString, text);
    QFETCH(double, factor);
    QCOMPARE(Orvan::CameraMan::zoomFromText(text), factor);
}

void tst_CameraManager::zoomBoxChoosesAndFollows()
{
    QStringList items;
    for (int i = 0; i < box()->count(); ++i)
        items << box()->itemText(i);
    QCOMPARE(items, QStringList({QStringLiteral("25%"), QStringLiteral("50%"), QStringLiteral("75%"),
                                 QStringLiteral("100%"), QStringLiteral("125%"), QStringLiteral("150%"),
                                 QStringLiteral("200%"), QStringLiteral("To Fit")}));
    QVERIFY(!box()->isEditable());
    // A person picks 150% in the box.
    box()->setCurrentIndex(5);
    // Qt sends activated only when a person chooses, not on setCurrentIndex(), so the signal is
    // sent by hand. Index 5 counts from zero and is the sixth entry, 150%.
    emit box()->activated(box()->currentText());
    QCOMPARE(m_view->zoom, 1.5);
    QCOMPARE(box()->currentText(), QStringLiteral("150%"));
    // The view zooms by itself: the box follows without asking for a zoom again.
    m_view->log.clear();
    m_view->setZoomFactor(0.5);
    QCOMPARE(box()->currentText(), QStringLiteral("50%"));
    // The single entry is the test's own setZoomFactor(). A second one would mean that the box,
    // while following the view, had sent its new text back as a request.
    QCOMPARE(m_view->log.size(), 1);
    // This entry has no percent sign and would give -1 as a factor, so it has to be recognised by
    // its text and passed on as a fit.
    emit box()->activated(QStringLiteral("To Fit"));
    QCOMPARE(m_view->log.last(), QStringLiteral("fit"));
    // A text without a percent sign does nothing.
    m_view->log.clear();
    m_manager->setZoom(QStringLiteral("150"));
    QVERIFY(m_view->log.isEmpty());
}

void tst_CameraManager::sliderAndPercentage()
{
    QVERIFY(widgets()->zoomSlider);
    QVERIFY(widgets()->zoomPercent);
    QCOMPARE(widgets()->zoomSlider->minimum(), 10);
    QCOMPARE(widgets()->zoomSlider->maximum(), 200);
    // setValue() emits valueChanged just as dragging does, so position 130 must reach the view as
    // the factor 1.3.
    widgets()->zoomSlider->setValue(130);
    QCOMPARE(m_view->zoom, 1.3);
    QCOMPARE(widgets()->zoomPercent->text(), QStringLiteral("130%"));
    m_view->setZoomFactor(3.0);
    // 300 lies beyond the slider's range, so the slider stops at 200 while the percentage shows
    // the true factor. That it still reads 300% also shows that the clamped 200 was not sent back
    // to the view as 2.0.
    QCOMPARE(widgets()->zoomSlider->value(), 200);
    QCOMPARE(widgets()->zoomPercent->text(), QStringLiteral("300%"));
    // Positions come back as themselves.
    for (int position : {29, 57, 58, 113, 116}) {
        widgets()->zoomSlider->setValue(position);
        QCOMPARE(widgets()->zoomSlider->value(), position);
    }
}

void tst_CameraManager::unlistedFactorKeepsToFit()
{
    const auto entries = [this]() {
        QStringList texts;
        for (int i = 0; i < box()->count(); ++i)
            texts << box()->itemText(i);
        return texts;
    };
    m_view->setZoomFactor(1.1);
    QCOMPARE(box()->currentText(), QStringLiteral("110%"));
    // The factor stands in its place among the others; "To Fit" stays last.
    QCOMPARE(entries(), QStringList({"25%", "50%", "75%", "100%", "110%", "125%", "150%", "200%", "To Fit"}));
    // The list holds at most one extra entry: 80% comes in between 75% and 100%, and the 110% from
    // before is gone.
    m_view->setZoomFactor(0.8);
    QCOMPARE(box()->currentText(), QStringLiteral("80%"));
    QCOMPARE(entries(), QStringList({"25%", "50%", "75%", "80%", "100%", "125%", "150%", "200%", "To Fit"}));
    // Above the largest fixed factor the extra entry goes after 200% but still before "To Fit", so
    // sorting must leave that last entry out.
    m_view->setZoomFactor(3.0);
    QCOMPARE(entries(), QStringList({"25%", "50%", "75%", "100%", "125%", "150%", "200%", "300%", "To Fit"}));
    m_view->setZoomFactor(0.1);
    QCOMPARE(entries().first(), QStringLiteral("10%"));
    // Eight fixed entries and the one extra.
    QCOMPARE(box()->count(), 9);
    // 100% is already in the list, so the extra entry is dropped and none is added, which brings
    // the count back to eight.
    m_view->setZoomFactor(1.0);
    QCOMPARE(box()->currentText(), QStringLiteral("100%"));
    QCOMPARE(box()->count(), 8);
    emit box()->activated(QStringLiteral("To Fit"));
    QCOMPARE(m_view->log.last(), QStringLiteral("fit"));
}

void tst_CameraManager::threeDModeShowsTheWheels()
{
    QAction *threeD = widgets()->threeD;
    QVERIFY(threeD->isEnabled());
    // The wheels stay disabled until the view is in 3-D, while the command that gets it there is
    // available from the start.
    QVERIFY(!widgets()->rotationWheel->isEnabled());
    QVERIFY(!widgets()->tiltWheel->isEnabled());
    threeD->trigger();
    QVERIFY(m_view->threeD);
    QVERIFY(threeD->isChecked());
    QVERIFY(widgets()->rotationWheel->isEnabled());
    QVERIFY(widgets()->tiltWheel->isEnabled());
    // The wheels turn and tilt the view, and follow it.
    widgets()->rotationWheel->setValue(1200);
    QCOMPARE(m_view->rotationValue, 1200.0);
    // Only the signal is sent; the fake's own tilt is not set. The wheel must follow the value the
    // signal carries.
    emit m_view->tiltChanged(-300.0);
    QCOMPARE(widgets()->tiltWheel->value(), -300);
    // Flattening sets rotation and tilt to zero and brings the wheels along, but it does not leave
    // 3-D mode.
    m_manager->flatView();
    QCOMPARE(m_view->rotationValue, 0.0);
    QCOMPARE(m_view->tiltValue, 0.0);
    QCOMPARE(widgets()->rotationWheel->value(), 0);
    QVERIFY(m_view->threeD);
    m_manager->ensureRotationCenterIsCentered();
    QCOMPARE(m_view->log.last(), QStringLiteral("center 5,7"));
    threeD->trigger();
    QVERIFY(!m_view->threeD);
    QVERIFY(!widgets()->rotationWheel->isEnabled());
}

void tst_CameraManager::textViewZoomsByStepsOnly()
{
    // This view can zoom in and out but takes no factor, so the box, the 3-D command and both
    // wheels must be disabled for it while the two step commands stay.
    FakeCameraView text(m_window->container());
    text.zoomStepsOnly = true;
    focus(&text);
    QVERIFY(widgets()->zoomIn->isEnabled());
    QVERIFY(widgets()->zoomOut->isEnabled());
    QVERIFY(!box()->isEnabled());
    QVERIFY(!widgets()->threeD->isEnabled());
    QVERIFY(!widgets()->rotationWheel->isEnabled());
    QVERIFY(!widgets()->tiltWheel->isEnabled());
    widgets()->zoomIn->trigger();
    QVERIFY(text.zoom > 1.0);
    // The slider stays, and does nothing to a view without a zoom factor.
    QVERIFY(widgets()->zoomSlider->isEnabled());
    // The step just taken may have left an entry, so the log is emptied before the slider is
    // tried.
    text.log.clear();
    widgets()->zoomSlider->setValue(150);
    QVERIFY(text.log.isEmpty());
    // The local view is about to be destroyed, so the manager is told to drop it first.
    m_manager->onObjectFocusDeactivated(&text);
}

void tst_CameraManager::anotherHoldersLockLeavesThreeD()
{
    m_view->threeD = true;
    // Setting the field sends no signal, so the widgets have to be refreshed by hand here. Locking
    // and unlocking below need no such call, since they must refresh the widgets themselves.
    m_manager->updateButtons();
    QVERIFY(widgets()->rotationWheel->isEnabled());
    auto *document = Orvan::Document::DocumentObj::toDocumentObj(m_window->document());
    QVERIFY(document->lock(QStringLiteral("Someone")));
    QVERIFY(!widgets()->zoomIn->isEnabled());
    QVERIFY(!widgets()->zoomOut->isEnabled());
    QVERIFY(!box()->isEnabled());
    QVERIFY(!widgets()->rotationWheel->isEnabled());
    QVERIFY(!widgets()->tiltWheel->isEnabled());
    // Another holder's lock blocks zooming and turning but not the 3-D command.
    QVERIFY(widgets()->threeD->isEnabled());
    QVERIFY(document->unlock(QStringLiteral("Someone")));
    QVERIFY(widgets()->zoomIn->isEnabled());
    QVERIFY(widgets()->rotationWheel->isEnabled());
}

void tst_CameraManager::contextMenuFollowsTheThreeDOption()
{
    QMenu menu;
    m_manager->addToContextMenu(m_view.get(), &menu, false);
    QStringList texts;
    // Separators are written as "-" so that their places are compared too. A QMenu may show two in
    // a row as one line, but actions() lists both.
    for (QAction *action : menu.actions())
        texts << (action->isSeparator() ? QStringLiteral("-") : action->text());
    QCOMPARE(texts, QStringList({QStringLiteral("&3D Mode"), QStringLiteral("-"), QStringLiteral("-"),
                                 QStringLiteral("Zoom &in"), QStringLiteral("Zoom &out"),
                                 QStringLiteral("Zoom to &Fit")}));
    menu.actions().constFirst()->trigger();
    QVERIFY(m_view->threeD);
    Orvan::OrvanBase::AppEnv::instance()->setEnableThreeDeeView(false);
    QMenu without;
    m_manager->addToContextMenu(m_view.get(), &without, false);
    // With the option off the 3-D entry is left out, not just disabled, and the separator after it
    // becomes the first action.
    QCOMPARE(without.actions().constFirst()->isSeparator(), true);
    QMenu blocked;
    // With the last argument true nothing is added at all, not even separators.
    m_manager->addToContextMenu(m_view.get(), &blocked, true);
    QVERIFY(blocked.actions().isEmpty());
    // AppEnv is one shared instance, so the option is switched back on before leaving.
    Orvan::OrvanBase::AppEnv::instance()->setEnableThreeDeeView(true);
}

TW_TEST_MAIN(tst_CameraManager)
#include "tst_cameramanager.moc"
