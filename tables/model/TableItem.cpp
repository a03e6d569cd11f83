/*
 * Keeps the links between table items, passes state down the tree and commands up it. An item
 * joins its parent on construction and leaves it on destruction, but children are not deleted
 * here, so they must be gone before their parent is. A command climbs to the item without a
 * parent, and the owning table is found by the same climb.
 */
#include "tables/model/TableItem.h"

#include "tables/model/Table.h"
#include "tables/model/TableOp.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace TableLib {

TableItem::TableItem(int kind, const QUuid &id, TableItem *parent)
    : m_kind(kind), m_id(id), m_parentItem(parent)
{
    // At this point the object is still only a TableItem, so an addChild override must not use it
    // as its derived type.
    if (m_parentItem)
        m_parentItem->addChild(this);
}

TableItem::~TableItem()
{
    if (m_parentItem)
        m_parentItem->removeChild(this);
}

void TableItem::stateChanged(int, int)
{
}

void TableItem::addChild(TableItem *child)
{
    if (!child)
        return;
    // The child takes on the parent's state before it appears in the list.
    child->setState(m_state);
    m_children.append(child);
}

void TableItem::removeChild(TableItem *child)
{
    m_children.removeOne(child);
}

void TableItem::pushOp(TableOp *op)
{
    if (m_parentItem) {
        m_parentItem->pushOp(op);
        return;
    }
    if (!op)
        return;
    op->redo();
    delete op;
}

Table *TableItem::table()
{
    if (m_parentItem)
        return m_parentItem->table();
    // Only the topmost item gets here, and the kind check is what makes the cast valid.
    return m_kind == TableKind ? static_cast<Table *>(this) : nullptr;
}

const Table *TableItem::table() const
{
    if (m_parentItem)
        return m_parentItem->table();
    return m_kind == TableKind ? static_cast<const Table *>(this) : nullptr;
}

void TableItem::setState(int state)
{
    // An unchanged state stops here, so neither the children nor the hook are reached.
    if (state == m_state)
        return;
    const int old = m_state;
    m_state = state;
    // Children may be removed by a hook further down; walk a copy.
    const QList<TableItem *> children = m_children;
    m_changingState = true;
    for (TableItem *child : children)
        child->setState(state);
    m_changingState = false;
    stateChanged(old, state);
}

void TableItem::copyKindAndState(const TableItem &other)
{
    m_kind = other.m_kind;
    m_state = other.m_state;
}

void TableItem::writeId(QXmlStreamWriter &writer) const
{
    writer.writeAttribute(QStringLiteral("id"), m_id.toString(QUuid::WithoutBraces));
}

void TableItem::readId(const QDomNode &node)
{
    // A missing or malformed attribute gives a null id, which replaces the one held before.
    m_id = QUuid(node.toElement().attribute(QStringLiteral("id")));
}

} // namespace TableLib
} // namespace Orvan
