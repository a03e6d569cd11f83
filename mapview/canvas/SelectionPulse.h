#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

class QTimer;

namespace Orvan {
namespace UIUtil {
class VariantAnimation;
}
namespace MMView {

class CanvasItem;

// The selection pulse of the items selected at one moment, shared: a paste or a rubber band
// selects thousands of items at once, and one animation that repaints only the members a view
// shows costs what the screen shows, where one animation an item kept the window busy. Each
// member reads the pulse's value as it paints; one leaves it when it is deselected.
// The value moves in coarse levels, and members are painted again only when the level changes.
// More members in view than a person can follow one by one are shown steady, at full strength,
// until scrolling, zooming or deselecting leaves few enough in view to pulse again.
class SelectionPulse : public QObject
{
    Q_OBJECT
public:
    // The pulse begun at this very moment on the owner (the canvas), joined by the item, or a
    // new one; null when the program's option leaves selected items steady.
    static SelectionPulse *join(QObject *owner, CanvasItem *item);

    // Whether it still holds its members: pulsing, or holding them steady.
    bool isLive() const;
    // From 1.0 to 0.0 in a second, and back, in coarse levels, while it pulses; 1.0 otherwise.
    double value() const;

private:
    explicit SelectionPulse(QObject *owner);
    // Whether no frame has moved it yet: items selected now start together with it.
    bool isAtStart() const;
    // The members still selected and following this pulse; the rest are let go.
    void keepMembers();
    void stepped();
    // The members that a visible view shows, with the margin a view keeps painted.
    QVector<CanvasItem *> shownMembers() const;
    void repaint(const QVector<CanvasItem *> &members);
    void holdSteady(const QVector<CanvasItem *> &shown);
    void checkSteady();
    bool isPulsing() const;
    int level() const;

    UIUtil::VariantAnimation *m_animation = nullptr;
    QVector<QPointer<CanvasItem>> m_members;
    // The level the members a view shows were last painted at: they were painted at full
    // strength as they were selected.
    int m_paintedLevel;
    // Set while too many members are in view to pulse: a slow look at the views takes the
    // place of the animation's frames.
    QTimer *m_steadyCheck = nullptr;
};

} // namespace MMView
} // namespace Orvan
