#pragma once

#include "widgets/windows/MainWidget.h"

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QString>
#include <QTextCharFormat>
#include <QTextListFormat>
#include <QUuid>
#include <QVariant>

#include <memory>

class QAction;
class QActionGroup;
class QComboBox;
class QKeySequence;
class QMenu;
class QTextDocument;
class QTextEdit;
class QToolBar;

namespace Orvan {
namespace FindLib {
class FinderToolBarIF;
}
namespace OrvanWidgets {
class HighlighterPenToolButtonMenu;
class ListStyleToolButtonMenu;
class TextColorAction;
}
namespace SpellCheckerLib {
class SpellChecker;
}
namespace TextEditOptionsUI {
class TextEditSettingsContainer;
}
namespace UIUtil {
class ResourceContainer;
}

namespace TextEditUI {

class TextEdit;
class TextEditRC;

// A rich-text editor window: a rich-content editor with File, Edit and Format tools in
// tool bars (and a menu bar when the text-editor options ask for one), a find bar, opening
// of HTML, plain-text and RTF files and of pictures, saving as HTML or plain text, and a
// read-only mode. Clicks on links to ideas are reported by the ideas' identities. The
// floating idea text window builds on it, handing in the idea's own editor.
class TextEditMainWidget : public Orvan::OrvanWidgets::MainWidget
{
    Q_OBJECT
public:
    // A negative button size takes the text-editor option. Without an editor the window
    // makes a TextEditRC over the resource container (one of its own when none is given);
    // without actions it has no tools and its editor is read-only.
    TextEditMainWidget(Orvan::SpellCheckerLib::SpellChecker *checker, Orvan::UIUtil::ResourceContainer *resources,
                       QTextDocument *document, int buttonSize, bool withActions, bool undoRedoToolBar,
                       bool wordInSaveFilter, bool rtfReadable, bool wordReadable, const QString &startFolder,
                       bool restrictFileDialog, QWidget *parent, QTextEdit *editor);
    ~TextEditMainWidget() override;

    // Null after fileClose().
    QTextEdit *textEdit() const;
    void setStyleColors(const QColor &background, const QColor &selectionBackground, const QColor &selectionText,
                        const QColor &findBackground, const QColor &findText);
    void setDefaultTextColor(const QColor &colour);
    void setDefaultFont(const QFont &font);

    // The file filters of the dialogs, for owners that add their own.
    QString readableFormatsFilter() const { return m_readableFilter; }
    QString htmlFilter() const { return m_htmlFilter; }
    QString textFilter() const { return m_textFilter; }
    QString allFilesFilter() const { return m_allFilesFilter; }

    // Opens the file: a picture is inserted at the cursor, any other file replaces the
    // text (after a question when there is text to lose). A missing file does nothing.
    void openFile(const QString &path);

public slots:
    virtual void fileOpen();
    virtual void fileSaveAs();
    virtual void filePrint();
    virtual void fileClose();
    virtual void editUndo();
    virtual void editRedo();
    virtual void editCut();
    virtual void editCopy();
    virtual void editPaste();
    virtual void editDelete();
    virtual void textBold();
    virtual void textUnderline();
    virtual void textItalic();
    virtual void textSuperScript();
    virtual void textSubScript();
    virtual void textFamily(const QString &family);
    virtual void textSize(const QString &size);
    virtual void textStyle(QTextListFormat::Style style);
    virtual void textColor();
    virtual void setTextColor(const QColor &colour);
    virtual void textAlign(QAction *action);
    virtual void fontChanged(const QFont &font);
    virtual void colorChanged(const QColor &colour);
    virtual void alignmentChanged(int alignment);
    virtual void verticalAlignmentChanged(QTextCharFormat::VerticalAlignment alignment);
    virtual void updateButtons();
    virtual void onAnchorClicked(const QString &href);
    virtual void onAnchorDoubleClicked(const QString &href);
    virtual void clipboardDataChanged();
    virtual void handleCopyAvailable(bool available);
    virtual void handleUndoAvailable(bool available);
    virtual void handleRedoAvailable(bool available);
    virtual void linkToImage();
    virtual void linkToURL();
    virtual void setReadOnly(bool readOnly);
    virtual void handleFindClicked(const QString &text, int flags);
    virtual void handleFindClearClicked();

public:
    virtual bool isReadOnly() const;

public slots:
    // name: the chosen file name; the second text is not used; filter: the chosen filter.
    void handleSave(const QString &name, const QString &unused, const QString &filter);
    // The file name as a QVariant, so that a question's button can pass it on.
    void loadFile(const QVariant &path);
    void saveAsTextFile(const QVariant &name);
    void saveAsHtmlFile(const QVariant &name);

signals:
    void anchorClicked(const QUuid &id);
    void anchorDoubleClicked(const QUuid &id);
    void closing();
    // For users of the window; the window itself does not emit it.
    void message(const QString &text, int level);

protected:
    void closeEvent(QCloseEvent *event) override;
    // A menu of the menu bar, or null when the window has none.
    QMenu *createMenu(const QString &title);
    // The undo and redo commands, null without the Undo/Redo tool bar.
    QAction *undoAction() const { return m_undoAction.data(); }
    QAction *redoAction() const { return m_redoAction.data(); }

private:
    // The text-editor options the window reads when it is built and leaves read-only mode.
    static Orvan::TextEditOptionsUI::TextEditSettingsContainer *options();
    void createFileActions();
    void createEditActions();
    void createFindBar();
    void createFormatActions();
    void createFontBoxes();
    void createFontStyleActions();
    void createAlignmentActions();

    // A tool bar of the window's rows, hidden at once when its option is off.
    QToolBar *createOptionalToolBar(const QString &title, bool shown);
    QAction *createAction(const char *icon, const QString &text, const QKeySequence &shortcut, QObject *owner);
    // Adds the action to the tool bar and the menu (either may be null).
    static void place(QAction *action, QToolBar *toolBar, QMenu *menu);
    void setVerticalAlignment(QTextCharFormat::VerticalAlignment alignment, QAction *other);
    void writeFile(const QString &name, bool html);

    TextEdit *baseEdit() const;
    TextEditRC *richEdit() const;

    QPointer<QTextEdit> m_editor;
    // The pictures of a window that was given neither an editor nor a container.
    std::unique_ptr<Orvan::UIUtil::ResourceContainer> m_ownResources;
    Orvan::UIUtil::ResourceContainer *m_resources = nullptr;
    bool m_withActions;
    bool m_withUndoRedoToolBar;
    bool m_rtfReadable;
    bool m_wordReadable;
    QString m_startFolder;
    bool m_restrictFileDialog;
    bool m_useMenuBar = false;
    QString m_readableFilter;
    QString m_htmlFilter;
    QString m_rtfFilter;
    QString m_wordFilter;
    QString m_textFilter;
    QString m_allFilesFilter;
    QColor m_findTextColor = Qt::black;
    QColor m_findBackgroundColor = Qt::yellow;

    QPointer<QAction> m_boldAction;
    QPointer<QAction> m_underlineAction;
    QPointer<QAction> m_italicAction;
    QPointer<QAction> m_alignLeftAction;
    QPointer<QAction> m_alignCenterAction;
    QPointer<QAction> m_alignRightAction;
    QPointer<QAction> m_alignJustifyAction;
    QPointer<QAction> m_superscriptAction;
    QPointer<QAction> m_subscriptAction;
    QPointer<QAction> m_pasteAction;
    QPointer<QAction> m_deleteAction;
    QPointer<QAction> m_undoAction;
    QPointer<QAction> m_redoAction;
    QPointer<QAction> m_copyAction;
    QPointer<QAction> m_cutAction;
    QPointer<Orvan::OrvanWidgets::TextColorAction> m_textColorAction;

    QPointer<QToolBar> m_fileToolBar;
    QPointer<QToolBar> m_editToolBar;
    QPointer<QToolBar> m_undoRedoToolBar;
    QPointer<QToolBar> m_fontNamesToolBar;
    QPointer<QToolBar> m_formatToolBar;
    QPointer<QToolBar> m_styleToolBar;
    QPointer<QToolBar> m_superSubToolBar;
    QPointer<QToolBar> m_fontStylesToolBar;
    QPointer<Orvan::FindLib::FinderToolBarIF> m_findBar;
    QPointer<QMenu> m_editMenu;
    QPointer<QMenu> m_formatMenu;
    QPointer<QComboBox> m_fontFamilyBox;
    QPointer<QComboBox> m_fontSizeBox;
    QPointer<Orvan::OrvanWidgets::ListStyleToolButtonMenu> m_listStyleButton;
    QPointer<Orvan::OrvanWidgets::HighlighterPenToolButtonMenu> m_highlighterButton;
};

} // namespace TextEditUI
} // namespace Orvan
