#pragma once

#include <QPointer>

class QObject;
class QWidget;

namespace Orvan {
namespace TableMan {

// Mix-in of the views that show a table the window's table commands act on. The object that
// carries it has the signals selectionChanged() and stateChanged(), on which the commands
// are enabled again.
class TableEditView
{
public:
    explicit TableEditView(QObject *container);
    virtual ~TableEditView();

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

    // Reaches the window's table manager while the container lives; otherwise nothing.
    void watchFocus(QWidget *widget, QWidget *other, bool flag);

private:
    QPointer<QObject> m_container;
};

} // namespace TableMan
} // namespace Orvan
