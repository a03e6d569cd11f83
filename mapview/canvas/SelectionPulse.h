#pragma once

#include <QObject>
#include <QPointer>
#include <QVector>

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
class SelectionPulse : public QObject
{
    Q_OBJECT
public:
    // The pulse begun at this very moment on the owner (the canvas), joined by the item, or a
    // new one; null when the program's option leaves selected items steady.
    static SelectionPulse *join(QObject *owner, CanvasItem *item);

    bool isRunning() const;
    // From 1.0 to 0.0 in a second, and back, while it runs; 1.0 otherwise.
    double value() const;

private:
    explicit SelectionPulse(QObject *owner);
    // Whether no frame has moved it yet: items selected now start together with it.
    bool isAtStart() const;
    // The members still selected and following this pulse; the rest are let go.
    void keepMembers();
    void stepped();

    UIUtil::VariantAnimation *m_animation = nullptr;
    QVector<QPointer<CanvasItem>> m_members;
};

} // namespace MMView
} // namespace Orvan
