#pragma once

#include <QObject>
#include <QPointer>

#include <functional>

namespace Orvan {
namespace MMView {

class CanvasView;

// Keeps a map that was fitted to its window at start-up fitted while the window settles: the
// tool bars of a window with menus change with the view that takes the focus after the window
// shows, and its first size is not always its last. Each resize of the view's viewport fits the
// map again, for as long as the map has the window to itself and nobody has touched the view
// (a click, a key, the wheel, a scroll bar or a zoom command ends it).
class StartupFitFollower : public QObject
{
    Q_OBJECT
public:
    StartupFitFollower(CanvasView *view, std::function<bool()> mapAlone, QObject *parent);
    ~StartupFitFollower() override;

    void start();
    void stop();
    bool isFollowing() const { return m_following; }

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void fitAgain();

    QPointer<CanvasView> m_view;
    std::function<bool()> m_mapAlone;
    bool m_following = false;
    bool m_fitPending = false;
};

} // namespace MMView
} // namespace Orvan
