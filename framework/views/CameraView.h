#pragma once

#include <QPointF>
#include <QPointer>

class QMenu;
class QObject;
class QWidget;

namespace Orvan {
namespace UIUtil {
class PieMenuIF;
}

namespace CameraMan {

// Mix-in of the views the camera commands act on: zoom, 3D mode, rotation and tilt, and
// auto-rotation for the animation manager. The defaults describe a view without a camera.
// The notify operations are where a view emits its own change signals, which the camera
// manager follows.
class CameraView
{
public:
    explicit CameraView(QObject *container);
    virtual ~CameraView();

    virtual bool canZoom() const { return false; }
    virtual void zoomIn() {}
    virtual void zoomOut() {}
    virtual void findRotationCenter() {}
    virtual bool canFindRotationCenter() const { return false; }
    virtual bool hasZoomFactor() const { return false; }
    virtual double zoomFactor() const { return 1.0; }
    // The camera manager passes the chosen percentage divided by 100.
    virtual void setZoomFactor(double) {}
    virtual void zoomToFit() {}
    virtual bool canZoomToFit() const { return false; }
    virtual bool supportsThreeD() const { return false; }
    virtual double maximumZoomFactor() const { return 10.0; }
    virtual double minimumZoomFactor() const { return 0.1; }
    virtual void notifyZoomChanged(double) {}
    // Only when true does the camera manager follow the view's 3D switch.
    virtual bool canEnableThreeD() const { return false; }
    virtual bool isThreeDEnabled() const { return false; }
    virtual void setThreeDEnabled(bool) {}
    virtual void notifyThreeDEnabledChanged(bool) {}
    virtual bool canRotate() const { return false; }
    virtual bool canTilt() const { return false; }
    // Whole degrees, as the thumb wheels give them.
    virtual void setRotation(int) {}
    virtual void setRotation(double) {}
    virtual void setTilt(int) {}
    virtual void setTilt(double) {}
    virtual void notifyRotationChanged(double) {}
    virtual void notifyTiltChanged(double) {}
    virtual double rotation() const { return 0.0; }
    virtual double tilt() const { return 0.0; }
    virtual bool canAutoRotate() const { return false; }
    virtual bool isAutoRotating() const { return false; }
    virtual void setAutoRotating(bool) {}
    // The scene point the map turns around, and bringing a scene point to the middle of the view.
    virtual QPointF rotationCenter() const { return QPointF(); }
    virtual void centerOn(const QPointF &) {}

    // Reach the window's camera manager while the container lives; otherwise nothing.
    void watchFocus(QObject *view, QWidget *widget, bool childFlag);
    void addToPieMenu(UIUtil::PieMenuIF *menu, bool readOnly);
    void addToContextMenu(QMenu *menu, bool readOnly);

private:
    QPointer<QObject> m_container;
};

} // namespace CameraMan
} // namespace Orvan
