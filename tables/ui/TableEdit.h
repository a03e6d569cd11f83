#pragma once

#include "tables/model/TableCursor.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QPointer>

class QComboBox;
class QItemSelection;
class QLineEdit;
class QModelIndex;

namespace Orvan {
namespace TableLib {
class Table;
class TableSelection;
}
namespace TableEditUI {

class TableCellDelegate;
class TableView;

// The widget that edits one table: a cell-name bar (name box and value line) above the
// grid. The grid's selection becomes the editor's cursor on the table, and every edit goes
// through the table's own operations, each one named step for whoever records the table.
class TableEdit : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // Without the cell-name bar the editor is the compact form embedded in a page: no
    // margins, and the grid as tall as its rows.
    TableEdit(QWidget *parent, bool showCellNameBar);
    ~TableEdit() override;

    void setTable(Orvan::TableLib::Table *table);
    // Null when none is attached or it no longer exists.
    Orvan::TableLib::Table *table() const;
    void setSelection(const Orvan::TableLib::TableSelection &selection);
    Orvan::TableLib::TableCursor currentCursor() const;
    // Font and colour of cells without their own; nothing changes until resetBaseStyle().
    void setBaseStyle(const QFont &font, const QColor &colour);
    void setEmbedded(bool embedded);
    bool isEmbedded() const { return m_embedded; }
    // A read-only editor takes no typing, no value-line edits and no deletions.
    virtual void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    virtual bool canUndo() const;
    virtual bool canRedo() const;
    virtual QString undoText() const;
    virtual QString redoText() const;
    virtual bool canDelete() const;
    // Ends an open cell edit, committing what was typed.
    void commitCellEditor();

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    TableView *tableView() const { return m_view; }
    QLineEdit *valueLine() const { return m_valueLine; }
    QComboBox *nameBox() const { return m_nameBox; }

signals:
    void cursorPositionChanged();
    void currentCursorChanged(Orvan::TableLib::TableCursor cursor);
    void tableChanged();
    // Raised by the arrow keys at the grid's first and last row while embedded, with the
    // column the key left from, so that the page can move to its neighbours.
    void arrowUpHitAtTop(int column);
    void arrowDownHitAtBottom(int column);
    void selectionChanged();
    // True exactly when nothing is selected.
    void selectionChanged(bool empty);
    void undoAvailableChanged(bool available);
    void redoAvailableChanged(bool available);

public slots:
    void handleTableCellChanged();
    void handleTableChanged();
    virtual void editDelete();
    void resetBaseStyle();
    virtual void undo();
    virtual void redo();
    void handleSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void handleCellLEEditingFinished();
    void updateCurrentInUI();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    void applyEditTriggers();

    bool m_readOnly = false;
    bool m_embedded = false;
    bool m_baseStyleSet = false;
    QFont m_baseFont;
    QColor m_baseColor;
    Orvan::TableLib::TableCursor m_cursor;
    QPointer<Orvan::TableLib::Table> m_table;
    QComboBox *m_nameBox;
    QLineEdit *m_valueLine;
    TableView *m_view;
    TableCellDelegate *m_delegate;
};

} // namespace TableEditUI
} // namespace Orvan
