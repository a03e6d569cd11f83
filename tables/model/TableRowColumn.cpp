/*
 * Gives rows and columns their undoable setters, their direct setters and their XML form.
 * setSize() and setVisible() only push a command; the command calls applySize() or applyVisible(),
 * which store the value and tell a live table. readXml() goes through the same undoable setters,
 * so loading a row takes the command path too. The subclasses supply just the kind and the element
 * and attribute names.
 */
#include "tables/model/TableRowColumn.h"

#include "richtext/TextForms.h"
#include "tables/model/Table.h"
#include "tables/model/TableRowColumnOps.h"
#include "tables/model/TableXmlSource.h"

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

// Nothing is pushed here: the caller owns the appended commands and must delete them.
// TableDeleteRowColumnOp replays them on the item it adds back.
void TableRowColumn::captureState(QList<TableOp *> &ops)
{
    ops.append(new TableRowColumnSizeOp(this, m_size));
    ops.append(new TableRowColumnVisibilityOp(this, m_visible));
}

void TableRowColumn::applySize(int size)
{
    if (size == m_size)
        return;
    // Stored before the table is told, so that code reacting to the notification reads the new
    // size.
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
    if (!node.isElement())
        return -1;
    TableXmlNodeSource source(node);
    source.readNextStartElement();
    return readXml(source);
}

int TableRowColumn::readXml(const TableXmlSource &source)
{
    const QString indexName = indexAttributeName();
    const QString sizeName = sizeAttributeName();
    int result = -1;
    bool hasSize = false;
    int size = 0;
    bool hasVisible = false;
    bool visible = false;
    // Attributes are only gathered here and applied after the scan, so size is set before
    // visibility whatever their order in the XML. toInt() gives 0 for text that is no number, so
    // an index of "x" answers 0, not -1.
    source.forEachAttribute([&](QStringView name, QStringView value) {
        if (name == indexName) {
            result = value.toInt();
        } else if (name == sizeName) {
            hasSize = true;
            size = value.toInt();
        } else if (name == QLatin1String("visible")) {
            hasVisible = true;
            visible = UIUtil::boolFromString(value.toString());
        }
    });
    // An absent attribute leaves the current value alone instead of resetting it.
    if (hasSize)
        setSize(size);
    if (hasVisible)
        setVisible(visible);
    return result;
}

void TableRowColumn::writeXml(int index, QXmlStreamWriter &writer) const
{
    writer.writeStartElement(elementName());
    writeId(writer);
    writer.writeAttribute(indexAttributeName(), QString::number(index));
    // Only values that differ from the member defaults, -1 and true, are written; readXml() on a
    // new object then gives the same state.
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
