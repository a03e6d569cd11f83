/*
 * Wraps a table editor in a window with actions and tool bars and keeps the two in step. Commands
 * run from a slot here to the editor, and those that change the table first check isEditable; the
 * editor's signals run the other way into handlers that update the controls with their signals
 * blocked, so that showing a format does not apply it. What is enabled depends on the selection,
 * the undo state, the clipboard and read-only mode, and is worked out again whenever one of these
 * changes. Controls may be absent, so the handlers test them for null.
 */
#include "tables/window/TableEditMainWidget.h"

#include "framework/app/AppEnv.h"
#include "framework/options/TableEditSettingsContainer.h"
#include "richtext/UIHelpers.h"
#include "richtext/UrlOpening.h"
#include "tables/model/Table.h"
#include "tables/ui/TableEditRC.h"
#include "tables/ui/TableEditRCSpell.h"
#include "widgets/controls/ComboBoxHelpers.h"
#include "widgets/controls/HighlighterPenToolButtonMenu.h"
#include "widgets/controls/TextColorAction.h"
#include "widgets/windows/ShortcutClashResolver.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QMenu>
#include <QSignalBlocker>
#include <QTimer>
#include <QToolBar>

namespace Orvan {
namespace TableEditUI {

namespace {

// Without an application environment (a bare test) the options' own default.
const int FallbackButtonSize = 16;

// Null when no application environment exists, so callers need a fallback for each option they
// read.
const Orvan::TableEditOptionsUI::TableEditSettingsContainer *tableEditOptions()
{
    return Orvan::OrvanBase::AppEnv::instance();
}

// The id of an in-document anchor "#<uuid>", null for anything else.
QUuid anchorId(const QString &href)
{
    if (!href.startsWith(QLatin1Char('#')))
        return QUuid();
    // QUuid turns text it cannot parse into a null id, so a malformed anchor gives the same result
    // as an ordinary address.
    return QUuid(href.mid(1));
}

void setCheckedQuietly(QAction *action, bool on)
{
    if (!action)
        return;
    // Without the blocker toggled() would fire, and the format just read from a cell would be
    // applied to the whole selection as a command.
    const QSignalBlocker blocker(action);
    action->setChecked(on);
}

} // namespace

void TableEditMainWidget::setCurrentTextQuietly(QComboBox *box, const QString &text)
{
    Orvan::OrvanWidgets::ComboBoxHelpers::showTextSilently(box, text, true);
}

void TableEditMainWidget::setSizeQuietly(QComboBox *box, int points)
{
    // A size set in pixels has no point size to show.
    if (points > 0)
        setCurrentTextQuietly(box, QString::number(points));
}

// A given editor is taken over as it is; without one a spell-checking editor is made. Either way
// it becomes a child of this window and is destroyed with it. The order matters: format signals
// are connected before the table is set, actions are created next, and the state is read once at
// the end, when there are controls to show it.
TableEditMainWidget::TableEditMainWidget(Orvan::SpellCheckerLib::SpellChecker *spellChecker,
                                         Orvan::UIUtil::ResourceContainer *resources, Orvan::TableLib::Table *table,
                                         int buttonSize, QWidget *parent, TableEdit *editor, bool showCellNameBar)
    : MainWidget(parent, false, false, true)
    , m_editor(editor ? editor : new TableEditRCSpell(spellChecker, parent, resources, showCellNameBar))
{
    const auto *options = tableEditOptions();
    // A negative size asks for the configured one, and without options for the fallback: -1 in a
    // bare test gives 16.
    if (buttonSize < 0)
        buttonSize = options ? options->buttonSize() : FallbackButtonSize;
    m_buttonSize = buttonSize;
    setToolBarIconSize(m_buttonSize);
    m_useMenuBar = options && options->useMenuBar();

    TableEdit *edit = m_editor.data();
    // Connected ahead of setTable, so what the editor reports while taking the table is not lost.
    // The actions are created further down, so a handler reached this early has to manage without
    // them.
    connect(edit, qOverload<bool>(&TableEdit::selectionChanged), this, &TableEditMainWidget::handleSelectionChanged);
    connect(edit, &TableEdit::editFontFamilyChanged, this, &TableEditMainWidget::handleEditFontFamilyChanged);
    connect(edit, &TableEdit::editFontChanged, this, &TableEditMainWidget::handleEditFontChanged);
    connect(edit, &TableEdit::editFontSizeChanged, this, &TableEditMainWidget::handleEditFontSizeChanged);
    connect(edit, &TableEdit::editTextColorChanged, this, &TableEditMainWidget::handleEditTextColorChanged);
    connect(edit, &TableEdit::editBackgroundColorChanged, this,
            &TableEditMainWidget::handleEditBackgroundColorChanged);
    connect(edit, &TableEdit::editFontBoldChanged, this, &TableEditMainWidget::handleEditFontBoldChanged);
    connect(edit, &TableEdit::editFontItalicChanged, this, &TableEditMainWidget::handleEditFontItalicChanged);
    connect(edit, &TableEdit::editFontUnderlineChanged, this, &TableEditMainWidget::handleEditFontUnderlineChanged);
    connect(edit, &TableEdit::editAlignmentChanged, this, &TableEditMainWidget::handleEditAlignmentChanged);
    // Without a table the editor keeps whatever it already has.
    if (table)
        edit->setTable(table);
    edit->setParent(this);
    setCentralWidget(edit);
    // Focus given to this window goes on to the editor, so typing reaches the cells.
    setFocusProxy(edit);

    createFileActions();
    createEditActions();
    createFormatActions();
    createTableActions();
    Orvan::OrvanWidgets::ShortcutClashResolver::install();

    // These follow the current cell, while the edit...Changed signals above carry a flag that says
    // whether the value may be shown.
    connect(edit, &TableEdit::currentFontChanged, this, &TableEditMainWidget::handleFontChanged);
    connect(edit, &TableEdit::currentColorChanged, this, &TableEditMainWidget::handleColorChanged);
    connect(edit, &TableEdit::currentBackgroundColorChanged, this,
            &TableEditMainWidget::handleBackgroundColorChanged);
    connect(edit, &TableEdit::undoAvailableChanged, this, &TableEditMainWidget::handleUndoAvailable);
    connect(edit, &TableEdit::redoAvailableChanged, this, &TableEditMainWidget::handleRedoAvailable);
    // The table reports its edits through the editor; undo availability follows them.
    connect(edit, &TableEdit::tableChanged, this, [this] {
        if (m_editor) {
            handleUndoAvailable(m_editor->canUndo());
            handleRedoAvailable(m_editor->canRedo());
        }
    });
    if (QWidget *viewport = edit->viewport())
        viewport->setFocus(Qt::OtherFocusReason);
    // Only this kind of editor reports clicks on links; any other passed in simply has no anchor
    // handling.
    if (auto *rich = qobject_cast<TableEditRC *>(edit)) {
        connect(rich, qOverload<const QString &>(&TableEditRC::anchorClicked), this,
                &TableEditMainWidget::onAnchorClicked);
        connect(rich, qOverload<const QString &>(&TableEditRC::anchorDoubleClicked), this,
                &TableEditMainWidget::onAnchorDoubleClicked);
    }
    // The clipboard outlives this window; Qt drops the connection when the window is destroyed.
    connect(QApplication::clipboard(), &QClipboard::dataChanged, this, &TableEditMainWidget::clipboardDataChanged);

    // Signals report changes only, so the starting state is fetched by hand. Copy is switched off
    // first, and handleSelectionChanged then sets it from the real selection.
    clipboardDataChanged();
    handleCopyAvailable(false);
    handleUndoAvailable(edit->canUndo());
    handleRedoAvailable(edit->canRedo());
    handleSelectionChanged(edit->currentCursor().isEmpty());
    handleFontChanged(edit->currentFont());
    handleAlignmentChanged(edit->currentAlignment());
    updateFileFilters();
    // Runs once the event loop is reached, after the caller has finished setting up the window.
    // With this window as context the call is dropped if the window is gone by then.
    QTimer::singleShot(0, this, &TableEditMainWidget::initLayout);
}

TableEditMainWidget::~TableEditMainWidget() = default;

TableEdit *TableEditMainWidget::tableEdit() const
{
    // Null once the editor has been destroyed, so callers should test it, as the methods here do.
    return m_editor.data();
}

Orvan::OrvanWidgets::TextColorAction *TableEditMainWidget::textColorAction() const
{
    return m_textColorAction.data();
}

Orvan::OrvanWidgets::HighlighterPenToolButtonMenu *TableEditMainWidget::highlighterPen() const
{
    return m_highlighterPen.data();
}

Orvan::TableLib::Table *TableEditMainWidget::table() const
{
    return m_editor ? m_editor->table() : nullptr;
}

bool TableEditMainWidget::isEditable() const
{
    // Not the plain opposite of isReadOnly: without an editor both are false. Commands that change
    // the table ask this one, which also proves that m_editor can be used.
    return m_editor && !m_editor->isReadOnly();
}

QList<QToolBar *> TableEditMainWidget::toolBars() const
{
    QList<QToolBar *> bars;
    // Bars that do not exist are left out, so the result holds no null pointers; the order is the
    // one written here.
    for (QToolBar *bar : {m_fileToolBar.data(), m_undoToolBar.data(), m_editToolBar.data(), m_fontNamesToolBar.data(),
                          m_formatToolBar.data(), m_styleToolBar.data(), m_fontStylesToolBar.data(),
                          m_superSubToolBar.data(), m_tableToolBar.data()}) {
        if (bar)
            bars << bar;
    }
    return bars;
}

void TableEditMainWidget::initLayout()
{
    resize(size());
}

// --- plain settings

// Only kept as the editor's base style: changing the table here would record a change on
// merely opening the window.
void TableEditMainWidget::setDefaultTextColor(const QColor &colour)
{
    if (m_editor)
        m_editor->setBaseStyle(m_editor->currentFont(), colour);
}

void TableEditMainWidget::setDefaultFont(const QFont &font)
{
    // setBaseStyle takes font and colour together, so the half that is not being set is read from
    // the editor and passed back.
    if (m_editor)
        m_editor->setBaseStyle(font, m_editor->currentColor());
}

void TableEditMainWidget::setStyleColors(const QColor &, const QColor &, const QColor &, const QColor &findBackground,
                                         const QColor &findText)
{
    // Of the five colours only the two for find results are kept.
    m_findBackground = findBackground;
    m_findText = findText;
}

void TableEditMainWidget::setSecondFlag(bool on)
{
    m_secondFlag = on;
}

void TableEditMainWidget::setFileDialogFolder(const QString &folder)
{
    m_fileDialogFolder = folder;
}

void TableEditMainWidget::setUseOwnFileDialog(bool on)
{
    m_useOwnFileDialog = on;
}

bool TableEditMainWidget::isReadOnly() const
{
    return m_editor && m_editor->isReadOnly();
}

// Hides or shows the bars, switches the editor and then works out afresh what is enabled.
void TableEditMainWidget::setReadOnly(bool readOnly)
{
    // Asking for the mode already in force does nothing, so bars the user has hidden or shown
    // since are not disturbed.
    if (!m_editor || m_editor->isReadOnly() == readOnly)
        return;
    const QList<QToolBar *> switched{m_fileToolBar, m_undoToolBar, m_fontNamesToolBar, m_editToolBar,
                                     m_linksToolBar, m_formatToolBar, m_styleToolBar, m_superSubToolBar};
    if (readOnly) {
        hideMenuBar();
        for (QToolBar *bar : switched) {
            if (bar)
                bar->hide();
        }
    } else {
        // Read at each switch, so a changed option takes effect the next time the window becomes
        // editable.
        const auto *options = tableEditOptions();
        if (m_useMenuBar)
            showMenuBar();
        // Takes the option's getter as a member pointer and calls it; without options every bar
        // counts as wanted.
        const auto shown = [options](bool (Orvan::TableEditOptionsUI::TableEditSettingsContainer::*get)() const) {
            return !options || (options->*get)();
        };
        using Options = Orvan::TableEditOptionsUI::TableEditSettingsContainer;
        const QList<QPair<QToolBar *, bool>> bars{
            {m_fileToolBar, shown(&Options::showFileToolbar)},     {m_undoToolBar, shown(&Options::showUndoToolbar)},
            {m_fontNamesToolBar, shown(&Options::showFontToolbar)}, {m_editToolBar, shown(&Options::showEditToolbar)},
            {m_linksToolBar, shown(&Options::showLinksToolbar)},   {m_formatToolBar, shown(&Options::showFormatToolbar)},
            {m_styleToolBar, shown(&Options::showStyleToolbar)},   {m_superSubToolBar, shown(&Options::showVAlignToolbar)},
        };
        // A bar returns only if it exists, its option is on and it has something in it.
        for (const auto &bar : bars) {
            // An empty bar (style, super/subscript) stays hidden: it would show a bare handle.
            if (bar.first && bar.second && !bar.first->actions().isEmpty())
                bar.first->show();
        }
    }
    // Must come before the handlers below: they ask isEditable, which reads this flag from the
    // editor.
    m_editor->setReadOnly(readOnly);
    // What a read-only window may still do: copy.
    handleUndoAvailable(m_editor->canUndo());
    handleRedoAvailable(m_editor->canRedo());
    // With cells selected in a read-only window this leaves copy enabled and turns off cut, delete
    // and the row, column and property actions.
    handleSelectionChanged(m_editor->currentCursor().isEmpty());
    clipboardDataChanged();
}

// --- edit commands

void TableEditMainWidget::editUndo()
{
    // Checked here as well as in the action's enabled state, since a slot can also be called
    // directly.
    if (isEditable())
        m_editor->undo();
}

void TableEditMainWidget::editRedo()
{
    if (isEditable())
        m_editor->redo();
}

void TableEditMainWidget::editCut()
{
    if (isEditable())
        m_editor->editCut();
}

void TableEditMainWidget::editCopy()
{
    // Copying changes nothing, so an editor is enough and read-only mode does not matter.
    if (m_editor)
        m_editor->editCopy();
}

void TableEditMainWidget::editPaste()
{
    if (isEditable())
        m_editor->editPaste();
}

void TableEditMainWidget::editDelete()
{
    if (isEditable())
        m_editor->editDelete();
}

// --- character formatting: each first ends an open cell edit, so that what was typed is
// kept and the format reaches the cell as it now is.

void TableEditMainWidget::textBoldToggled(bool on)
{
    if (!isEditable())
        return;
    // The order counts: an edit committed after the format was set would come too late to be
    // formatted with the rest.
    m_editor->commitCellEditor();
    m_editor->setFontBold(on);
}

void TableEditMainWidget::textUnderlineToggled(bool on)
{
    if (!isEditable())
        return;
    m_editor->commitCellEditor();
    m_editor->setFontUnderline(on);
}

void TableEditMainWidget::textItalicToggled(bool on)
{
    if (!isEditable())
        return;
    m_editor->commitCellEditor();
    m_editor->setFontItalic(on);
}

void TableEditMainWidget::textFamily(const QString &family)
{
    if (!isEditable())
        return;
    m_editor->commitCellEditor();
    m_editor->setFontFamily(family);
}

void TableEditMainWidget::textSize(const QString &size)
{
    if (!isEditable())
        return;
    // The open edit is committed even when the text then turns out not to be a size.
    m_editor->commitCellEditor();
    bool ok = false;
    // "12" gives 12 points; "12.5", "big" and an empty text fail to convert, and "0" converts but
    // is refused by the test for a positive number.
    const int points = size.toInt(&ok);
    // A typed text that is no size changes nothing.
    if (ok && points > 0)
        m_editor->setFontPointSize(points);
}

void TableEditMainWidget::chooseTextColor()
{
    if (!isEditable())
        return;
    m_editor->commitCellEditor();
    // The answer comes back through setTextColor, named here as text in SLOT(): renaming that
    // method or changing its parameter still compiles, but the colour would no longer arrive.
    Orvan::UIUtil::openColorDialog(this, tr("Select Text Color"), m_editor->currentColor(), this,
                                   SLOT(setTextColor(QColor)), nullptr);
}

void TableEditMainWidget::setTextColor(const QColor &colour)
{
    // An invalid colour is what Qt's colour dialogs give on cancel. Whether the window is editable
    // is asked again, because that may have changed since the dialog was opened.
    if (!colour.isValid() || !isEditable())
        return;
    m_editor->setTextColor(colour);
    if (m_textColorAction)
        m_textColorAction->setTextColor(colour);
    handleColorChanged(colour);
}

void TableEditMainWidget::textAlign(QAction *action)
{
    if (!isEditable())
        return;
    m_editor->commitCellEditor();
    using A = Orvan::UIUtil::AlignmentEnum::Alignment;
    // The action itself tells which alignment is meant. One that matches none of the four sets
    // nothing, though an open edit has been committed by then.
    if (action == m_alignLeftAction)
        m_editor->setAlignment(A::Left);
    else if (action == m_alignCenterAction)
        m_editor->setAlignment(A::HCenter);
    else if (action == m_alignRightAction)
        m_editor->setAlignment(A::Right);
    else if (action == m_alignJustifyAction)
        m_editor->setAlignment(A::Justify);
}

void TableEditMainWidget::textVAlign(QAction *action)
{
    if (!isEditable())
        return;
    m_editor->commitCellEditor();
    using A = Orvan::UIUtil::AlignmentEnum::Alignment;
    // The vertical counterpart of textAlign, with three actions to compare.
    if (action == m_alignTopAction)
        m_editor->setAlignment(A::Top);
    else if (action == m_alignVCenterAction)
        m_editor->setAlignment(A::VCenter);
    else if (action == m_alignBottomAction)
        m_editor->setAlignment(A::Bottom);
}

// --- keeping the controls in step, each without triggering its command

void TableEditMainWidget::handleFontChanged(const QFont &font)
{
    // Brings the two boxes and three buttons in line with one font. On Qt 5's weight scale Normal
    // is 50 and Medium 57, so neither shows as bold with the test below, while Bold at 75 does.
    setCurrentTextQuietly(m_fontFamilyBox, font.family());
    // A font sized in pixels reports -1 points, and the box then keeps its earlier text.
    setSizeQuietly(m_fontSizeBox, font.pointSize());
    // Demi-bold (63) and heavier show as bold.
    setCheckedQuietly(m_boldAction, font.weight() > 57);
    // Oblique fonts count as italic too.
    setCheckedQuietly(m_italicAction, font.style() != QFont::StyleNormal);
    setCheckedQuietly(m_underlineAction, font.underline());
}

void TableEditMainWidget::handleColorChanged(const QColor &colour)
{
    if (!m_textColorAction)
        return;
    // The action also serves as the user's control, so its signals are held back while it merely
    // displays the cell's colour.
    const QSignalBlocker blocker(m_textColorAction);
    m_textColorAction->setTextColor(colour);
}

void TableEditMainWidget::handleBackgroundColorChanged(const QColor &colour)
{
    if (!m_highlighterPen)
        return;
    // Blocked for the same reason as the text colour action: showing a background must not paint
    // it.
    const QSignalBlocker blocker(m_highlighterPen);
    m_highlighterPen->setCurrentColor(colour);
}

void TableEditMainWidget::handleAlignmentChanged(int flags)
{
    using A = Orvan::UIUtil::AlignmentEnum::Alignment;
    // The flags are a mask with a horizontal and a vertical part, each button testing its own bit:
    // Left combined with VCenter checks those two and unchecks the other five.
    setCheckedQuietly(m_alignLeftAction, flags & A::Left);
    setCheckedQuietly(m_alignCenterAction, flags & A::HCenter);
    setCheckedQuietly(m_alignRightAction, flags & A::Right);
    setCheckedQuietly(m_alignJustifyAction, flags & A::Justify);
    setCheckedQuietly(m_alignTopAction, flags & A::Top);
    setCheckedQuietly(m_alignVCenterAction, flags & A::VCenter);
    setCheckedQuietly(m_alignBottomAction, flags & A::Bottom);
}

void TableEditMainWidget::handleEditFontFamilyChanged(const QString &family, bool uniform)
{
    // When uniform is false the control is left as it was instead of showing a value that does not
    // hold throughout. The other handlers with this flag follow the same rule.
    if (uniform)
        setCurrentTextQuietly(m_fontFamilyBox, family);
}

void TableEditMainWidget::handleEditFontChanged(const QFont &font, bool uniform)
{
    // A whole font refreshes family, size, bold, italic and underline together.
    if (uniform)
        handleFontChanged(font);
}

void TableEditMainWidget::handleEditFontSizeChanged(int size, bool uniform)
{
    // Sizes of 0 or less are dropped by setSizeQuietly.
    if (uniform)
        setSizeQuietly(m_fontSizeBox, size);
}

void TableEditMainWidget::handleEditTextColorChanged(const QColor &colour, bool uniform)
{
    if (uniform)
        handleColorChanged(colour);
}

void TableEditMainWidget::handleEditBackgroundColorChanged(const QColor &colour, bool uniform)
{
    if (uniform)
        handleBackgroundColorChanged(colour);
}

void TableEditMainWidget::handleEditFontBoldChanged(bool bold, bool uniform)
{
    if (uniform)
        setCheckedQuietly(m_boldAction, bold);
}

void TableEditMainWidget::handleEditFontItalicChanged(bool italic, bool uniform)
{
    if (uniform)
        setCheckedQuietly(m_italicAction, italic);
}

void TableEditMainWidget::handleEditFontUnderlineChanged(bool underline, bool uniform)
{
    if (uniform)
        setCheckedQuietly(m_underlineAction, underline);
}

void TableEditMainWidget::handleEditAlignmentChanged(int alignment, bool uniform)
{
    // One value carries both directions, so all seven alignment buttons are updated.
    if (uniform)
        handleAlignmentChanged(alignment);
}

void TableEditMainWidget::onAnchorClicked(const QString &href)
{
    // A single click acts on in-document anchors only; an outside address has a null id here and
    // waits for a double click.
    const QUuid id = anchorId(href);
    if (!id.isNull())
        emit anchorClicked(id);
}

// Links from the table's content open through the program's checked opener, which asks
// before anything but a web or mail address.
void TableEditMainWidget::onAnchorDoubleClicked(const QString &href)
{
    // Anything starting with # stays inside the document: a malformed id is dropped and not passed
    // on as an address.
    if (href.startsWith(QLatin1Char('#'))) {
        const QUuid id = anchorId(href);
        if (!id.isNull())
            emit anchorDoubleClicked(id);
        return;
    }
    Orvan::UIUtil::openUrl(href);
}

void TableEditMainWidget::clipboardDataChanged()
{
    // Called for clipboard changes and also after a switch of read-only mode. isEditable comes
    // first and stops the test before a missing editor would be used.
    if (m_pasteAction)
        m_pasteAction->setEnabled(isEditable() && m_editor->canPaste());
}

void TableEditMainWidget::handleCopyAvailable(bool available)
{
    // Copy needs an editor only, while cut and delete also need one that may be changed.
    if (m_copyAction)
        m_copyAction->setEnabled(available && m_editor);
    for (QAction *action : {m_cutAction.data(), m_deleteAction.data()}) {
        if (action)
            action->setEnabled(available && isEditable());
    }
}

void TableEditMainWidget::handleUndoAvailable(bool available)
{
    if (!m_undoAction)
        return;
    // Availability from the editor is not enough: in read-only mode the button stays off even with
    // steps to undo.
    m_undoAction->setEnabled(available && isEditable());
    // Set on each call, even if availability stays the same, because the next step to undo can be
    // a different one after every edit. The tableChanged connection in the constructor calls this
    // for that reason.
    m_undoAction->setToolTip(m_editor ? m_editor->undoText() : tr("Nothing to undo"));
}

void TableEditMainWidget::handleRedoAvailable(bool available)
{
    if (!m_redoAction)
        return;
    m_redoAction->setEnabled(available && isEditable());
    // The same for redo, whose text changes with each step undone.
    m_redoAction->setToolTip(m_editor ? m_editor->redoText() : tr("Nothing to redo"));
}

void TableEditMainWidget::handleSelectionChanged(bool empty)
{
    // The signal says whether the selection is empty, the handler wants to know whether there is
    // something to copy: hence the negation.
    handleCopyAvailable(!empty);
    const bool editable = isEditable();
    // Cell properties need a selected cell; the table's own properties need only an editable
    // window.
    if (m_cellPropertiesAction)
        m_cellPropertiesAction->setEnabled(!empty && editable);
    if (m_propertiesAction)
        m_propertiesAction->setEnabled(editable);
    if (!m_editor)
        return;
    // Pairs each action with the editor's question that decides it. A new row or column action
    // needs a line here, or its enabled state will not follow the selection.
    const QList<QPair<QAction *, bool (TableEdit::*)() const>> rowsAndColumns{
        {m_addRowAction, &TableEdit::canAddRow},
        {m_removeRowAction, &TableEdit::canRemoveRow},
        {m_moveRowUpAction, &TableEdit::canMoveRowUp},
        {m_moveRowDownAction, &TableEdit::canMoveRowDown},
        {m_addColumnAction, &TableEdit::canAddColumn},
        {m_removeColumnAction, &TableEdit::canRemoveColumn},
        {m_moveColumnLeftAction, &TableEdit::canMoveColumnLeft},
        {m_moveColumnRightAction, &TableEdit::canMoveColumnRight},
    };
    for (const auto &entry : rowsAndColumns) {
        // The editor is asked only when it is editable. data() is needed because QPointer has no
        // ->* operator of its own.
        if (entry.first)
            entry.first->setEnabled(editable && (m_editor.data()->*entry.second)());
    }
}

// Offers the window's own actions, so an entry does just what its tool bar button does. Disabled
// ones are left out, which makes the menu depend on the handlers above having kept the states
// current.
QMenu *TableEditMainWidget::buildContextMenu()
{
    auto *menu = new QMenu(this);
    // The menu deletes itself when closed, so callers must not keep the pointer. The shared
    // actions survive, since adding an existing action to a menu does not transfer its ownership.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // Tells whether the group added an entry, so that a separator follows only a group that is
    // there: with undo and redo both disabled the menu starts with the copy group.
    const auto addEnabled = [menu](const QList<QAction *> &actions) {
        bool any = false;
        for (QAction *action : actions) {
            if (action && action->isEnabled()) {
                menu->addAction(action);
                any = true;
            }
        }
        return any;
    };
    if (addEnabled({m_undoAction, m_redoAction}))
        menu->addSeparator();
    if (addEnabled({m_copyAction, m_cutAction, m_deleteAction, m_pasteAction}))
        menu->addSeparator();
    addEnabled({m_cellPropertiesAction, m_propertiesAction, m_addRowAction, m_addColumnAction, m_removeRowAction,
                m_removeColumnAction, m_moveRowUpAction, m_moveRowDownAction, m_moveColumnLeftAction,
                m_moveColumnRightAction});
    // A name belongs to one cell, so the entry appears only when exactly one is selected.
    if (m_editor && isEditable() && m_editor->currentCursor().cellCount() == 1) {
        menu->addSeparator();
        menu->addAction(tr("Edit &Name..."), this, &TableEditMainWidget::handleEditSelectedCellName);
    }
    return menu;
}

void TableEditMainWidget::handleTableViewContextMenuRequested(const QPoint &position)
{
    // popup() wants global screen coordinates and returns at once, which is why the menu lives on
    // the heap and cleans up after itself.
    buildContextMenu()->popup(position);
}

// --- commands this window offers without content

void TableEditMainWidget::linkToImage()
{
}

void TableEditMainWidget::linkToURL()
{
}

void TableEditMainWidget::handleFindClicked(const QString &, int)
{
}

void TableEditMainWidget::handleFindClearClicked()
{
}

// --- rows, columns and properties

void TableEditMainWidget::addRow()
{
    // The row and column slots check only that the window is editable; whether the step is
    // possible at this place shows in the action's state set by handleSelectionChanged.
    if (isEditable())
        m_editor->addRow();
}

void TableEditMainWidget::addColumn()
{
    if (isEditable())
        m_editor->addColumn();
}

void TableEditMainWidget::removeRow()
{
    if (isEditable())
        m_editor->removeRow();
}

void TableEditMainWidget::removeColumn()
{
    if (isEditable())
        m_editor->removeColumn();
}

void TableEditMainWidget::moveRowUp()
{
    if (isEditable())
        m_editor->moveRowUp();
}

void TableEditMainWidget::moveRowDown()
{
    if (isEditable())
        m_editor->moveRowDown();
}

void TableEditMainWidget::moveColumnLeft()
{
    if (isEditable())
        m_editor->moveColumnLeft();
}

void TableEditMainWidget::moveColumnRight()
{
    if (isEditable())
        m_editor->moveColumnRight();
}

void TableEditMainWidget::handleCellPropertiesClicked()
{
    if (isEditable())
        m_editor->cellProperties();
}

void TableEditMainWidget::handlePropertiesClicked()
{
    if (isEditable())
        m_editor->tableProperties();
}

void TableEditMainWidget::handleEditSelectedCellName()
{
    // Reached from the context menu, and checked again because the window may have become
    // read-only while the menu was open.
    if (isEditable())
        m_editor->editSelectedCellName();
}

void TableEditMainWidget::fileClose()
{
}

void TableEditMainWidget::closeEvent(QCloseEvent *event)
{
    // The close is accepted before closing() is emitted: the signal announces it to others, and
    // nothing in this handler refuses it.
    event->accept();
    emit closing();
}

} // namespace TableEditUI
} // namespace Orvan
