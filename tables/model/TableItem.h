#pragma once

#include <QList>
#include <QUuid>

class QDomNode;
class QXmlStreamWriter;

namespace Orvan {
namespace TableLib {

class Table;
class TableOp;

// Base of everything that lives in a table: the table itself, its cells, rows and
// columns. Commands find their targets again by id, so ids must stay stable.
class TableItem
{
public:
    enum Kind { TableKind = 0, CellKind = 1, RowKind = 2, ColumnKind = 3 };
    // Change signals are emitted only for live items; loading runs in StateLoading.
    enum State { StateNew = 0, StateLive = 1, StateLoading = 2 };

    TableItem(int kind, const QUuid &id, TableItem *parent = nullptr);
    virtual ~TableItem();

    TableItem(const TableItem &) = delete;
    TableItem &operator=(const TableItem &) = delete;

    virtual void stateChanged(int oldState, int newState);
    virtual void addChild(TableItem *child);
    virtual void removeChild(TableItem *child);
    // Hands the command up; an item without a parent applies it at once and deletes it.
    virtual void pushOp(TableOp *op);
    virtual Table *table();
    virtual const Table *table() const;

    int kind() const { return m_kind; }
    QUuid id() const { return m_id; }
    void setId(const QUuid &id) { m_id = id; }
    TableItem *parentItem() const { return m_parentItem; }
    const QList<TableItem *> &children() const { return m_children; }

    int state() const { return m_state; }
    bool isLive() const { return m_state == StateLive; }
    // Passes the state down to every child before the hook runs.
    void setState(int state);
    // True while setState passes a new state down to the children.
    bool isChangingState() const { return m_changingState; }

    void writeId(QXmlStreamWriter &writer) const;
    void readId(const QDomNode &node);

protected:
    // For copies that take over another item's kind and state without touching children.
    void copyKindAndState(const TableItem &other);

private:
    int m_kind;
    QUuid m_id;
    TableItem *m_parentItem = nullptr;
    QList<TableItem *> m_children;
    int m_state = StateNew;
    bool m_changingState = false;
};

} // namespace TableLib
} // namespace Orvan
