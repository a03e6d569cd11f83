#pragma once

#include "core/Vec2DList.h"

namespace Orvan {
namespace ShapeLib {

// A shape's connection points, in the shape's unit coordinates.
class Connections : public UIUtil::Vec2DList
{
public:
    Connections() = default;
    Connections(const Connections &other) = default;
    explicit Connections(const QString &text) : UIUtil::Vec2DList(text) {}
    explicit Connections(const UIUtil::Vec2DList &points) : UIUtil::Vec2DList(points) {}
    Connections &operator=(const Connections &other) = default;
};

} // namespace ShapeLib
} // namespace Orvan
