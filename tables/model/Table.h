#pragma once

#include "tables/model/CellCoords.h"
#include "tables/model/CellKeyIndex.h"
#include "tables/model/CellRange.h"
#include "tables/model/TableItem.h"
#include "tables/model/TableProperties.h"

#include <QAbstractTableModel>
#include <QHash>
#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSet>
#include <QSize>
#include <QStringList>
#include <QUndoStack>
#include <QVector>

class QDomNode;
class QXmlStreamWriter;

namespace Orvan {
namespace TableLib {

class CellTextCache;
class TableCell;
class TableCursor;
class TableRow;
class TableColumn;
class TableRowColumn;
class TableSelection;
class TableXmlSource;

// A spreadsheet of rows and columns whose content lives in sparse cells. It is the item
// model that views show, the target of every table edit and the host of cell formulas.
//
// Every change is a command applied at once; no undo stack is attached. The owner records
// changes through tableChanged: inside a macro the table reports once, at the end of the
// outermost macro, so a bulk edit makes one recording rather than one per cell.
class Table : public QAbstractTableModel, public TableItem, public TableProperties
{
    Q_OBJECT

public:
    using Alignment = UIUtil::AlignmentEnum::Alignment;
    using CellList = QList<TableCell *>;
    using RowList = QList<TableRow *>;
    using ColumnList = QList<TableColumn *>;

    explicit Table(const QUuid &id = QUuid(), QObject *parent = nullptr, const QSize &size = QSize());
    ~Table() override;

    // TableItem
    void stateChanged(int oldState, int newState) override;
    void addChild(TableItem *child) override;
    void removeChild(TableItem *child) override;
    void pushOp(TableOp *op) override;

    // Lookups. Positions are indexed beside the cell list; cell() still answers the first
    // cell of the list anchored at the position.
    TableItem *findItem(const QUuid &id);
    TableCell *cell(int row, int column) const;
    TableCell *cell(const CellCoords &coords) const;
    TableCell *cellByKey(const QString &key) const;
    bool hasCellAt(const CellCoords &coords) const;
    TableRow *tableRow(int index) const;
    TableColumn *tableColumn(int index) const;
    int cellItemCount() const { return m_cells.size(); }
    CellList cellList(bool sorted = false) const;
    CellList cellsIn(const TableSelection &selection) const;
    // Bottom-right corner covered by any cell, spans included; invalid without cells.
    CellCoords lastUsedCell() const;
    // No cell, row or column objects at all.
    bool isEmpty() const;
    // Texts that read as valid coordinates a table can have (or that name a cell), and the
    // rest (undefined references).
    QPair<CellCoordsList, QStringList> resolveReferences(const QStringList &texts) const;

    static CellCoords firstUsedCell(const CellList &cells);
    static CellRange contentRange(const CellList &cells);
    static CellList sortedByPosition(const CellList &cells);
    static TableCell *cellInList(const CellList &cells, const CellCoords &coords);

    void unregisterCell(TableCell *cell);
    void deleteRowObject(TableRow *row);
    void deleteColumnObject(TableColumn *column);

    int wordCount() const { return m_wordCount; }
    void noteCellWordCount(TableCell *cell);
    bool recountWords();
    // Recounts now, or once at the end of the open macro.
    void noteWordCountChange();

    void notifyRowColumnSizeChanged(TableRowColumn *item);
    void notifyRowColumnVisibilityChanged(TableRowColumn *item);

    // Item model.
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex &index, const QVariant &value, int role = Qt::EditRole) override;
    QVariant headerData(int section, Qt::Orientation orientation, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;
    Qt::DropActions supportedDropActions() const override;
    Qt::DropActions supportedDragActions() const override;
    // Clipboard and drag forms of cells.
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;
    QModelIndex indexOf(const CellCoords &coords) const;
    QModelIndexList indexesOf(const TableCursor &cursor) const;
    static TableSelection selectionFromIndexes(const QModelIndexList &indexes);

    // XML form.
    void writeXml(QXmlStreamWriter &writer) const;
    QString toXml() const;
    void readXml(const QDomNode &node);
    // Replaces the content from an XML text; a text that does not parse changes nothing.
    void setXml(const QString &xml);
    static void writeCellList(const CellList &cells, QXmlStreamWriter &writer);
    static void readCellList(const QDomNode &node, CellList &cells);
    static void writeRowList(const RowList &rows, QXmlStreamWriter &writer);
    static void writeColumnList(const ColumnList &columns, QXmlStreamWriter &writer);
    static void readRowList(Table *table, const QDomNode &node, RowList &rows);
    static void readColumnList(Table *table, const QDomNode &node, ColumnList &columns);

    // Macros group changes into one named step of the owner's undo history.
    void beginMacro(const QString &text);
    void endMacro();
    int macroDepth() const { return m_macroDepth; }
    // Reports a change that went past the cell notifications (loads, fills); inside a
    // macro it is folded into the macro's single report.
    void noteTableChange(const QString &description);

    // Edits.
    TableCell *createTableCell(int row, int column);
    TableCell *createTableCell(const CellCoords &coords);
    bool deleteTableCell(int row, int column);
    bool deleteTableCell(const CellCoords &coords);
    void deleteAllTableCells();
    TableRow *insertTableRow(int index);
    TableColumn *insertTableColumn(int index);
    bool deleteTableRow(int index);
    bool deleteTableColumn(int index);
    void swapTableRows(int a, int b);
    void swapTableColumns(int a, int b);
    void insertTableRows(int row, int count);
    void insertTableColumns(int column, int count);
    void removeTableRows(int row, int count);
    void removeTableColumns(int column, int count);

    int tableRowCount() const { return m_rows.size(); }
    int tableColumnCount() const { return m_columns.size(); }
    QSize tableSize() const { return QSize(m_columns.size(), m_rows.size()); }
    int rowHeight(int row) const;
    int columnWidth(int column) const;
    bool rowVisibility(int row) const;
    bool columnVisibility(int column) const;
    int rowIndexOf(const QUuid &id) const;
    int columnIndexOf(const QUuid &id) const;
    const RowList &rows() const { return m_rows; }
    const ColumnList &columns() const { return m_columns; }

    // Whether edits are recorded on an undo stack of the table's own.
    bool hasUndoStack() const { return !m_undoStack.isNull(); }
    bool canUndo() const;
    bool canRedo() const;
    QString undoText() const;
    QString redoText() const;

    // Apply functions of the table property commands.
    void applyDefaultFont(const QFont &font);
    void applyDefaultColor(const QColor &colour);
    void applyDefaultBackgroundColor(const QColor &colour);
    void applyDefaultAlignment(Orvan::UIUtil::AlignmentEnum::Alignment alignment);
    void applyBorderLineWidth(int width);
    void applyCellPadding(int padding);
    void applyBorderColor(const QColor &colour);

    // Item functions: add and remove items without commands.
    TableCell *addCellItem(const QUuid &id, int row, int column);
    void removeCellItem(const QUuid &id);
    TableRow *addRowItem(const QUuid &id, int index);
    TableColumn *addColumnItem(const QUuid &id, int index);
    void removeRowItem(const QUuid &id);
    void removeColumnItem(const QUuid &id);
    void exchangeRowItems(int a, int b);
    void exchangeColumnItems(int a, int b);
    void exchangeCells(const CellCoords &p, const CellCoords &q);

    // Cell notifications, called by the cells' apply functions while live.
    void notifyCellChanged(TableCell *cell, int role);
    void notifyCellContentsChanged(TableCell *cell);
    void notifyCellAlignmentChanged(TableCell *cell);
    void notifyCellBackgroundColorChanged(TableCell *cell);
    void notifyCellColorChanged(TableCell *cell);
    void notifyCellFontChanged(TableCell *cell);
    void notifyCellBibRefChanged(TableCell *cell);
    void notifyCellDisplayTypeChanged(TableCell *cell);
    void notifyCellValueTypeChanged(TableCell *cell);
    void notifyCellColSpanChanged(TableCell *cell);
    void notifyCellRowSpanChanged(TableCell *cell);
    void notifyCellValueChanged(TableCell *cell);
    void notifyCellFormulaChanged(TableCell *cell);
    void notifyCellNameChanged(TableCell *cell, const QString &previousName, const QString &newName);
    void notifyCellCoordsChanged(TableCell *cell, const CellCoords &oldCoords);
    // Properties that have no signal of their own (lock, hide, frame, input mask) still
    // change the stored table and are reported to the owner.
    void notifyCellPlainChange(TableCell *cell);
    // Index upkeep after a move or rename, whether or not the table is live.
    void cellMoved(TableCell *cell, const CellCoords &oldCoords);
    void cellRenamed(TableCell *cell, const QString &previousName);
    // A name that already leads to another cell becomes "name (1)", "name (2)", ...
    void ensureUniqueName(TableCell *cell);

    // Formulas.
    bool isReferenced(const TableCell *cell) const;
    QPair<bool, QString> analyseDependencies();
    CellCoordsList calculationOrder() const { return m_calculationOrder; }

    // Files and text output.
    bool load(const QString &fileName);
    bool save(const QString &fileName);
    bool saveHtml(const QString &fileName);
    // The bare HTML fragment, UTF-8 with a byte-order mark: the window's "text" save.
    bool saveTextFile(const QString &fileName);
    bool saveCsv(const QString &fileName);
    void importCsv(const QString &fileName);
    void setCellTexts(const QList<QStringList> &rows, bool clearFirst);
    QList<QStringList> cellTexts() const;
    QString toHtml() const;
    static QString cellsToHtml(const TableProperties &properties, const CellList &cells);
    static QString cellsToCsv(const CellList &cells, const RowList &rows, const ColumnList &columns);
    static QString cellsToText(const CellList &cells, const RowList &rows, const ColumnList &columns);

    // Spreadsheet workbooks (tables/io). The names of the sheets in workbook order, and one
    // sheet written over this table's cells; both throw Util::Exception on a bad file, and
    // a failed import leaves the table as it was.
    static QStringList xlsxSheetNames(const QString &fileName);
    bool importXlsxSheet(const QString &fileName, int sheetIndex);

signals:
    void sizeChanged(QSize size);
    void defaultFontChanged(QFont font);
    void defaultColorChanged(QColor colour);
    void defaultBackgroundColorChanged(QColor colour);
    void defaultAlignmentChanged(Orvan::UIUtil::AlignmentEnum::Alignment alignment);
    void borderLineWidthChanged(int width);
    void cellPaddingChanged(int padding);
    void borderColorChanged(QColor colour);
    void undoAvailableChanged(bool available);
    void redoAvailableChanged(bool available);
    void tableChanged(QString description);
    void contentsChanged();
    void decorationChanged();
    void cellChanged(Orvan::TableLib::CellCoords coords, int role);
    void cellNameChanged(Orvan::TableLib::CellCoords coords, QString name);
    void cellCoordsChanged(Orvan::TableLib::CellCoords newCoords, Orvan::TableLib::CellCoords oldCoords);
    void cellContentsChanged(Orvan::TableLib::CellCoords coords);
    void cellFontChanged(Orvan::TableLib::CellCoords coords, QFont font);
    void cellColorChanged(Orvan::TableLib::CellCoords coords, QColor colour);
    void cellBackgroundColorChanged(Orvan::TableLib::CellCoords coords, QColor colour);
    void cellAlignmentChanged(Orvan::TableLib::CellCoords coords, Orvan::UIUtil::AlignmentEnum::Alignment alignment);
    void cellFormulaChanged(Orvan::TableLib::CellCoords coords, QString formula);
    void cellBibRefChanged(Orvan::TableLib::CellCoords coords);
    void cellValueTypeChanged(Orvan::TableLib::CellCoords coords);
    void cellDisplayTypeChanged(Orvan::TableLib::CellCoords coords);
    void cellRowSpanChanged(Orvan::TableLib::CellCoords coords, int span);
    void cellRowSpanChanged(int row, int column, int span);
    void cellColSpanChanged(Orvan::TableLib::CellCoords coords, int span);
    void cellColSpanChanged(int row, int column, int span);
    void cellValueChanged(Orvan::TableLib::CellCoords coords, QVariant value);
    void wordCountChanged();
    void beginMacroSignal(QString text);
    void endMacroSignal();
    void tableRowsInserted(int row, int count);
    void tableColsInserted(int column, int count);
    void tableRowsRemoved(int row, int count);
    void tableColsRemoved(int column, int count);
    void tableRowsSwapped(int a, int b);
    void tableColsSwapped(int a, int b);
    void tableRowIndexChanged(int from, int to);
    void tableColIndexChanged(int from, int to);
    void tableRowHeightChanged(int row, int height);
    void tableRowVisibilityChanged(int row, bool visible);
    void tableRowHiddenChanged(int row, bool hidden);
    void tableColWidthChanged(int column, int width);
    void tableColVisibilityChanged(int column, bool visible);
    void tableColHiddenChanged(int column, bool hidden);

public slots:
    void setSize(QSize size);
    void setRowHeight(int row, int oldHeight, int newHeight);
    void setColumnWidth(int column, int oldWidth, int newWidth);
    void setRowHeight(int row, int height);
    void setColumnWidth(int column, int width);
    void setRowVisibility(int row, bool visible);
    void setColumnVisibility(int column, bool visible);
    void setDefaultFont(const QFont &font) override;
    void setDefaultColor(const QColor &colour) override;
    void setDefaultBackgroundColor(const QColor &colour) override;
    void setDefaultAlignment(Orvan::UIUtil::AlignmentEnum::Alignment alignment) override;
    void setBorderLineWidth(int width) override;
    void setCellPadding(int padding) override;
    void setBorderColor(const QColor &colour) override;
    bool checkFormulas();
    void recalculate();
    void redo();
    void undo();

private:
    void registerCell(TableCell *cell);
    void indexPosition(TableCell *cell);
    void unindexPosition(TableCell *cell, const CellCoords &coords);
    void removeIndexEntries(TableCell *cell);
    void clearPositionIndex();
    void goneLive();
    // Lets a cell's name lead to it again when the key holder no longer carries the name.
    void reindexName(TableCell *cell);
    // The sheets a check found (one cell count each), read from a fresh walk of the same input.
    void readSheets(TableXmlSource &source, const QVector<int> &cellCounts);
    void readSheet(TableXmlSource &source, int cellCount, CellTextCache &cache);
    void readCellItem(TableXmlSource &source, CellTextCache &cache);
    void reserveCells(int count);
    void flushFormulaWork();
    void emitModelChange(TableCell *cell, const QVector<int> &roles);
    void beginReset();
    void endReset();
    // Reports of changes made inside a batch are folded into one at its end.
    void beginBatch(const QString &text);
    void endBatch();

    CellList m_cells;
    CellKeyIndex m_index;
    // Positions to cells, beside the ordered list, so lookups stay fast on large tables.
    QMultiHash<QPair<int, int>, TableCell *> m_positions;
    QMultiHash<QUuid, TableCell *> m_cellsById;
    RowList m_rows;
    ColumnList m_columns;
    CellCoordsList m_calculationOrder;
    QPointer<QUndoStack> m_undoStack;
    int m_wordCount = 0;
    int m_macroDepth = 0;
    bool m_wordsPending = false;
    bool m_destroying = false;
    QString m_outerMacroText;
    bool m_changePending = false;
    int m_resetDepth = 0;
    // While two cells exchange names, each briefly shares its name with the other.
    int m_exchangeDepth = 0;
    // Formula cells that became live with the table, analysed once when it has.
    CellList m_cellsGoingLive;
    // Formula work held back until the outermost macro ends: one dependency analysis and
    // one recalculation for the whole macro rather than one per cell.
    CellList m_formulaCellsChanged;
    bool m_recalculationPending = false;
    bool m_flushingFormulas = false;
    // Registration order of the cells, which is the order of the cell list; each cell
    // carries its own number (TableCell::m_listOrder), a hash entry less per cell.
    quint64 m_nextCellOrder = 0;
};

} // namespace TableLib
} // namespace Orvan
