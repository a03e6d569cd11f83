// The tools of the table editor window, built once in a fixed order: that order is the
// order of the tool-bar rows and of the menus.

#include "tables/window/TableEditMainWidget.h"

#include "framework/app/AppEnv.h"
#include "framework/options/TableEditSettingsContainer.h"
#include "tables/ui/TableEdit.h"
#include "widgets/IconLookup.h"
#include "widgets/controls/HighlighterPenToolButtonMenu.h"
#include "widgets/controls/TextColorAction.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>

namespace Orvan {
namespace TableEditUI {

namespace {

using Options = Orvan::TableEditOptionsUI::TableEditSettingsContainer;

// Whether a tool bar shows at first; every one does without an application environment.
bool shownAtFirst(bool (Options::*get)() const)
{
    // The environment object converts to the options type, so one pointer serves both the null
    // test and the getter call. The test has to come first, since calling through a null pointer
    // would be undefined.
    const Options *options = Orvan::OrvanBase::AppEnv::instance();
    return !options || (options->*get)();
}

} // namespace

// Makes a tool bar even when it is not to be shown, so callers can fill it without checking and it
// can be shown later with its actions already on it.
QToolBar *TableEditMainWidget::createOptionalToolBar(const QString &title, bool shown)
{
    QToolBar *toolBar = createToolBar(title);
    // Owned by the window from the start, not only once a layout adopts it.
    toolBar->setParent(this);
    // The size is read here, once per bar, so m_buttonSize must have its final value before the
    // create methods run.
    toolBar->setIconSize(QSize(m_buttonSize, m_buttonSize));
    // An explicit hide sticks: Qt does not show such a child when its parent window is shown
    // later.
    if (!shown)
        toolBar->hide();
    return toolBar;
}

// Returns null when the window has no menu bar. Callers pass that null on to place() and test it
// before adding separators, so the tool bars are built the same way in both cases.
QMenu *TableEditMainWidget::createMenu(const QString &title)
{
    if (!m_useMenuBar)
        return nullptr;
    auto *bar = qobject_cast<QMenuBar *>(menuBar());
    // The cast gives null if menuBar() yields something other than a QMenuBar, and the result is
    // then the same as with menus switched off. A menu that is made belongs to the bar.
    return bar ? bar->addMenu(title) : nullptr;
}

// The owner is the QObject parent and decides more than lifetime: when it is a QActionGroup, the
// QAction constructor also inserts the action into that group, which createFormatActions() relies
// on. A null icon name gives an action without an image.
QAction *TableEditMainWidget::createAction(const char *icon, const QString &text, const QKeySequence &shortcut,
                                           QObject *owner)
{
    QIcon image = icon ? Orvan::OrvanWidgets::databaseIcon(QLatin1String(icon)) : QIcon();
    auto *action = new QAction(image, text, owner);
    action->setShortcut(shortcut);
    // Active while the focus is anywhere in this window, whichever tool bars are shown.
    action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    // Qt measures the shortcut context from the widgets an action is attached to. Without
    // attaching it to the window itself, an action sitting only on a hidden tool bar would not
    // answer its key.
    addAction(action);
    return action;
}

// Either target may be null. Adding does not transfer ownership, so the bar and the menu show the
// same QAction and its enabled and checked states stay equal in both.
void TableEditMainWidget::place(QAction *action, QToolBar *toolBar, QMenu *menu)
{
    if (toolBar)
        toolBar->addAction(action);
    if (menu)
        menu->addAction(action);
}

void TableEditMainWidget::createFileActions()
{
    QToolBar *toolBar = createOptionalToolBar(tr("File Actions"), shownAtFirst(&Options::showFileToolbar));
    m_fileToolBar = toolBar;
    QMenu *menu = createMenu(tr("&File"));

    // The second argument of tr() in the key texts is a hint that tells translators which command
    // the key belongs to, so a translation can supply a different key.
    QAction *open = createAction("open", tr("&Open..."), QKeySequence(tr("Ctrl+O", "File|Open")), this);
    connect(open, &QAction::triggered, this, &TableEditMainWidget::fileOpen);
    QAction *saveAs = createAction("save", tr("Save &As..."), QKeySequence(), this);
    connect(saveAs, &QAction::triggered, this, &TableEditMainWidget::fileSaveAs);
    QAction *closeWindow = createAction("close", tr("Close Window"), QKeySequence(), this);
    connect(closeWindow, &QAction::triggered, this, [this] {
        // Inside a parent widget the close request goes to that direct parent, not to this window;
        // without one the window closes itself.
        if (QWidget *owner = parentWidget())
            owner->close();
        else
            close();
    });
    QAction *preview =
        createAction("printpreview", tr("&Print Preview..."), QKeySequence(tr("Ctrl+P", "File|Print Preview")), this);
    connect(preview, &QAction::triggered, this, &TableEditMainWidget::filePrintPreview);
    for (QAction *action : {open, saveAs, closeWindow, preview}) {
        place(action, toolBar, menu);
        // Separators go between the menu entries, so the last one, preview, gets none. An entry
        // appended after it in the list would need this test changed. The tool bar gets no
        // separators.
        if (menu && action != preview)
            menu->addSeparator();
    }
}

// Needs m_editor to be set already, because the undo part depends on it, and has to run before
// createTableActions(), which adds its entries to the menu stored here.
void TableEditMainWidget::createEditActions()
{
    QMenu *menu = createMenu(tr("&Edit"));
    m_editMenu = menu;
    // Undo and redo only where the edits are recorded somewhere to take them back.
    if (m_editor && m_editor->hasUndoHistory()) {
        QToolBar *toolBar = createOptionalToolBar(tr("Undo/Redo Actions"), shownAtFirst(&Options::showUndoToolbar));
        m_undoToolBar = toolBar;
        // Created only in this branch, so without an undo history m_undoAction and m_redoAction
        // stay null and code that enables or disables them must check first.
        m_undoAction = createAction("undo", tr("&Undo"), QKeySequence(tr("Ctrl+Z", "Edit|Undo")), this);
        connect(m_undoAction, &QAction::triggered, this, &TableEditMainWidget::editUndo);
        m_redoAction = createAction("redo", tr("&Redo"), QKeySequence(tr("Ctrl+Y", "Edit|Redo")), this);
        connect(m_redoAction, &QAction::triggered, this, &TableEditMainWidget::editRedo);
        place(m_undoAction, toolBar, menu);
        place(m_redoAction, toolBar, menu);
        if (menu)
            menu->addSeparator();
    }

    QToolBar *toolBar = createOptionalToolBar(tr("Edit Actions"), shownAtFirst(&Options::showEditToolbar));
    m_editToolBar = toolBar;
    m_cutAction = createAction("cut", tr("Cu&t"), QKeySequence(tr("Ctrl+X", "Edit|Cut")), this);
    connect(m_cutAction, &QAction::triggered, this, &TableEditMainWidget::editCut);
    m_copyAction = createAction("copy", tr("&Copy"), QKeySequence(tr("Ctrl+C", "Edit|Copy")), this);
    connect(m_copyAction, &QAction::triggered, this, &TableEditMainWidget::editCopy);
    m_pasteAction = createAction("paste", tr("&Paste"), QKeySequence(tr("Ctrl+V", "Edit|Paste")), this);
    connect(m_pasteAction, &QAction::triggered, this, &TableEditMainWidget::editPaste);
    m_deleteAction = createAction("delete", tr("&Delete"), QKeySequence(tr("Del", "Edit|Delete")), this);
    connect(m_deleteAction, &QAction::triggered, this, &TableEditMainWidget::editDelete);
    for (QAction *action : {m_cutAction.data(), m_copyAction.data(), m_pasteAction.data(), m_deleteAction.data()})
        place(action, toolBar, menu);
    // Closes the clipboard group; the row and column commands that createTableActions() appends to
    // this menu then start below the line.
    if (menu)
        menu->addSeparator();
}

void TableEditMainWidget::createFormatActions()
{
    // The bar must exist before createFontBoxes(), which puts both boxes on it without a null
    // check.
    m_fontNamesToolBar = createOptionalToolBar(tr("Font Actions"), shownAtFirst(&Options::showFontToolbar));
    createFontBoxes();
    addToolBarBreak();
    m_formatToolBar = createOptionalToolBar(tr("Format Actions"), shownAtFirst(&Options::showFormatToolbar));
    m_styleToolBar = createOptionalToolBar(tr("Style Actions"), shownAtFirst(&Options::showStyleToolbar));
    // Nothing to offer yet: kept so the rows match the other editor windows.
    m_styleToolBar->hide();
    // Shares its title and its option with the font name bar above, so that one option decides the
    // first visibility of both.
    m_fontStylesToolBar = createOptionalToolBar(tr("Font Actions"), shownAtFirst(&Options::showFontToolbar));
    m_superSubToolBar = createOptionalToolBar(tr("Super/Subscript Actions"), shownAtFirst(&Options::showVAlignToolbar));
    // Hidden whatever the option says, as no action is placed on it here.
    m_superSubToolBar->hide();
    QMenu *menu = createMenu(tr("F&ormat"));
    m_formatMenu = menu;

    m_boldAction = createAction("bold", tr("&Bold"), QKeySequence(tr("Ctrl+B", "Edit|Bold")), this);
    // toggled also fires when code calls setChecked(), unlike triggered. Code that sets the button
    // to match the selection must block the signal if the slot is not to run.
    connect(m_boldAction, &QAction::toggled, this, &TableEditMainWidget::textBoldToggled);
    m_italicAction = createAction("italic", tr("&Italic"), QKeySequence(tr("Ctrl+I", "Edit|Italic")), this);
    connect(m_italicAction, &QAction::toggled, this, &TableEditMainWidget::textItalicToggled);
    m_underlineAction =
        createAction("underline", tr("&Underline"), QKeySequence(tr("Ctrl+U", "Edit|Underline")), this);
    connect(m_underlineAction, &QAction::toggled, this, &TableEditMainWidget::textUnderlineToggled);
    for (QAction *action : {m_boldAction.data(), m_italicAction.data(), m_underlineAction.data()}) {
        action->setCheckable(true);
        place(action, m_fontStylesToolBar, menu);
    }

    auto *horizontal = new QActionGroup(this);
    horizontal->setExclusive(true);
    // The group's triggered signal comes from a user's choice and not from setChecked(), so the
    // checked button can follow the selection without calling textAlign(). The slot receives the
    // chosen action and can tell the alignments apart by it.
    connect(horizontal, &QActionGroup::triggered, this, &TableEditMainWidget::textAlign);
    // The group is passed as owner, which makes the action a member of it; with the window as
    // owner it would be missing from the loop below and from the exclusive choice.
    m_alignLeftAction =
        createAction("alignleft", tr("&Left"), QKeySequence(tr("Ctrl+L", "Edit|Align Left")), horizontal);
    m_alignCenterAction =
        createAction("aligncenter", tr("C&enter"), QKeySequence(tr("Ctrl+E", "Edit|Align Center")), horizontal);
    m_alignRightAction =
        createAction("alignright", tr("&Right"), QKeySequence(tr("Ctrl+R", "Edit|Align Right")), horizontal);
    m_alignJustifyAction =
        createAction("alignjustify", tr("&Justify"), QKeySequence(tr("Ctrl+J", "Edit|Align Justified")), horizontal);
    // actions() lists the members in the order they were added, so creation order gives left,
    // center, right, justify on the bar and in the menu.
    for (QAction *action : horizontal->actions()) {
        action->setCheckable(true);
        place(action, m_formatToolBar, menu);
    }
    if (menu)
        menu->addSeparator();
    m_formatToolBar->addSeparator();

    // A second group keeps the two directions independent: Right and Bottom can be checked
    // together, while checking Top unchecks Bottom.
    auto *vertical = new QActionGroup(this);
    vertical->setExclusive(true);
    connect(vertical, &QActionGroup::triggered, this, &TableEditMainWidget::textVAlign);
    m_alignTopAction = createAction("aligntop", tr("&Top"), QKeySequence(), vertical);
    m_alignVCenterAction = createAction("alignvcenter", tr("&Center"), QKeySequence(), vertical);
    m_alignBottomAction = createAction("alignbottom", tr("&Bottom"), QKeySequence(), vertical);
    for (QAction *action : vertical->actions()) {
        action->setCheckable(true);
        place(action, m_formatToolBar, menu);
    }

    m_textColorAction = new Orvan::OrvanWidgets::TextColorAction(tr("&Text Color..."), this, m_buttonSize);
    // This action does not pass through createAction(), so it is attached to the window by hand.
    addAction(m_textColorAction);
    connect(m_textColorAction, &QAction::triggered, this, &TableEditMainWidget::chooseTextColor);
    place(m_textColorAction, m_fontStylesToolBar, menu);
    if (menu)
        menu->addSeparator();

    m_highlighterPen = new Orvan::OrvanWidgets::HighlighterPenToolButtonMenu(this, m_buttonSize);
    // The pen is a widget, not an action, so it goes on the tool bar alone and has no menu entry.
    // The bar takes it over as its child.
    m_fontStylesToolBar->addWidget(m_highlighterPen);
    // The pen talks to the editor directly, not through a slot of this window. With no editor at
    // this point it is still shown but stays unconnected, so the editor has to be set beforehand.
    if (TableEdit *edit = m_editor.data()) {
        connect(m_highlighterPen, &Orvan::OrvanWidgets::HighlighterPenToolButtonMenu::applyHighlighterPen, edit,
                &TableEdit::setBackgroundColor);
        connect(m_highlighterPen, &Orvan::OrvanWidgets::HighlighterPenToolButtonMenu::resetHighlighterPen, edit,
                &TableEdit::resetBackgroundColor);
    }
}

void TableEditMainWidget::createFontBoxes()
{
    QFont boxFont = font();
    // Half the button size, but at least 8 pixels: 32 gives 16, 16 gives 8, and 12 also gives 8
    // rather than 6.
    boxFont.setPixelSize(qMax(8, m_buttonSize / 2));
    // The boxes start with the editor's current font, or with the window's own font when there is
    // no editor.
    const QFont editFont = m_editor ? m_editor->currentFont() : font();

    m_fontFamilyBox = new QComboBox(this);
    // The program's database once it has loaded its own fonts, else the system's.
    QFontDatabase systemFonts;
    Orvan::OrvanBase::AppEnv *env = Orvan::OrvanBase::AppEnv::instance();
    const QFontDatabase *fonts = env ? env->fontDatabase() : nullptr;
    // Both a missing environment and an environment without a database lead to the system's
    // families.
    m_fontFamilyBox->addItems((fonts ? fonts : &systemFonts)->families());
    setCurrentTextQuietly(m_fontFamilyBox, editFont.family());
    // textActivated reports a pick by the user and not a change made in code, so setting the box
    // to match the selection does not reformat cells.
    connect(m_fontFamilyBox, &QComboBox::textActivated, this, &TableEditMainWidget::textFamily);
    // Wide enough for a family name to be read, however long the longest is.
    m_fontFamilyBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    // Ten times the button size, counted as at least 16: a size of 16 gives 160 pixels, 24 gives
    // 240, and 10 still gives 160.
    m_fontFamilyBox->setMinimumWidth(10 * qMax(16, m_buttonSize));

    m_fontSizeBox = new QComboBox(this);
    const QList<int> sizes = QFontDatabase::standardSizes();
    for (int size : sizes)
        m_fontSizeBox->addItem(QIcon(), QString::number(size));
    // pointSize() is -1 for a font whose size was set in pixels, so setSizeQuietly() can receive a
    // value that is not in the list.
    setSizeQuietly(m_fontSizeBox, editFont.pointSize());
    connect(m_fontSizeBox, &QComboBox::textActivated, this, &TableEditMainWidget::textSize);

    for (QComboBox *box : {m_fontFamilyBox.data(), m_fontSizeBox.data()}) {
        box->setFont(boxFont);
        box->setMinimumHeight(m_buttonSize);
        m_fontNamesToolBar->addWidget(box);
    }
    m_fontFamilyBox->setToolTip(QStringLiteral("Font Name"));
    m_fontSizeBox->setToolTip(QStringLiteral("Font Size"));
}

void TableEditMainWidget::createTableActions()
{
    // Its option has no control on the options page; shown unless a profile says otherwise.
    m_tableToolBar = createOptionalToolBar(tr("Table Actions"), shownAtFirst(&Options::showTableToolbar));
    // The commands go into the Edit menu instead of one of their own. The pointer is null without
    // a menu bar, or if createEditActions() has not run yet, and then place() fills just the tool
    // bar.
    QMenu *menu = m_editMenu;
    const auto make = [this](const char *icon, const QString &text, void (TableEditMainWidget::*slot)()) {
        QAction *action = createAction(icon, text, QKeySequence(), this);
        // The slots are virtual, and a connection through a member pointer still calls the
        // override of a derived window.
        connect(action, &QAction::triggered, this, slot);
        return action;
    };
    m_propertiesAction = make("tableproperties", tr("&Properties..."), &TableEditMainWidget::handlePropertiesClicked);
    m_cellPropertiesAction =
        make("tablecellproperties", tr("&Format Cells..."), &TableEditMainWidget::handleCellPropertiesClicked);
    m_addRowAction = make("tablerowadd", tr("&Insert Row"), &TableEditMainWidget::addRow);
    m_removeRowAction = make("tablerowremove", tr("&Remove Row"), &TableEditMainWidget::removeRow);
    m_addColumnAction = make("tablecolumnadd", tr("&Insert Column"), &TableEditMainWidget::addColumn);
    m_removeColumnAction = make("tablecolumnremove", tr("&Remove Column"), &TableEditMainWidget::removeColumn);
    m_moveRowUpAction = make("tablerowmoveup", tr("&Move Row Up"), &TableEditMainWidget::moveRowUp);
    m_moveRowDownAction = make("tablerowmovedown", tr("&Move Row Down"), &TableEditMainWidget::moveRowDown);
    m_moveColumnLeftAction = make("tablecolumnmoveleft", tr("&Move Column Left"), &TableEditMainWidget::moveColumnLeft);
    m_moveColumnRightAction =
        make("tablecolumnmoveright", tr("&Move Column Right"), &TableEditMainWidget::moveColumnRight);
    // The order of this list, not the order of creation above, sets the sequence on the bar and in
    // the menu.
    for (QAction *action : {m_propertiesAction.data(), m_cellPropertiesAction.data(), m_addRowAction.data(),
                            m_removeRowAction.data(), m_addColumnAction.data(), m_removeColumnAction.data(),
                            m_moveRowUpAction.data(), m_moveRowDownAction.data(), m_moveColumnLeftAction.data(),
                            m_moveColumnRightAction.data()})
        place(action, m_tableToolBar, menu);
}

} // namespace TableEditUI
} // namespace Orvan
