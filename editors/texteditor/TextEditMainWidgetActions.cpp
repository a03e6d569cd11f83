// The tools of the text editor window, built once in a fixed order: that order is the
// order of the tool-bar rows and of the menus.

#include "editors/texteditor/TextEditMainWidget.h"

#include "editors/richtext/TextEdit.h"
#include "framework/app/AppEnv.h"
#include "framework/views/FinderToolBarIF.h"
#include "widgets/IconLookup.h"
#include "widgets/controls/ComboBoxHelpers.h"
#include "widgets/controls/HighlighterPenToolButtonMenu.h"
#include "widgets/controls/ListStyleToolButtonMenu.h"
#include "widgets/controls/TextColorAction.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QTextEdit>
#include <QToolBar>

namespace Orvan {
namespace TextEditUI {

// A bar whose option is off is still created and filled, because setReadOnly may show it later if
// the option has been turned on by then. Callers use the result without a null test.
QToolBar *TextEditMainWidget::createOptionalToolBar(const QString &title, bool shown)
{
    QToolBar *toolBar = createToolBar(title);
    // Owned by the window from the start, not only once a layout adopts it.
    toolBar->setParent(this);
    if (!shown)
        toolBar->hide();
    return toolBar;
}

// Depends on m_useMenuBar, which the constructor sets before it builds the tools. Callers must
// accept null, the usual result in a window without menus.
QMenu *TextEditMainWidget::createMenu(const QString &title)
{
    if (!m_useMenuBar)
        return nullptr;
    auto *bar = qobject_cast<QMenuBar *>(menuBar());
    return bar ? bar->addMenu(title) : nullptr;
}

// The owner decides more than lifetime: a QActionGroup given as owner also takes the action in as
// a member, which createAlignmentActions relies on. An empty key sequence gives a command without
// a shortcut.
QAction *TextEditMainWidget::createAction(const char *icon, const QString &text, const QKeySequence &shortcut,
                                          QObject *owner)
{
    auto *action = new QAction(Orvan::OrvanWidgets::databaseIcon(QLatin1String(icon)), text, owner);
    action->setShortcut(shortcut);
    // Active while the focus is anywhere in this window, whichever tool bars are shown.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // A widget shortcut works through the widgets its action was added to. Adding it to the window
    // itself keeps the keys working while the action's tool bar is hidden.
    addAction(action);
    return action;
}

// Bar and menu share the same action object, so enabling or checking it once updates both places.
void TextEditMainWidget::place(QAction *action, QToolBar *toolBar, QMenu *menu)
{
    if (toolBar)
        toolBar->addAction(action);
    if (menu)
        menu->addAction(action);
}

void TextEditMainWidget::createFileActions()
{
    QToolBar *toolBar = createOptionalToolBar(tr("File Actions"), options()->showFileToolBar());
    m_fileToolBar = toolBar;
    QMenu *menu = createMenu(tr("&File"));

    // These three actions stay local, since no other method changes their state; the window owns
    // them as their parent.
    QAction *open = createAction("open", tr("&Open..."), QKeySequence(tr("Ctrl+O", "File|Open")), this);
    connect(open, &QAction::triggered, this, &TextEditMainWidget::fileOpen);
    QAction *saveAs = createAction("save", tr("Save &As..."), QKeySequence(), this);
    connect(saveAs, &QAction::triggered, this, &TextEditMainWidget::fileSaveAs);
    QAction *closeEditor = createAction("close", tr("Close TextEdit"), QKeySequence(), this);
    // An embedded editor passes the request to its parent widget. Without a parent the window
    // closes itself, which leads to closeEvent and the closing() signal.
    connect(closeEditor, &QAction::triggered, this, [this] {
        if (QWidget *owner = parentWidget())
            owner->close();
        else
            close();
    });
    for (QAction *action : {open, saveAs, closeEditor}) {
        place(action, toolBar, menu);
        if (menu)
            menu->addSeparator();
    }
}

void TextEditMainWidget::createEditActions()
{
    QMenu *menu = createMenu(tr("&Edit"));
    // Without this flag neither command exists: undoAction() and redoAction() return null, and the
    // availability handlers skip them.
    if (m_withUndoRedoToolBar) {
        QToolBar *toolBar = createOptionalToolBar(tr("Undo/Redo Actions"), options()->showUndoToolBar());
        m_undoRedoToolBar = toolBar;
        // The key sequences go through tr(), so a translation can change them. The second argument
        // only tells translators which command the key belongs to.
        m_undoAction = createAction("undo", tr("&Undo"), QKeySequence(tr("Ctrl+Z", "Edit|Undo")), this);
        connect(m_undoAction, &QAction::triggered, this, &TextEditMainWidget::editUndo);
        m_redoAction = createAction("redo", tr("&Redo"), QKeySequence(tr("Ctrl+Y", "Edit|Redo")), this);
        connect(m_redoAction, &QAction::triggered, this, &TextEditMainWidget::editRedo);
        place(m_undoAction, toolBar, menu);
        place(m_redoAction, toolBar, menu);
        if (menu)
            menu->addSeparator();
    }

    QToolBar *toolBar = createOptionalToolBar(tr("Edit Actions"), options()->showEditToolBar());
    m_editToolBar = toolBar;
    // Cut, copy and delete are created enabled; the constructor disables them afterwards, and
    // handleCopyAvailable takes over from there.
    m_cutAction = createAction("cut", tr("Cu&t"), QKeySequence(tr("Ctrl+X", "Edit|Cut")), this);
    connect(m_cutAction, &QAction::triggered, this, &TextEditMainWidget::editCut);
    m_copyAction = createAction("copy", tr("&Copy"), QKeySequence(tr("Ctrl+C", "Edit|Copy")), this);
    connect(m_copyAction, &QAction::triggered, this, &TextEditMainWidget::editCopy);
    m_pasteAction = createAction("paste", tr("&Paste"), QKeySequence(tr("Ctrl+V", "Edit|Paste")), this);
    connect(m_pasteAction, &QAction::triggered, this, &TextEditMainWidget::editPaste);
    m_deleteAction = createAction("delete", tr("&Delete"), QKeySequence(tr("Del", "Edit|Delete")), this);
    connect(m_deleteAction, &QAction::triggered, this, &TextEditMainWidget::editDelete);
    for (QAction *action : {m_cutAction.data(), m_copyAction.data(), m_pasteAction.data(), m_deleteAction.data()})
        place(action, toolBar, menu);
    if (menu)
        menu->addSeparator();
    // Null when the window has no menu bar.
    m_editMenu = menu;
}

void TextEditMainWidget::createFindBar()
{
    // The icon size is the one the constructor set at its start. create() may return null, and the
    // window then simply has no find bar.
    m_findBar = Orvan::FindLib::FinderToolBarIF::create(this, tr("Find"), toolBarIconSize());
    if (!m_findBar)
        return;
    addToolBarWidget(m_findBar);
    // A hidden find bar is still connected below, so showing it later needs no further setup.
    if (!options()->showFindToolBar())
        m_findBar->hide();
    connect(m_findBar, &Orvan::FindLib::FinderToolBarIF::findClicked, this, &TextEditMainWidget::handleFindClicked);
    connect(m_findBar, &Orvan::FindLib::FinderToolBarIF::clearClicked, this,
            &TextEditMainWidget::handleFindClearClicked);
}

// All bars are created before any is filled, which fixes their order on screen independently of
// the order in which the helpers add their tools. The helpers use the bars without a null test, so
// they must run after this part.
void TextEditMainWidget::createFormatActions()
{
    const Orvan::TextEditOptionsUI::TextEditSettingsContainer *settings = options();
    m_fontNamesToolBar = createOptionalToolBar(tr("Font Actions"), settings->showFontToolBar());
    // The break puts the font boxes in a row of their own, with the bars that follow starting the
    // next one.
    addToolBarBreak();
    m_formatToolBar = createOptionalToolBar(tr("Format Actions"), settings->showFormatToolBar());
    m_styleToolBar = createOptionalToolBar(tr("Style Actions"), settings->showStyleToolBar());
    // Follows the same option and has the same title as the font box bar, but setReadOnly handles
    // only the other one.
    m_fontStylesToolBar = createOptionalToolBar(tr("Font Actions"), settings->showFontToolBar());
    m_superSubToolBar = createOptionalToolBar(tr("Super/Subscript Actions"), settings->showVAlignToolBar());
    m_formatMenu = createMenu(tr("F&ormat"));

    m_listStyleButton = new Orvan::OrvanWidgets::ListStyleToolButtonMenu(this);
    m_styleToolBar->addWidget(m_listStyleButton);
    // List styles run both ways: a choice on the button goes through textStyle to the editor, and
    // below the editor reports the list format back to the button. The way back exists only for a
    // TextEdit.
    connect(m_listStyleButton, &Orvan::OrvanWidgets::ListStyleToolButtonMenu::styleActivated, this,
            &TextEditMainWidget::textStyle);
    if (TextEdit *edit = baseEdit())
        connect(edit, &TextEdit::editTextListFormatChanged, m_listStyleButton,
                &Orvan::OrvanWidgets::ListStyleToolButtonMenu::setStyle);

    // The calls add to the same Format menu, so their order is the menu's order: font styles,
    // superscript and subscript, alignment, then text colour.
    createFontBoxes();
    createFontStyleActions();
    createAlignmentActions();

    // The size comes from the database setting, not from the button size passed to this window.
    const int iconSize = Orvan::OrvanWidgets::databaseButtonSize();
    m_textColorAction = new Orvan::OrvanWidgets::TextColorAction(tr("&Text Color..."), this, iconSize);
    // This action is not made by createAction, so it has to be added to the window by hand.
    addAction(m_textColorAction);
    connect(m_textColorAction, &QAction::triggered, this, &TextEditMainWidget::textColor);
    place(m_textColorAction, m_fontStylesToolBar, m_formatMenu);
    if (m_formatMenu)
        m_formatMenu->addSeparator();

    m_highlighterButton = new Orvan::OrvanWidgets::HighlighterPenToolButtonMenu(this, iconSize);
    m_fontStylesToolBar->addWidget(m_highlighterButton);
    // The highlighter talks straight to the editor and passes through no slot of this window. With
    // an editor that is not a TextEdit the button is shown but connected to nothing.
    if (TextEdit *edit = baseEdit()) {
        connect(m_highlighterButton, &Orvan::OrvanWidgets::HighlighterPenToolButtonMenu::applyHighlighterPen, edit,
                &TextEdit::applyHighlighterPenColor);
        connect(m_highlighterButton, &Orvan::OrvanWidgets::HighlighterPenToolButtonMenu::resetHighlighterPen, edit,
                &TextEdit::resetTextBackgroundColor);
    }
}

// Reads the editor's current font to fill in the first values, so m_editor must be set by now.
void TextEditMainWidget::createFontBoxes()
{
    const int standardSize = Orvan::OrvanWidgets::databaseButtonSize();
    QFont boxFont = font();
    // Text is half as high as the box: a button size of 24 gives 12-pixel text in a box at least
    // 24 pixels high.
    boxFont.setPixelSize(standardSize / 2);
    const QFont editFont = m_editor->currentFont();

    m_fontFamilyBox = new QComboBox(this);
    // The program's database once it has loaded its own fonts, else the system's.
    QFontDatabase systemFonts;
    const QFontDatabase *fonts = Orvan::OrvanBase::AppEnv::instance()->fontDatabase();
    m_fontFamilyBox->addItems((fonts ? fonts : &systemFonts)->families());
    OrvanWidgets::ComboBoxHelpers::showTextSilently(m_fontFamilyBox, editFont.family(), false);
    // textActivated is sent only when the user picks an entry. Showing the font at the cursor, as
    // fontChanged does, therefore does not write that font into the text.
    connect(m_fontFamilyBox, &QComboBox::textActivated, this, &TextEditMainWidget::textFamily);

    m_fontSizeBox = new QComboBox(this);
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        m_fontSizeBox->addItem(QString::number(size));
    // A font sized in pixels reports a point size of -1, which must not appear in the box.
    if (editFont.pointSize() > 0)
        OrvanWidgets::ComboBoxHelpers::showTextSilently(m_fontSizeBox, QString::number(editFont.pointSize()), false);
    connect(m_fontSizeBox, &QComboBox::textActivated, this, &TextEditMainWidget::textSize);

    for (QComboBox *box : {m_fontFamilyBox.data(), m_fontSizeBox.data()}) {
        box->setFont(boxFont);
        box->setMinimumHeight(standardSize);
        m_fontNamesToolBar->addWidget(box);
    }
    m_fontFamilyBox->setToolTip(QStringLiteral("Font Name"));
    m_fontSizeBox->setToolTip(QStringLiteral("Font Size"));
}

// The toggles are connected to triggered and not to toggled. updateButtons sets their checked
// state at each cursor move, and with toggled each of those updates would format the text.
void TextEditMainWidget::createFontStyleActions()
{
    m_boldAction = createAction("bold", tr("&Bold"), QKeySequence(tr("Ctrl+B", "Edit|Bold")), this);
    connect(m_boldAction, &QAction::triggered, this, &TextEditMainWidget::textBold);
    m_italicAction = createAction("italic", tr("&Italic"), QKeySequence(tr("Ctrl+I", "Edit|Italic")), this);
    connect(m_italicAction, &QAction::triggered, this, &TextEditMainWidget::textItalic);
    m_underlineAction =
        createAction("underline", tr("&Underline"), QKeySequence(tr("Ctrl+U", "Edit|Underline")), this);
    connect(m_underlineAction, &QAction::triggered, this, &TextEditMainWidget::textUnderline);
    for (QAction *action : {m_boldAction.data(), m_italicAction.data(), m_underlineAction.data()}) {
        // textBold, textItalic and textUnderline read isChecked(), which stays false for an action
        // that is not checkable.
        action->setCheckable(true);
        place(action, m_fontStylesToolBar, m_formatMenu);
    }

    m_superscriptAction = createAction("superscript", tr("S&uperscript"), QKeySequence(), this);
    connect(m_superscriptAction, &QAction::triggered, this, &TextEditMainWidget::textSuperScript);
    m_subscriptAction = createAction("subscript", tr("&Subscript"), QKeySequence(), this);
    connect(m_subscriptAction, &QAction::triggered, this, &TextEditMainWidget::textSubScript);
    // These two are not in an exclusive group, because both may be off at once for normal text.
    // setVerticalAlignment keeps them from being on together.
    for (QAction *action : {m_superscriptAction.data(), m_subscriptAction.data()}) {
        action->setCheckable(true);
        place(action, m_superSubToolBar, m_formatMenu);
    }
    if (m_formatMenu)
        m_formatMenu->addSeparator();
}

void TextEditMainWidget::createAlignmentActions()
{
    // The group makes the four alignments exclude each other, so alignmentChanged only needs to
    // check the right one. Its single triggered signal serves them all and passes the chosen
    // action to textAlign.
    auto *group = new QActionGroup(this);
    group->setExclusive(true);
    connect(group, &QActionGroup::triggered, this, &TextEditMainWidget::textAlign);
    // Passing the group as owner is what makes the action a member; with the window as owner it
    // would neither exclude the others nor reach textAlign.
    m_alignLeftAction = createAction("alignleft", tr("&Left"), QKeySequence(tr("Ctrl+L", "Edit|Align Left")), group);
    m_alignCenterAction =
        createAction("aligncenter", tr("C&enter"), QKeySequence(tr("Ctrl+E", "Edit|Align Center")), group);
    m_alignRightAction =
        createAction("alignright", tr("&Right"), QKeySequence(tr("Ctrl+R", "Edit|Align Right")), group);
    m_alignJustifyAction =
        createAction("alignjustify", tr("&Justify"), QKeySequence(tr("Ctrl+J", "Edit|Align Justified")), group);
    for (QAction *action : {m_alignLeftAction.data(), m_alignCenterAction.data(), m_alignRightAction.data(),
                            m_alignJustifyAction.data()}) {
        action->setCheckable(true);
        place(action, m_formatToolBar, m_formatMenu);
    }
    if (m_formatMenu)
        m_formatMenu->addSeparator();
}

} // namespace TextEditUI
} // namespace Orvan
