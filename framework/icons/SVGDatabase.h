#pragma once

#include <QPicture>
#include <QString>

namespace Orvan {
namespace IconDB {

// SVG drawings kept as QPictures (the splash picture), found by name in any letter case.
class SVGDatabase
{
public:
    virtual ~SVGDatabase() = default;

    virtual QPicture picture(const QString &name) const = 0;
    // Takes ownership of the picture.
    virtual void insert(const QString &name, QPicture *picture) = 0;
    virtual bool contains(const QString &name) const = 0;
};

} // namespace IconDB
} // namespace Orvan
