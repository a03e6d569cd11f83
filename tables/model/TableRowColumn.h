#pragma once

#include "tables/model/TableItem.h"

#include <QString>

namespace Orvan {
namespace TableLib {

class TableRow;
class TableColumn;
class TableXmlSource;

// One row or column object: its size (-1 when not set) and visibility.
class TableRowColumn : public TableItem
{
public:
    TableRowColumn(int kind, const QUuid &id, Table *table = nullptr);
    ~TableRowColumn() override;

    virtual TableRow *asRow() { return nullptr; }
    virtual TableColumn *asColumn() { return nullptr; }
    virtual bool isRow() const { return false; }
    virtual bool isColumn() const { return false; }
    // Answers the index attribute, -1 when missing.
    int readXml(const QDomNode &node);
    int readXml(const TableXmlSource &source);
    virtual void writeXml(int index, QXmlStreamWriter &writer) const;
    virtual QString elementName() const = 0;
    virtual QString indexAttributeName() const = 0;
    virtual QString sizeAttributeName() const = 0;

    bool isVisible() const { return m_visible; }
    int size() const { return m_size; }
    // Position in the table's row or column list; -1 without a table.
    int index() const;

    // Undoable: push a command only when the value differs.
    void setSize(int size);
    void setVisible(bool visible);
    // Appends a size command and then a visibility command holding the current values.
    void captureState(QList<TableOp *> &ops);

    // For the row/column commands only: store and announce.
    void applySize(int size);
    void applyVisible(bool visible);

private:
    bool m_visible = true;
    int m_size = -1;
};

class TableRow : public TableRowColumn
{
public:
    explicit TableRow(const QUuid &id, Table *table = nullptr);

    TableRow *asRow() override { return this; }
    bool isRow() const override { return true; }
    QString elementName() const override;
    QString indexAttributeName() const override;
    QString sizeAttributeName() const override;
};

class TableColumn : public TableRowColumn
{
public:
    explicit TableColumn(const QUuid &id, Table *table = nullptr);

    TableColumn *asColumn() override { return this; }
    bool isColumn() const override { return true; }
    QString elementName() const override;
    QString indexAttributeName() const override;
    QString sizeAttributeName() const override;
};

} // namespace TableLib
} // namespace Orvan
