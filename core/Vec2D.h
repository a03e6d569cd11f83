#pragma once

#include <QMetaType>

namespace Orvan {
namespace UIUtil {

// A 2-D vector or point in map coordinates (x to the right, y downwards).
// Angles are in radians and counter-clockwise on screen.
class Vec2D
{
public:
    // Full turn and quarter turn as the document model wraps angles, not full-precision pi.
    static constexpr double FullTurn = 6.283185307;
    static constexpr double QuarterTurn = 1.57079632675;

    Vec2D() = default;
    Vec2D(double x, double y) : x(x), y(y) {}
    Vec2D(const Vec2D &) = default;
    Vec2D &operator=(const Vec2D &) = default;
    virtual ~Vec2D() = default;

    Vec2D operator+(const Vec2D &b) const { return Vec2D(x + b.x, y + b.y); }
    Vec2D operator-(const Vec2D &b) const { return Vec2D(x - b.x, y - b.y); }
    Vec2D operator+=(const Vec2D &b)
    {
        x += b.x;
        y += b.y;
        return *this;
    }
    Vec2D operator-=(const Vec2D &b)
    {
        x -= b.x;
        y -= b.y;
        return *this;
    }
    Vec2D operator*(double f) const { return Vec2D(x * f, y * f); }

    void scale(double f)
    {
        x *= f;
        y *= f;
    }
    Vec2D midpoint(const Vec2D &b) const { return Vec2D((x + b.x) * 0.5, (y + b.y) * 0.5); }
    double length() const;
    double distance(const Vec2D &b) const;

    // Unit length; a zero vector stays zero.
    void normalize();
    void rotate(double radians);
    // A quarter turn clockwise on screen.
    Vec2D perpendicular() const;
    // angle(this) - angle(b), in [0, FullTurn).
    double angleTo(const Vec2D &b) const;
    // The component of b along this vector's direction; (0, 0) for a zero vector.
    Vec2D projectionOf(const Vec2D &b) const;

    double x = 0;
    double y = 0;
};

} // namespace UIUtil
} // namespace Orvan

Q_DECLARE_METATYPE(Orvan::UIUtil::Vec2D)
