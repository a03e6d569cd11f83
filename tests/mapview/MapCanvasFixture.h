#pragma once

#include "mapview/canvas/Canvas.h"
#include "shapes/factory/ShapesFactory.h"
#include "tests/document/IdeaMapFixture.h"

#include <QImage>
#include <QPainter>
#include <QRectF>
#include <QUuid>

#include <memory>

namespace TestSupport {

// A small map and, once attached, the canvas that shows it; the item tests build on it.
class MapCanvasFixture
{
protected:
    std::unique_ptr<IdeaMapFixture> m_map;
    std::unique_ptr<Orvan::MMView::Canvas> m_canvas;

    static void createShapes() { Orvan::ShapeLib::ShapesFactory::createInstance(QString()); }
    void newMap() { m_map = std::make_unique<IdeaMapFixture>(); }
    void dropMap()
    {
        m_canvas.reset();
        m_map.reset();
    }
    void attach()
    {
        m_canvas = std::make_unique<Orvan::MMView::Canvas>(nullptr, m_map->docNode(), nullptr, QUuid::createUuid());
        m_canvas->setDocumentNode(m_map->docNode());
    }
    // Paints the whole scene once, as a window showing it would.
    void paintScene()
    {
        const QRectF source = m_canvas->itemsBoundingRect();
        QImage image(source.size().toSize().expandedTo(QSize(1, 1)), QImage::Format_ARGB32);
        QPainter painter(&image);
        m_canvas->render(&painter, QRectF(QPointF(), source.size()), source);
    }
};

} // namespace TestSupport
