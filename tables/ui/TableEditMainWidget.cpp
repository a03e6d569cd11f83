/*
 * Wraps one table editor in a window and keeps the undo, redo and delete actions in step with what
 * that editor allows. A triggered action runs the editor's slot and then updateActions(); the
 * editor's own change signals lead there too, and it combines the editor's answers with the
 * window's read-only flag. The editor is held by a guarded pointer, so code that runs after
 * construction checks it before use. A window made without tool bars has no actions, which
 * updateActions() allows for.
 */
#include "tables/ui/TableEditMainWidget.h"

#include "tables/model/Table.h"
#include "tables/ui/TableEditRCSpell.h"
#include "widgets/IconLookup.h"

#include <QAction>
#include <QCloseEvent>
#include <QKeySequence>
#include <QSize>
#include <QToolBar>

namespace Orvan {
namespace TableEditUI {

namespace {

// Tool buttons when neither the caller nor the options say otherwise.
const int DefaultButtonSize = 22;

} // namespace

TableEditMainWidget::TableEditMainWidget(Orvan::SpellCheckerLib::SpellChecker *spellChecker,
                                         Orvan::UIUtil::ResourceContainer *resources, Orvan::TableLib::Table *table,
                                         int buttonSize, QWidget *parent, TableEdit *editor, bool withToolBars)
    : MainWidget(parent, false, true, true)
    , m_editor(editor ? editor : new TableEditRCSpell(spellChecker, this, resources, true))
{
    // A null table leaves the editor with whatever table it already has, which matters when the
    // caller passes in its own editor.
    if (table)
        m_editor->setTable(table);
    setCentralWidget(m_editor);
    // Focus given to the window goes on to the editor, so typing works without a click into it.
    setFocusProxy(m_editor);
    // Only a negative size means the default: -1 gives 22, while 0 is passed on as it is.
    if (withToolBars)
        createEditActions(buttonSize < 0 ? DefaultButtonSize : buttonSize);
}

TableEditMainWidget::~TableEditMainWidget() = default;

void TableEditMainWidget::createEditActions(int buttonSize)
{
    setToolBarIconSize(buttonSize);
    QToolBar *toolBar = createToolBar(tr("Edit Actions"));
    m_toolBars.append(toolBar);
    const auto make = [this, toolBar](const char *icon, const QString &text, const QKeySequence &shortcut) {
        auto *action = new QAction(Orvan::OrvanWidgets::databaseIcon(QLatin1String(icon)), text, this);
        action->setShortcut(shortcut);
        // Active wherever the focus is in this window.
        action->setShortcutContext(Qt::WidgetWithChildrenShortcut);
        // The shortcut context counts the widgets an action was added to. With the tool bar alone,
        // the keys would work only while the focus was in the tool bar.
        addAction(action);
        toolBar->addAction(action);
        return action;
    };
    // The key sequences go through tr() as well, so a translation can choose other keys; the
    // second argument only tells the translator the context.
    m_undoAction = make("undo", tr("&Undo"), QKeySequence(tr("Ctrl+Z", "Edit|Undo")));
    m_redoAction = make("redo", tr("&Redo"), QKeySequence(tr("Ctrl+Y", "Edit|Redo")));
    // The Delete key belongs to the grid, which clears the selected cells itself.
    m_deleteAction = make("delete", tr("&Delete"), QKeySequence());
    connect(m_undoAction, &QAction::triggered, m_editor.data(), &TableEdit::undo);
    connect(m_redoAction, &QAction::triggered, m_editor.data(), &TableEdit::redo);
    connect(m_deleteAction, &QAction::triggered, m_editor.data(), &TableEdit::editDelete);
    // Connected after the editor's slots on purpose: slots run in the order of their connection,
    // so the states are read once the command has been carried out.
    for (QAction *action : {m_undoAction.data(), m_redoAction.data(), m_deleteAction.data()})
        connect(action, &QAction::triggered, this, &TableEditMainWidget::updateActions);
    connect(m_editor.data(), &TableEdit::tableChanged, this, &TableEditMainWidget::updateActions);
    connect(m_editor.data(), &TableEdit::cursorPositionChanged, this, &TableEditMainWidget::updateActions);
    connect(m_editor.data(), &TableEdit::undoAvailableChanged, this, &TableEditMainWidget::updateActions);
    connect(m_editor.data(), &TableEdit::redoAvailableChanged, this, &TableEditMainWidget::updateActions);
    // The signals report changes only, so the first state has to be fetched here.
    updateActions();
}

TableEdit *TableEditMainWidget::tableEdit() const
{
    return m_editor.data();
}

void TableEditMainWidget::updateActions()
{
    const TableEdit *editor = m_editor.data();
    // Without an editor, or while read-only, all three actions are disabled, whatever the editor
    // would answer. An empty tool tip makes QAction fall back to its own text.
    const bool editable = editor && !m_readOnly;
    if (m_undoAction) {
        m_undoAction->setEnabled(editable && editor->canUndo());
        m_undoAction->setToolTip(editor ? editor->undoText() : QString());
    }
    if (m_redoAction) {
        m_redoAction->setEnabled(editable && editor->canRedo());
        m_redoAction->setToolTip(editor ? editor->redoText() : QString());
    }
    if (m_deleteAction)
        m_deleteAction->setEnabled(editable && editor->canDelete());
}

void TableEditMainWidget::setReadOnly(bool readOnly)
{
    // The flag starts as false, so setReadOnly(false) on a new window changes nothing, not even in
    // the editor.
    if (readOnly == m_readOnly)
        return;
    m_readOnly = readOnly;
    for (QWidget *toolBar : qAsConst(m_toolBars))
        toolBar->setVisible(!readOnly);
    if (m_editor)
        m_editor->setReadOnly(readOnly);
    // Hiding the tool bars does not silence the shortcuts, because the actions belong to the
    // window too; disabling them here does. The flag must already be set by now.
    updateActions();
}

// Only kept as the editor's base style: changing the table here would record a change on
// merely opening the window.
void TableEditMainWidget::setDefaultTextColor(const QColor &colour)
{
    m_defaultColor = colour;
    if (m_editor)
        m_editor->setBaseStyle(m_defaultFont, m_defaultColor);
}

void TableEditMainWidget::setDefaultFont(const QFont &font)
{
    // The editor takes font and colour as a pair, so both are kept and the one set earlier is sent
    // along again.
    m_defaultFont = font;
    if (m_editor)
        m_editor->setBaseStyle(m_defaultFont, m_defaultColor);
}

void TableEditMainWidget::setStyleColors(const QColor &, const QColor &, const QColor &,
                                         const QColor &findBackground, const QColor &findText)
{
    m_findBackground = findBackground;
    m_findText = findText;
}

void TableEditMainWidget::fileClose()
{
    close();
}

void TableEditMainWidget::closeEvent(QCloseEvent *event)
{
    // The window never refuses to close. Listeners to closing() run inside the event, before the
    // window is hidden.
    event->accept();
    emit closing();
}

} // namespace TableEditUI
} // namespace Orvan
