#pragma once

#include "framework/views/ManagerWatchedView.h"

namespace Orvan {
namespace TableMan {

// Mix-in of the views that show a table the window's table commands act on. The object that
// carries it has the signals selectionChanged() and stateChanged(), on which the commands
// are enabled again.
class TableEditView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Tables>
{
public:
    explicit TableEditView(QObject *container);
    ~TableEditView() override;

    virtual bool canAddRow() const = 0;
    virtual bool canRemoveRow() const = 0;
    virtual bool canMoveRowUp() const = 0;
    virtual bool canMoveRowDown() const = 0;
    virtual bool canAddColumn() const = 0;
    virtual bool canRemoveColumn() const = 0;
    virtual bool canMoveColumnLeft() const = 0;
    virtual bool canMoveColumnRight() const = 0;
    virtual bool canCellProperties() const = 0;
    virtual bool canTableProperties() const = 0;
    virtual void addRow() = 0;
    virtual void removeRow() = 0;
    virtual void moveRowUp() = 0;
    virtual void moveRowDown() = 0;
    virtual void addColumn() = 0;
    virtual void removeColumn() = 0;
    virtual void moveColumnLeft() = 0;
    virtual void moveColumnRight() = 0;
    virtual void cellProperties() = 0;
    virtual void tableProperties() = 0;
};

} // namespace TableMan
} // namespace Orvan
