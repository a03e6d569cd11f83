#pragma once

#include <QUuid>

namespace Orvan {
namespace Document {

// One resource assigned to a project item: the resource idea and its share in percent.
struct ProjectItemResource
{
    QUuid id;
    double percentage = 0;

    bool operator==(const ProjectItemResource &other) const
    {
        return id == other.id && percentage == other.percentage;
    }
};

} // namespace Document
} // namespace Orvan
