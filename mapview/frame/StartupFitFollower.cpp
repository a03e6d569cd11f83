#include "mapview/frame/StartupFitFollower.h"

#include "mapview/view/CanvasView.h"

#include <QAbstractSlider>
#include <QEvent>
#include <QScrollBar>
#include <QTimer>
#include <QWidget>

namespace Orvan {
namespace MMView {

StartupFitFollower::StartupFitFollower(CanvasView *view, std::function<bool()> mapAlone, QObject *parent)
    : QObject(parent)
    , m_view(view)
    , m_mapAlone(std::move(mapAlone))
{
    if (!view)
        return;
    view->installEventFilter(this);
    view->viewport()->installEventFilter(this);
    // Only a person's scrolling ends it: actionTriggered is not sent for the view's own.
    for (QScrollBar *bar : {view->horizontalScrollBar(), view->verticalScrollBar()})
        connect(bar, &QAbstractSlider::actionTriggered, this, &StartupFitFollower::stop);
}

StartupFitFollower::~StartupFitFollower() = default;

void StartupFitFollower::start()
{
    m_following = true;
}

void StartupFitFollower::stop()
{
    m_following = false;
}

bool StartupFitFollower::eventFilter(QObject *watched, QEvent *event)
{
    if (!m_following)
        return false;
    switch (event->type()) {
    case QEvent::Resize:
        if (m_view && watched == m_view->viewport()) {
            // Once the map shares the window, its place there is the person's choice.
            if (m_mapAlone && !m_mapAlone()) {
                stop();
                break;
            }
            // The layout may resize the viewport several times in a row: one fit, at its end.
            if (!m_fitPending) {
                m_fitPending = true;
                QTimer::singleShot(0, this, &StartupFitFollower::fitAgain);
            }
        }
        break;
    case QEvent::MouseButtonPress:
    case QEvent::MouseButtonDblClick:
    case QEvent::Wheel:
    case QEvent::KeyPress:
    case QEvent::TouchBegin:
    case QEvent::Gesture:
        stop();
        break;
    default:
        break;
    }
    return false;
}

void StartupFitFollower::fitAgain()
{
    m_fitPending = false;
    if (m_following && m_view && (!m_mapAlone || m_mapAlone()))
        m_view->fitToWindow();
}

} // namespace MMView
} // namespace Orvan
