#include "tables/model/TableRowColumn.h"

#include "richtext/TextForms.h"
#include "tables/model/Table.h"
#include "tables/model/TableRowColumnOps.h"

#include <QDomElement>
#include <QXmlStreamWriter>

namespace Orvan {
namespace TableLib {

TableRowColumn::TableRowColumn(int kind, const QUuid &id, Table *table)
    : TableItem(kind, id, table)
{
}

TableRowColumn::~TableRowColumn() = default;

int TableRowColumn::index() const
{
    const Table *t = table();
    if (!t)
        return -1;
    return isRow() ? t->rowIndexOf(id()) : t->columnIndexOf(id());
}

void TableRowColumn::setSize(int size)
{
    if (size == m_size)
        return;
    pushOp(new TableRowColumnSizeOp(this, size));
}

void TableRowColumn::setVisible(bool visible)
{
    if (visible == m_visible)
        return;
    pushOp(new TableRowColumnVisibilityOp(this, visible));
}

void TableRowColumn::captureState(QList<TableOp *> &ops)
{
    ops.append(new TableRowColumnSizeOp(this, m_size));
    ops.append(new TableRowColumnVisibilityOp(this, m_visible));
}

void TableRowColumn::applySize(int size)
{
    if (size == m_size)
        return;
    m_size = size;
    Table *t = table();
    if (t && isLive())
        t->notifyRowColumnSizeChanged(this);
}

void TableRowColumn::applyVisible(bool visible)
{
    if (visible == m_visible)
        return;
    m_visible = visible;
    Table *t = table();
    if (t && isLive())
        t->notifyRowColumnVisibilityChanged(this);
}

int TableRowColumn::readXml(const QDomNode &node)
{
    const QDomElement e = node.toElement();
    int result = -1;
    if (e.hasAttribute(indexAttributeName()))
        result = e.attribute(indexAttributeName()).toInt();
    if (e.hasAttribute(sizeAttributeName()))
        setSize(e.attribute(sizeAttributeName()).toInt());
    if (e.hasAttribute(QStringLiteral("visible")))
        setVisible(UIUtil::boolFromString(e.attribute(QStringLiteral("visible"))));
    return result;
}

void TableRowColumn::writeXml(int index, QXmlStreamWriter &writer) const
{
    writer.writeStartElement(elementName());
    writeId(writer);
    writer.writeAttribute(indexAttributeName(), QString::number(index));
    if (m_size != -1)
        writer.writeAttribute(sizeAttributeName(), QString::number(m_size));
    if (!m_visible)
        writer.writeAttribute(QStringLiteral("visible"), QStringLiteral("false"));
    writer.writeEndElement();
}

TableRow::TableRow(const QUuid &id, Table *table)
    : TableRowColumn(RowKind, id, table)
{
}

QString TableRow::elementName() const { return QStringLiteral("Row"); }
QString TableRow::indexAttributeName() const { return QStringLiteral("row"); }
QString TableRow::sizeAttributeName() const { return QStringLiteral("height"); }

TableColumn::TableColumn(const QUuid &id, Table *table)
    : TableRowColumn(ColumnKind, id, table)
{
}

QString TableColumn::elementName() const { return QStringLiteral("Column"); }
QString TableColumn::indexAttributeName() const { return QStringLiteral("column"); }
QString TableColumn::sizeAttributeName() const { return QStringLiteral("width"); }

} // namespace TableLib
} // namespace Orvan
