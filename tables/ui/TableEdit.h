#pragma once

#include "richtext/AlignmentEnum.h"
#include "tables/model/TableCursor.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QFont>
#include <QHash>
#include <QIcon>
#include <QList>
#include <QPointer>

class QComboBox;
class QItemSelection;
class QAction;
class QLineEdit;
class QMenu;
class QMimeData;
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
// An edit cache tells tool bars what formatting the selection has, each value with a flag
// that is true when every cell considered agrees.
class TableEdit : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // Without the cell-name bar the editor is the compact form embedded in a page: no
    // margins, and the grid as tall as its rows. An editor told that its table follows starts
    // on an empty table of one cell, not one of the size a new table starts at.
    TableEdit(QWidget *parent, bool showCellNameBar, bool tableFollows = false);
    ~TableEdit() override;

    void setTable(Orvan::TableLib::Table *table);
    // Null when none is attached or it no longer exists.
    Orvan::TableLib::Table *table() const;
    void setSelection(const Orvan::TableLib::TableSelection &selection);
    Orvan::TableLib::TableCursor currentCursor() const;

    // What the selection has in common; the table's default where the cells differ or
    // none exists.
    QFont currentFont() const;
    QColor currentColor() const;
    QColor currentBackgroundColor() const;
    Orvan::UIUtil::AlignmentEnum::Alignment currentAlignment() const;

    void setFontBold(bool bold);
    void setCellFont(const QFont &font);
    void setTableDefaultFont(const QFont &font);
    // Font and colour of cells without their own; nothing changes until resetBaseStyle().
    void setBaseStyle(const QFont &font, const QColor &colour);
    void setEmbedded(bool embedded);
    bool isEmbedded() const { return m_embedded; }
    // A read-only editor takes no typing, no value-line edits, no deletions and no
    // formatting.
    virtual void setReadOnly(bool readOnly);
    bool isReadOnly() const { return m_readOnly; }

    // Whether the editor's edits can be taken back at all: the table keeps an undo stack
    // (a holder that records them elsewhere says so itself).
    virtual bool hasUndoHistory() const;
    virtual bool canUndo() const;
    virtual bool canRedo() const;
    virtual QString undoText() const;
    virtual QString redoText() const;
    virtual bool canDelete() const;

    // Clipboard: what the table accepts at a cell (the current cell without one), and
    // pasting there.
    virtual bool canInsertFromMimeData(const QMimeData *data) const;
    virtual bool canPaste() const;
    virtual bool canInsertFromMimeData(const QMimeData *data, const Orvan::TableLib::CellCoords &cell) const;
    virtual void insertFromMimeData(const QMimeData *data, const Orvan::TableLib::CellCoords &cell);
    virtual void pasteAt(const Orvan::TableLib::CellCoords &cell);

    // What the row and column commands allow for the selection: fitting, removing for
    // whole rows or columns; inserting and moving for exactly one.
    virtual bool canAdjustRowToContents() const;
    virtual bool canAdjustColumnToContents() const;
    virtual bool canAddRow() const;
    virtual bool canAddColumn() const;
    virtual bool canRemoveRow() const;
    virtual bool canRemoveColumn() const;
    virtual bool canMoveRowUp() const;
    virtual bool canMoveRowDown() const;
    virtual bool canMoveColumnLeft() const;
    virtual bool canMoveColumnRight() const;
    virtual bool canCellProperties() const;

    // The context menu as the state of the selection allows now; a child of the editor
    // that deletes itself once closed.
    QMenu *buildContextMenu(const QPoint &globalPosition);
    void showContextMenu(const QPoint &globalPosition);
    // Entries a holder adds at the end of the cell menu; an entry whose receiver is gone is
    // left out.
    void addExtraContextMenuAction(const QString &text, QObject *receiver, const char *slot);
    virtual void addExtraContextMenuActions(QMenu *menu, const QPoint &globalPosition);
    // Ends an open cell edit, committing what was typed.
    void commitCellEditor();

    // The edit cache as last reported.
    QString editFontFamily() const { return m_cache.family; }
    QFont editFont() const { return m_cache.font; }
    int editFontSize() const { return m_cache.size; }
    QColor editTextColor() const { return m_cache.textColor; }
    QColor editBackgroundColor() const { return m_cache.backgroundColor; }
    bool editFontBold() const { return m_cache.bold; }
    bool editFontItalic() const { return m_cache.italic; }
    bool editFontUnderline() const { return m_cache.underline; }
    int editAlignment() const { return m_cache.alignment; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

    TableView *tableView() const { return m_view; }
    QLineEdit *valueLine() const { return m_valueLine; }
    QComboBox *nameBox() const { return m_nameBox; }

signals:
    void cursorPositionChanged();
    void currentCursorChanged(Orvan::TableLib::TableCursor cursor);
    void tableChanged();
    void editFontFamilyChanged(const QString &family, bool uniform);
    void editFontChanged(const QFont &font, bool uniform);
    void editFontSizeChanged(int size, bool uniform);
    void editTextColorChanged(const QColor &colour, bool uniform);
    void editBackgroundColorChanged(const QColor &colour, bool uniform);
    void editFontBoldChanged(bool bold, bool uniform);
    void editFontItalicChanged(bool italic, bool uniform);
    void editFontUnderlineChanged(bool underline, bool uniform);
    void editAlignmentChanged(int alignment, bool uniform);
    // Raised by the arrow keys at the grid's first and last row while embedded, with the
    // column the key left from, so that the page can move to its neighbours.
    void arrowUpHitAtTop(int column);
    void arrowDownHitAtBottom(int column);
    void selectionChanged();
    // True exactly when nothing is selected.
    void selectionChanged(bool empty);
    void undoAvailableChanged(bool available);
    void redoAvailableChanged(bool available);
    void currentFontChanged(const QFont &font);
    void currentColorChanged(const QColor &colour);
    void currentBackgroundColorChanged(const QColor &colour);
    void currentAlignmentChanged(Orvan::UIUtil::AlignmentEnum::Alignment alignment);
    // F1 on one of the editor's dialogs asks for the page; the holder shows it.
    void showHelpPage(const QString &page);

public slots:
    void handleTableCellChanged();
    void handleTableChanged();
    virtual void editPaste();
    virtual void editCut();
    virtual void editCopy();
    virtual void editDelete();
    void setTextColor(const QColor &colour);
    void setBackgroundColor(const QColor &colour);
    void resetBackgroundColor();
    void setFontUnderline(bool underline);
    void setFontItalic(bool italic);
    void setFontPointSize(int size);
    void setFontFamily(const QString &family);
    void setAlignment(Orvan::UIUtil::AlignmentEnum::Alignment alignment);
    void updateEditCache();
    void resetBaseStyle();
    virtual void undo();
    virtual void redo();
    void handleSelectionChanged(const QItemSelection &selected, const QItemSelection &deselected);
    void handleCellLEEditingFinished();
    void updateCurrentInUI();
    void editSelectedCellName();
    void setSelectedCellName(const QString &name);
    void handleItemActivated(const QModelIndex &index);
    virtual void adjustRowToContents();
    virtual void adjustColumnToContents();
    virtual void addRow();
    virtual void addColumn();
    virtual void removeRow();
    virtual void removeColumn();
    virtual void moveRowUp();
    virtual void moveRowDown();
    virtual void moveColumnLeft();
    virtual void moveColumnRight();
    // The property dialogs of the selection and of the table.
    virtual void cellProperties();
    virtual void tableProperties();
    void handleTableViewContextMenuRequested(const QPoint &position);
    void handleHorizontalHeaderContextMenuRequested(const QPoint &position);
    void handleVerticalHeaderContextMenuRequested(const QPoint &position);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    // A copy of the cursor for one edit, or an empty one on no table when the editor may
    // not edit.
    Orvan::TableLib::TableCursor editCursor() const;

private:
    struct EditCache
    {
        QString family;
        bool familyUniform = false;
        QFont font;
        bool fontUniform = false;
        int size = 0;
        bool sizeUniform = false;
        QColor textColor;
        bool textColorUniform = false;
        QColor backgroundColor;
        bool backgroundColorUniform = false;
        bool bold = false;
        bool boldUniform = false;
        bool italic = false;
        bool italicUniform = false;
        bool underline = false;
        bool underlineUniform = false;
        int alignment = 0;
        bool alignmentUniform = false;
    };

    void applyEditTriggers();
    // Inside a change of many cells the cache is brought up to date once, at its end.
    void handleTableMacroEnded();
    // The grid forgets its selection when the whole table is reset (a file or a sheet read
    // into it): the selection comes back where it still fits.
    void handleTableReset();
    void announceEditCache(const EditCache &before);
    bool coversOneCell() const;
    // The name box and value line shown again after the table changed, unless the user is
    // typing into one of them.
    void followCurrentCell();
    // A table that may be edited, with a selection of whole rows (columns) of the given
    // count; a count of 0 accepts any.
    bool selectsWholeRows(int count) const;
    bool selectsWholeColumns(int count) const;
    // Runs a row or column operation on a copy of the cursor and selects what it returns.
    template<typename Operation>
    void applyRowColumnOperation(Operation operation);
    void connectContextMenus();
    void loadMenuIcons();
    QAction *addMenuEntry(QMenu *menu, const QString &text, const char *icon, void (TableEdit::*slot)());

    struct ExtraMenuEntry
    {
        QString text;
        QPointer<QObject> receiver;
        QByteArray slot;
    };

    bool m_readOnly = false;
    bool m_embedded = false;
    bool m_baseStyleSet = false;
    bool m_cachePending = false;
    QFont m_baseFont;
    QColor m_baseColor;
    EditCache m_cache;
    QHash<QString, QIcon> m_menuIcons;
    QList<ExtraMenuEntry> m_extraMenuEntries;
    Orvan::TableLib::TableCursor m_cursor;
    QPointer<Orvan::TableLib::Table> m_table;
    QComboBox *m_nameBox;
    QLineEdit *m_valueLine;
    TableView *m_view;
    TableCellDelegate *m_delegate;
};

} // namespace TableEditUI
} // namespace Orvan
