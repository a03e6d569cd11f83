#pragma once

#include <QTableView>

#include <functional>

namespace Orvan {
namespace TableEditUI {

// The grid of a table editor. It keeps the view and a table model in step both ways: spans,
// row heights, column widths and hidden rows and columns set in the table appear here, and
// rows or columns resized here are written back to the table. Any other model is shown
// without synchronisation.
class TableView : public QTableView
{
    Q_OBJECT
public:
    explicit TableView(QWidget *parent);

    void setModel(QAbstractItemModel *model) override;

    // Drops that come from elsewhere than this grid go to the editor instead of the model,
    // so that a drop does what pasting the same data does; the index is the cell under the
    // pointer, invalid over no cell. Moving cells inside the grid stays the model's affair.
    using DropAccepter = std::function<bool(const QMimeData *, const QModelIndex &)>;
    using DropHandler = std::function<void(const QMimeData *, const QModelIndex &)>;
    void setDropHandlers(DropAccepter accepts, DropHandler drop);

signals:
    void tableColWidthChanged(int column, int width);
    void tableRowHeightChanged(int row, int height);
    void tableColVisibilityChanged(int column, bool visible);
    void tableRowVisibilityChanged(int row, bool visible);

public slots:
    void handleRowHeightInTableChanged(int row, int height);
    void handleColumnWidthInTableChanged(int column, int width);
    void handleRowHiddenInTableChanged(int row, bool hidden);
    void handleColumnHiddenInTableChanged(int column, bool hidden);
    void handleModelReset();
    void handleCellRowSpanChanged(int row, int column, int rowSpan);
    void handleCellColSpanChanged(int row, int column, int columnSpan);
    void handleRowResized(int row, int oldSize, int newSize);
    void handleColumnResized(int column, int oldSize, int newSize);

    // Ends an open cell edit too when called with any widget but the cell editor: the view
    // takes the focus, and the cell editor commits as it loses it.
    void commitData(QWidget *editor) override;
    bool isEditing() const { return state() == QAbstractItemView::EditingState; }

protected:
    // As in a spreadsheet, an entry ends by moving on: Return goes down (Shift+Return up), Tab
    // right (Shift+Tab left), to a cell that is current but not yet edited, so the next typing
    // fills it instead of the one just written. Return on a cell not being edited moves too.
    bool edit(const QModelIndex &index, EditTrigger trigger, QEvent *event) override;
    void closeEditor(QWidget *editor, QAbstractItemDelegate::EndEditHint hint) override;
    void keyPressEvent(QKeyEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;
    // The editor's menus come from the custom context-menu signals.
    void contextMenuEvent(QContextMenuEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private:
    void connectTable(QAbstractItemModel *model);
    void disconnectTable(QAbstractItemModel *model);
    // A drop from elsewhere while the editor takes drops.
    bool handsDropOver(const QDropEvent *event) const;
    bool acceptsDrop(const QDropEvent *event) const;
    // Makes the cell a step away the current one, alone selected.
    void stepCurrent(CursorAction step);

    DropAccepter m_acceptsDrop;
    DropHandler m_drop;
    // Where the open cell editor's Return goes once the editor has committed and closed; the
    // delegate closes it a moment after the key.
    enum class ReturnStep { None, Down, Up };
    ReturnStep m_returnStep = ReturnStep::None;
};

} // namespace TableEditUI
} // namespace Orvan
