/*
 * Does the length, rotation and angle arithmetic for a 2-D vector whose y axis points down.
 * normalize() and rotate() change the vector in place, while perpendicular() and projectionOf()
 * work on a copy.
 */
#include "core/Vec2D.h"

#include <cmath>

namespace Orvan {
namespace UIUtil {

double Vec2D::length() const
{
    return std::sqrt(x * x + y * y);
}

double Vec2D::distance(const Vec2D &b) const
{
    return std::sqrt((x - b.x) * (x - b.x) + (y - b.y) * (y - b.y));
}

void Vec2D::normalize()
{
    const double len = length();
    if (len > 0) {
        const double f = 1.0 / len;
        x *= f;
        y *= f;
    }
}

void Vec2D::rotate(double radians)
{
    // A positive angle turns clockwise on screen: (1, 0) turned by a quarter becomes about (0, 1),
    // which points down.
    const double c = std::cos(radians);
    const double s = std::sin(radians);
    const double nx = x * c - y * s;
    const double ny = y * c + x * s;
    // Assigned last because both formulas need the old x and y.
    x = nx;
    y = ny;
}

Vec2D Vec2D::perpendicular() const
{
    Vec2D v(*this);
    v.rotate(QuarterTurn);
    return v;
}

namespace {

// In [0, FullTurn); y grows downwards, so -y makes counter-clockwise positive on screen.
double angleOf(const Vec2D &v)
{
    double a = std::atan2(-v.y, v.x);
    if (a < 0)
        a += Vec2D::FullTurn;
    return a;
}

} // namespace

double Vec2D::angleTo(const Vec2D &b) const
{
    double a = angleOf(*this) - angleOf(b);
    if (a < 0)
        a += FullTurn;
    return a;
}

Vec2D Vec2D::projectionOf(const Vec2D &b) const
{
    Vec2D u(*this);
    u.normalize();
    const double theta = u.angleTo(b);
    // Beyond a quarter turn the cosine is negative, so the result points against this vector.
    return u * (b.length() * std::cos(theta));
}

} // namespace UIUtil
} // namespace Orvan
