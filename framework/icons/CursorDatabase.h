#pragma once

#include <QCursor>
#include <QString>

namespace Orvan {
namespace IconDB {

// The program's own mouse cursors (drawing, erasing, linking, rotating), found by name.
class CursorDatabase
{
public:
    virtual ~CursorDatabase() = default;

    virtual QCursor cursor(const QString &name) const = 0;
    // Takes ownership of the cursor; a null cursor marks a name whose picture failed.
    virtual void insert(const QString &name, QCursor *cursor) = 0;
};

} // namespace IconDB
} // namespace Orvan
