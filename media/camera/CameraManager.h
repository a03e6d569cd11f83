#pragma once

#include "framework/docs/DocGuard.h"
#include "framework/managers/Manager.h"
#include "framework/views/CameraViewManagerIF.h"
#include "platform/ribbon/RibbonSliderPane.h"
#include "widgets/controls/AnimatedAction.h"
#include "widgets/controls/ComboBox.h"
#include "widgets/controls/ThumbWheel.h"

#include <QAction>
#include <QPointer>
#include <QString>
#include <QToolBar>
#include <QToolButton>

#include <memory>

class QMenu;

namespace Orvan {
namespace CameraMan {

class CameraView;

// The window's camera controls, kept by the manager as weak pointers.
struct CameraManagerUIWidgets
{
    QPointer<UIUtil::ThumbWheel> rotationWheel;
    // The wheels' tool bars, only when the manager had to make them itself.
    QPointer<QToolBar> rotationToolBar;
    QPointer<UIUtil::ThumbWheel> tiltWheel;
    QPointer<QToolBar> tiltToolBar;
    QPointer<QAction> zoomIn;
    QPointer<QAction> zoomOut;
    QPointer<OrvanWidgets::ComboBox> zoomCombo;
    QPointer<QAction> zoomToFit;
    QPointer<OrvanWidgets::AnimatedAction> threeD;
    QPointer<RibbonKit::RibbonSliderPane> zoomSlider;
    QPointer<QToolButton> zoomPercent;
};

// The percentage text of a zoom factor: 1.1 shows "110%".
QString zoomText(double factor);
// The zoom factor a zoom box text asks for: "150%" 1.5, "%" 0; -1 for a text without a
// percent sign.
double zoomFromText(const QString &text);

// A window's camera commands: zoom in and out, zoom to fit, the zoom box, the status bar's
// zoom slider and percentage, the 3-D switch and the two thumb wheels that turn and tilt the
// map, all acting on the focused view that implements CameraView.
class CameraManager : public OrvanBase::Manager, public DocLib::DocGuard, public CameraViewManagerIF
{
    Q_OBJECT
public:
    explicit CameraManager(QObject *container);
    ~CameraManager() override;

    // Makes the window's containers create this manager for its kind.
    static void registerKind();

    void setup(int pass, QObject *window) override;
    void connectDocumentLocks() override;
    void clearUI() override;
    QString name() const override;
    void viewChanged(QObject *view) override;
    void viewRemoved(QObject *view) override;

    void addToPieMenu(CameraView *view, UIUtil::PieMenuIF *menu, bool readOnly) override;
    void addToContextMenu(CameraView *view, QMenu *menu, bool readOnly) override;

    CameraManagerUIWidgets *widgets() const { return m_widgets.get(); }
    CameraView *focusedView() const;
    QString toFitText() const { return m_toFitText; }

public slots:
    void docLocked(const QString &holder);
    void docUnlocked(const QString &holder);
    void updateZoomCombo(Orvan::CameraMan::CameraView *view, Orvan::CameraMan::CameraManagerUIWidgets *widgets);
    void updateZoomCombo();
    void updateButtons(Orvan::CameraMan::CameraView *view, Orvan::CameraMan::CameraManagerUIWidgets *widgets);
    void updateButtons() override;
    void zoomIn();
    void zoomOut();
    void setZoom(const QString &text);
    void zoomToFit();
    void flatView();
    void findRotationCenter();
    void ensureRotationCenterIsCentered();
    void enableThreeD(bool on);
    void toggleThreeD();
    void handleZoomChanged(double zoom);
    void handleThreeDEnabledChanged(bool on);
    void onZoomSliderScroll(int position);
    void onObjectFocusActivated(QObject *object) override;
    void onObjectFocusDeactivated(QObject *object) override;

private:
    void createCommands(QObject *window);
    void placeCommands(QObject *window);
    void placeStatusBar(QObject *window);
    bool lockedByOther() const;
    bool threeDOption() const;
    // Shows or hides a wheel's tool bar, the window's and the manager's own.
    void showWheelBar(int key, QToolBar *ownBar, bool visible);
    void updateRotateAndTiltToolBar();
    void connectWheels(QObject *viewObject, CameraView *view);
    // The view whose zoom the zoom box, slider and percentage show: the focused camera view
    // when it has a zoom factor, else the last one that had.
    CameraView *zoomShownView() const;
    void showZoomOf(QObject *object);

    QPointer<QObject> m_focusedView;
    QPointer<QObject> m_zoomShownView;
    QPointer<QObject> m_window;
    std::unique_ptr<CameraManagerUIWidgets> m_widgets;
    QString m_toFitText;
};

} // namespace CameraMan
} // namespace Orvan
