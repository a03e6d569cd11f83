#pragma once

#include <QIcon>
#include <QObject>

#include <functional>

namespace Orvan {
namespace UIUtil {

// The pie menu as the framework sees it: views and managers add entries to it without
// linking the widget library that draws it.
class PieMenuIF
{
public:
    virtual ~PieMenuIF() = default;

    // Adds an entry that runs target while context lives; a negative or too large index
    // appends.
    virtual void insertItem(const QIcon &icon, QObject *context, const std::function<void()> &target,
                            int index = -1) = 0;
};

} // namespace UIUtil
} // namespace Orvan
