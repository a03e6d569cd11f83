#pragma once

#include "widgets/windows/MainWidget.h"

#include <QAction>
#include <QColor>
#include <QComboBox>
#include <QFont>
#include <QPointer>
#include <QUuid>
#include <QVariant>

class QActionGroup;
class QCloseEvent;
class QKeySequence;
class QMenu;
class QToolBar;

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
}
namespace TableLib {
class Table;
}
namespace UIUtil {
class ResourceContainer;
}
namespace OrvanWidgets {
class HighlighterPenToolButtonMenu;
class TextColorAction;
}
namespace TableEditUI {

class TableEdit;

// The table editor as a window of its own: the editor in the middle, tool bars (and, when the
// options ask for it, a menu bar) with the file, clipboard, undo, character, alignment and
// row and column commands, kept in step with the editor's selection. Which tool bars show
// and how large their buttons are comes from the table editor options.
class TableEditMainWidget : public Orvan::OrvanWidgets::MainWidget
{
    Q_OBJECT
public:
    // A null editor makes a spell-checking one from the checker, the resources and
    // showCellNameBar; the window binds it to the table. A negative button size takes the
    // options' size.
    TableEditMainWidget(Orvan::SpellCheckerLib::SpellChecker *spellChecker,
                        Orvan::UIUtil::ResourceContainer *resources, Orvan::TableLib::Table *table,
                        int buttonSize, QWidget *parent, TableEdit *editor, bool showCellNameBar);
    ~TableEditMainWidget() override;

    TableEdit *tableEdit() const;
    void setDefaultTextColor(const QColor &colour);
    void setDefaultFont(const QFont &font);
    // Of the five colours the window keeps the fourth and fifth (the find highlight's).
    void setStyleColors(const QColor &background, const QColor &selectionBackground, const QColor &selectionText,
                        const QColor &findBackground, const QColor &findText);

    virtual void setReadOnly(bool readOnly);
    virtual void setSecondFlag(bool on);
    virtual void setOpenHtmlEnabled(bool on);
    virtual void setSaveHtmlEnabled(bool on);
    virtual void setOpenCsvEnabled(bool on);
    virtual void setSaveCsvEnabled(bool on);
    virtual void setOpenXlsxEnabled(bool on);
    virtual void setSeventhFormatSwitch(bool on);
    virtual void setFileDialogFolder(const QString &folder);
    virtual void setUseOwnFileDialog(bool on);
    virtual bool isReadOnly() const;

    // The commands, for holders and tests; null when the window has none of them.
    QAction *undoAction() const { return m_undoAction; }
    QAction *redoAction() const { return m_redoAction; }
    QAction *cutAction() const { return m_cutAction; }
    QAction *copyAction() const { return m_copyAction; }
    QAction *pasteAction() const { return m_pasteAction; }
    QAction *deleteAction() const { return m_deleteAction; }
    QAction *boldAction() const { return m_boldAction; }
    QAction *italicAction() const { return m_italicAction; }
    QAction *underlineAction() const { return m_underlineAction; }
    QComboBox *fontFamilyBox() const { return m_fontFamilyBox; }
    QComboBox *fontSizeBox() const { return m_fontSizeBox; }
    Orvan::OrvanWidgets::TextColorAction *textColorAction() const;
    Orvan::OrvanWidgets::HighlighterPenToolButtonMenu *highlighterPen() const;
    // The tool bars in creation order, the hidden ones included.
    QList<QToolBar *> toolBars() const;

    // The context menu as the commands allow now; a child of the window, deleted once closed.
    QMenu *buildContextMenu();

    // The file filters, as the open and save dialogs offer them.
    QString readableFilter() const { return m_readableFilter; }
    QString textFilter() const { return m_textFilter; }
    QString csvFilter() const { return m_csvFilter; }
    QString xmlFilter() const { return m_xmlFilter; }
    QString htmlFilter() const { return m_htmlFilter; }
    QString excelFilter() const { return m_excelFilter; }
    QString allFilesFilter() const { return m_allFilter; }
    QString openFilterList() const;
    QString saveFilterList() const;

signals:
    void anchorClicked(const QUuid &id);
    void anchorDoubleClicked(const QUuid &id);
    void closing();
    void message(int level, const QString &text);

public slots:
    virtual void editUndo();
    virtual void editRedo();
    virtual void editCut();
    virtual void editCopy();
    virtual void editPaste();
    virtual void editDelete();
    virtual void textBoldToggled(bool on);
    virtual void textUnderlineToggled(bool on);
    virtual void textItalicToggled(bool on);
    virtual void textFamily(const QString &family);
    virtual void textSize(const QString &size);
    virtual void chooseTextColor();
    virtual void setTextColor(const QColor &colour);
    virtual void textAlign(QAction *action);
    virtual void textVAlign(QAction *action);
    virtual void handleFontChanged(const QFont &font);
    virtual void handleColorChanged(const QColor &colour);
    virtual void handleBackgroundColorChanged(const QColor &colour);
    virtual void handleAlignmentChanged(int flags);
    void handleEditFontFamilyChanged(const QString &family, bool uniform);
    void handleEditFontChanged(const QFont &font, bool uniform);
    void handleEditFontSizeChanged(int size, bool uniform);
    void handleEditTextColorChanged(const QColor &colour, bool uniform);
    void handleEditBackgroundColorChanged(const QColor &colour, bool uniform);
    void handleEditFontBoldChanged(bool bold, bool uniform);
    void handleEditFontItalicChanged(bool italic, bool uniform);
    void handleEditFontUnderlineChanged(bool underline, bool uniform);
    void handleEditAlignmentChanged(int alignment, bool uniform);
    virtual void onAnchorClicked(const QString &href);
    virtual void onAnchorDoubleClicked(const QString &href);
    virtual void clipboardDataChanged();
    virtual void handleSelectionChanged(bool empty);
    virtual void handleTableViewContextMenuRequested(const QPoint &position);
    virtual void handleCopyAvailable(bool available);
    virtual void handleUndoAvailable(bool available);
    virtual void handleRedoAvailable(bool available);
    virtual void linkToImage();
    virtual void linkToURL();
    virtual void handleFindClicked(const QString &text, int flags);
    virtual void handleFindClearClicked();
    virtual void addRow();
    virtual void addColumn();
    virtual void removeRow();
    virtual void removeColumn();
    virtual void moveRowUp();
    virtual void moveRowDown();
    virtual void moveColumnLeft();
    virtual void moveColumnRight();
    virtual void handleCellPropertiesClicked();
    virtual void handlePropertiesClicked();
    virtual void handleEditSelectedCellName();
    void initLayout();
    virtual void fileOpen();
    virtual void fileSaveAs();
    virtual void filePrintPreview();
    virtual void fileClose();
    void loadFile(const QVariant &name);
    void saveTableAsText(const QVariant &name);
    void saveTableAsHtml(const QVariant &name);
    void saveTableAsCsv(const QVariant &name);
    void saveTableAsXml(const QVariant &name);

public:
    // The overwrite question before a load; nothing for a missing file.
    void openTableFile(const QString &name);
    // Decides the format and the name, asks before overwriting, saves.
    void saveTableFile(const QString &name, const QString &selectedFilter);
    void updateFileFilters();

protected:
    void closeEvent(QCloseEvent *event) override;
    // The index, 0-based, of the sheet the user picks from the items, or -1 when cancelled.
    virtual int chooseSheet(const QStringList &items);

private:
    QToolBar *createOptionalToolBar(const QString &title, bool shown);
    QMenu *createMenu(const QString &title);
    QAction *createAction(const char *icon, const QString &text, const QKeySequence &shortcut, QObject *owner);
    void place(QAction *action, QToolBar *toolBar, QMenu *menu);
    void createFileActions();
    void createEditActions();
    void createFormatActions();
    void createFontBoxes();
    void createTableActions();
    static void setCurrentTextQuietly(QComboBox *box, const QString &text);
    static void setSizeQuietly(QComboBox *box, int points);
    Orvan::TableLib::Table *table() const;
    bool isEditable() const;

    QPointer<TableEdit> m_editor;
    int m_buttonSize = 16;
    bool m_useMenuBar = false;
    bool m_secondFlag = true;
    QString m_fileDialogFolder;
    bool m_useOwnFileDialog = false;
    bool m_saveText = true;
    bool m_openCsv = true;
    bool m_saveCsv = true;
    bool m_openXlsx = true;
    bool m_seventhSwitch = true;
    bool m_openHtml = true;
    bool m_saveHtml = true;
    QColor m_findBackground = Qt::black;
    QColor m_findText = Qt::yellow;
    QString m_textFilter;
    QString m_csvFilter;
    QString m_xmlFilter;
    QString m_htmlFilter;
    QString m_excelFilter;
    QString m_allFilter;
    QString m_readableFilter;

    QPointer<QAction> m_undoAction;
    QPointer<QAction> m_redoAction;
    QPointer<QAction> m_cutAction;
    QPointer<QAction> m_copyAction;
    QPointer<QAction> m_pasteAction;
    QPointer<QAction> m_deleteAction;
    QPointer<QAction> m_boldAction;
    QPointer<QAction> m_italicAction;
    QPointer<QAction> m_underlineAction;
    QPointer<QAction> m_alignLeftAction;
    QPointer<QAction> m_alignCenterAction;
    QPointer<QAction> m_alignRightAction;
    QPointer<QAction> m_alignJustifyAction;
    QPointer<QAction> m_alignTopAction;
    QPointer<QAction> m_alignVCenterAction;
    QPointer<QAction> m_alignBottomAction;
    QPointer<QAction> m_propertiesAction;
    QPointer<QAction> m_cellPropertiesAction;
    QPointer<QAction> m_addRowAction;
    QPointer<QAction> m_removeRowAction;
    QPointer<QAction> m_addColumnAction;
    QPointer<QAction> m_removeColumnAction;
    QPointer<QAction> m_moveRowUpAction;
    QPointer<QAction> m_moveRowDownAction;
    QPointer<QAction> m_moveColumnLeftAction;
    QPointer<QAction> m_moveColumnRightAction;

    QPointer<QToolBar> m_fileToolBar;
    QPointer<QToolBar> m_undoToolBar;
    QPointer<QToolBar> m_editToolBar;
    QPointer<QToolBar> m_fontNamesToolBar;
    QPointer<QToolBar> m_formatToolBar;
    QPointer<QToolBar> m_styleToolBar;
    QPointer<QToolBar> m_fontStylesToolBar;
    QPointer<QToolBar> m_superSubToolBar;
    QPointer<QToolBar> m_tableToolBar;
    // A holder that adds a links tool bar sets it; this window makes none.
    QPointer<QToolBar> m_linksToolBar;
    QPointer<QMenu> m_editMenu;
    QPointer<QMenu> m_formatMenu;
    QPointer<QComboBox> m_fontFamilyBox;
    QPointer<QComboBox> m_fontSizeBox;
    QPointer<Orvan::OrvanWidgets::TextColorAction> m_textColorAction;
    QPointer<Orvan::OrvanWidgets::HighlighterPenToolButtonMenu> m_highlighterPen;
};

} // namespace TableEditUI
} // namespace Orvan
