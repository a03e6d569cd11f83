#pragma once

#include <QAction>
#include <QPointer>

namespace Orvan {
namespace OpMan {

// The operation manager's two commands of one window. Deleting the record leaves the
// actions alone; the manager's clearUI() deletes them.
class OperationManagerUIWidgets
{
public:
    virtual ~OperationManagerUIWidgets() = default;

    QPointer<QAction> undoAction;
    QPointer<QAction> redoAction;
};

} // namespace OpMan
} // namespace Orvan
