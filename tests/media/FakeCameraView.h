/*
 * Stands in for a view when animation and camera managers are tested, with no real drawing behind
 * it. Tests set the public fields to choose the answers, let a manager act, then read the fields
 * or the log. Zoom and 3-D changes are also signalled, as a manager may listen for them.
 */
#pragma once

#include "framework/views/AnimView.h"
#include "framework/views/CameraView.h"

#include <QObject>
#include <QPointF>
#include <QStringList>

namespace TestSupport {

// A focused view as the animation and camera managers see it: answers the test sets, and a
// record of what the managers asked it to do. By default it is a map view (zoom factor, 3-D,
// wheels, auto-rotation in 3-D); zoomStepsOnly makes it a text view.
class FakeCameraView : public QObject, public Orvan::AnimMan::AnimView, public Orvan::CameraMan::CameraView
{
    Q_OBJECT
public:
    // The container goes to the two interfaces only; the QObject base gets no parent, so the
    // container does not own the fake.
    explicit FakeCameraView(QObject *container = nullptr)
        : AnimView(container)
        , CameraView(container)
    {
    }

    // When true, only stepwise zooming remains: zoom factor, fit, 3-D, rotation and tilt are all
    // reported as unavailable.
    bool zoomStepsOnly = false;
    double zoom = 1.0;
    bool threeD = false;
    bool rotating = false;
    bool animating = false;
    bool keepArranged = false;
    double rotationValue = 0.0;
    double tiltValue = 0.0;
    // Holds arrange, zoom, fit and center requests in call order; other requests show only in
    // their fields.
    QStringList log;

    // AnimView
    bool isAnimating() const override { return animating; }
    void startAnimation() override { animating = true; }
    void stopAnimation() override { animating = false; }
    void autoArrange() override { log << QStringLiteral("arrange"); }
    bool isContinuousAutoArrange() const override { return keepArranged; }
    void setContinuousAutoArrange(bool on) override { keepArranged = on; }

    // CameraView
    bool canZoom() const override { return true; }
    // Multiplies, so from 1.0 a step in gives 1.1 and a step out then gives 0.99.
    void zoomIn() override { setZoomFactor(zoom * 1.1); }
    void zoomOut() override { setZoomFactor(zoom * 0.9); }
    bool hasZoomFactor() const override { return !zoomStepsOnly; }
    double zoomFactor() const override { return zoom; }
    void setZoomFactor(double factor) override
    {
        // Stored before the signal, so a listener that asks for zoomFactor() gets the new value.
        zoom = factor;
        log << QStringLiteral("zoom %1").arg(factor);
        emit zoomChanged(factor);
    }
    void zoomToFit() override { log << QStringLiteral("fit"); }
    bool canZoomToFit() const override { return !zoomStepsOnly; }
    bool canEnableThreeD() const override { return !zoomStepsOnly; }
    bool isThreeDEnabled() const override { return threeD; }
    void setThreeDEnabled(bool on) override
    {
        threeD = on;
        emit threeDEnabledChanged(on);
    }
    bool canRotate() const override { return !zoomStepsOnly; }
    bool canTilt() const override { return !zoomStepsOnly; }
    // Emits no rotChanged; a test that needs the signal must emit it.
    void setRotation(int value) override { rotationValue = value; }
    void setTilt(int value) override { tiltValue = value; }
    double rotation() const override { return rotationValue; }
    double tilt() const override { return tiltValue; }
    bool canAutoRotate() const override { return threeD; }
    bool isAutoRotating() const override { return rotating; }
    void setAutoRotating(bool on) override { rotating = on; }
    QPointF rotationCenter() const override { return QPointF(5, 7); }
    void centerOn(const QPointF &at) override { log << QStringLiteral("center %1,%2").arg(at.x()).arg(at.y()); }

signals:
    void selectionChanged();
    void stateChanged();
    void zoomChanged(double zoom);
    void threeDEnabledChanged(bool on);
    void rotChanged(double value);
    void tiltChanged(double value);
};

} // namespace TestSupport
