#pragma once

#include "mapview/canvas/CanvasIdeaNode.h"
#include "mapview/view/CanvasView.h"
#include "tests/mapview/MapCanvasFixture.h"

#include <QApplication>
#include <QDropEvent>
#include <QMimeData>
#include <QGraphicsItem>
#include <QTest>

#include <memory>

namespace TestSupport {

// A map shown in the view widget a person would use: an active window, so that clicks, keys
// and focus reach the scene and its title editors as they do in the program.
class MapViewFixture : public MapCanvasFixture
{
protected:
    std::unique_ptr<Orvan::MMView::CanvasView> m_view;

    bool showView(const QSize &size = QSize(800, 600))
    {
        if (!m_canvas)
            attach();
        m_view = std::make_unique<Orvan::MMView::CanvasView>(m_canvas.get());
        m_view->resize(size);
        m_view->show();
        if (!QTest::qWaitForWindowExposed(m_view.get()))
            return false;
        // A display without a window manager activates a window only when asked.
        m_view->activateWindow();
        QApplication::setActiveWindow(m_view.get());
        return QTest::qWaitForWindowActive(m_view.get());
    }
    void dropView()
    {
        m_view.reset();
        dropMap();
    }
    QWidget *viewport() const { return m_view->viewport(); }
    QPoint viewPointOf(const QPointF &scenePoint) const { return m_view->mapFromScene(scenePoint); }
    Orvan::MMView::CanvasIdeaNode *itemOf(const Orvan::Document::IdeaNode *idea) const
    {
        return m_canvas->canvasIdeaNodeFor(idea);
    }
    // A point on the canvas that no item covers, near the given one.
    QPointF emptySpotNear(const QPointF &scenePoint) const
    {
        for (int step = 0; step < 50; ++step) {
            const QPointF candidate = scenePoint + QPointF(37.0 * step, 23.0 * step);
            if (!m_canvas->itemAt(candidate, QTransform()))
                return candidate;
        }
        return scenePoint;
    }
    // Drags the data onto the view at the scene point and drops it; whether the drop was taken.
    bool drop(QMimeData *data, const QPointF &scenePoint)
    {
        const QPoint at = viewPointOf(scenePoint);
        QDragEnterEvent enter(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &enter);
        if (!enter.isAccepted())
            return false;
        QDragMoveEvent move(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &move);
        // A drag the place under it refuses is never dropped.
        if (!move.isAccepted())
            return false;
        QDropEvent dropped(at, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(viewport(), &dropped);
        return dropped.isAccepted();
    }
    void typeText(const QString &text) { QTest::keyClicks(viewport(), text); }
    void pressKey(Qt::Key key) { QTest::keyClick(viewport(), key); }
};

} // namespace TestSupport
