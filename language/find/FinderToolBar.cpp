/*
 * Builds a tool bar with an editable text field, a button whose menu holds the kinds of search and
 * their options, and an optional close button. Every search passes through find, which records the
 * text, adds the ticked options to the flags, makes that kind the button's default and emits
 * findClicked; the searching is left to the receiver. The texts are shared through
 * FindStringsSingleton: a new one stored there comes back through handleStringsChanged, in this
 * bar and in others, and refills the field's list.
 */
#include "language/find/FinderToolBar.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/managers/WidgetActivationSwitcherQueue.h"
#include "language/find/FindStringsSingleton.h"
#include "widgets/controls/ToolButtonMenu.h"

#include <QAction>
#include <QComboBox>
#include <QKeySequence>
#include <QLineEdit>
#include <QMenu>
#include <QToolButton>

namespace Orvan {
namespace FindLib {

namespace {

QIcon findIcon(const char *name)
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    return icons ? icons->icon(QLatin1String(name)) : QIcon();
}

} // namespace

FinderToolBar::FinderToolBar(QWidget *parent, const QString &title, bool closable, int iconSize)
    : FinderToolBarIF(title, parent)
    , m_closable(closable)
    , m_iconSize(iconSize)
{
    setObjectName(QStringLiteral("FinderToolBar"));
    setWindowTitle(title);
    setIconSize(QSize(iconSize, iconSize));
    setContentsMargins(10, 0, 10, 0);

    FindStringsSingleton *recent = FindStringsSingleton::instance();
    connect(recent, &FindStringsSingleton::stringsChanged, this, &FinderToolBar::handleStringsChanged);

    m_findCombo = new QComboBox(this);
    m_findCombo->setObjectName(QStringLiteral("findcombo"));
    m_findCombo->setEditable(true);
    // The list is the shared one of recent texts; Return searches instead of adding to it.
    m_findCombo->setInsertPolicy(QComboBox::NoInsert);
    m_findCombo->setMinimumContentsLength(10);
    m_findCombo->setFocusPolicy(Qt::ClickFocus);
    m_findCombo->setToolTip(QStringLiteral("Text to find"));
    m_findCombo->addItems(recent->strings());
    // Adding items to an empty combo box selects the first one; without this the bar would open
    // with an old text in its field.
    m_findCombo->setCurrentIndex(-1);
    // Typing here leaves the view that had the focus the one the search acts on.
    UIUtil::WidgetActivationSwitcherQueue::instance()->addIgnoredWidget(m_findCombo, false);
    addWidget(m_findCombo);

    // Must exist before the first makeAction call, which puts the action into this button's menu.
    // It is made without a parent because addWidget gives it to the bar.
    m_findButton = new UIUtil::ToolButtonMenu(nullptr);
    m_findButton->setIconSize(QSize(iconSize, iconSize));
    addWidget(m_findButton);
    if (closable) {
        m_closeButton = new QToolButton;
        m_closeButton->setText(tr("Close"));
        m_closeButton->setIcon(findIcon("closetoolbar"));
        m_closeButton->setIconSize(QSize(iconSize, iconSize));
        m_closeButton->setAutoRaise(true);
        m_closeButton->setWhatsThis(tr("Close the find toolbar."));
        m_closeButton->setToolTip(tr("Click to close the find toolbar."));
        connect(m_closeButton.data(), &QToolButton::clicked, this, &FinderToolBar::hideToolBar);
        addWidget(m_closeButton);
    }

    m_findAllAction = makeAction("search", tr("Find All"), tr("Click to find all occurrences of the text."),
                                 tr("Find all occurrences"));
    connect(m_findAllAction.data(), &QAction::triggered, this, &FinderToolBar::findAll);
    m_findNextAction = makeAction("searchnext", tr("Find Next"), tr("Find next occurrence of the text."),
                                  tr("Find next occurrence"));
    connect(m_findNextAction.data(), &QAction::triggered, this, &FinderToolBar::findNext);
    m_findPreviousAction = makeAction("searchprevious", tr("Find Previous"), tr("Find previous occurrence of the text."),
                                      tr("Find previous occurrence"));
    connect(m_findPreviousAction.data(), &QAction::triggered, this, &FinderToolBar::findPrevious);
    m_clearAction = makeAction("delete", tr("Clear"), tr("Clear the list."), tr("Clear the list"));
    connect(m_clearAction.data(), &QAction::triggered, this, &FinderToolBar::clear);
    m_caseSensitiveAction = makeAction(nullptr, tr("Case sensitive?"), tr("If ticked, search will be case sensitive."),
                                       tr("Case sensitive search?"));
    m_caseSensitiveAction->setCheckable(true);
    m_wholeWordsAction = makeAction(nullptr, tr("Whole words only?"), tr("If ticked, only whole words will be found."),
                                    tr("Find only whole words?"));
    m_wholeWordsAction->setCheckable(true);

    // Until a first search is made, the button and Return look for the next occurrence.
    m_findButton->setDefaultAction(m_findNextAction);
    m_findNextAction->setShortcut(QKeySequence(tr("Ctrl+F", "Find Next")));

    // Return in the text field repeats the button's search, as the button does.
    connect(m_findCombo->lineEdit(), &QLineEdit::returnPressed, this, [this] {
        if (m_findButton && m_findButton->defaultAction())
            m_findButton->defaultAction()->trigger();
    });
}

FinderToolBar::~FinderToolBar() = default;

void FinderToolBar::registerCreator()
{
    // Bars made through this creator are not closable and so get no close button, unlike the one
    // FindManager makes itself.
    FinderToolBarIF::setCreator([](QWidget *parent, const QString &title, int buttonSize) -> FinderToolBarIF * {
        return new FinderToolBar(parent, title, false, buttonSize);
    });
}

QAction *FinderToolBar::makeAction(const char *icon, const QString &text, const QString &whatsThis,
                                   const QString &toolTip)
{
    // A null icon name gives an action without an icon, as the two options use. The bar owns the
    // action; adding it to the menu does not pass ownership on.
    auto *action = new QAction(icon ? findIcon(icon) : QIcon(), text, this);
    action->setWhatsThis(whatsThis);
    action->setToolTip(toolTip);
    m_findButton->menu()->addAction(action);
    return action;
}

void FinderToolBar::setFindEnabled(bool enabled)
{
    if (m_findCombo)
        m_findCombo->setEnabled(enabled);
    if (m_findAllAction)
        m_findAllAction->setEnabled(enabled);
}

void FinderToolBar::findAll()
{
    find(m_findAllAction, MarkAll | Forwards);
}

void FinderToolBar::findNext()
{
    find(m_findNextAction, Forwards);
}

void FinderToolBar::findPrevious()
{
    // Searching backwards has no flag of its own: it is the absence of Forwards, so 0 is a
    // complete value to which find adds the options.
    find(m_findPreviousAction, 0);
}

void FinderToolBar::find(QAction *action, int flags)
{
    if (!m_findCombo || !action)
        return;
    // Copied before addString, whose signal makes handleStringsChanged rebuild the combo box
    // before the call returns.
    const QString text = m_findCombo->currentText();
    // The comparison respects case, so "Word" is stored beside "word". An empty text may get as
    // far as addString, which ignores it.
    if (m_findCombo->findText(text, Qt::MatchExactly | Qt::MatchCaseSensitive) < 0)
        FindStringsSingleton::instance()->addString(text);
    if (m_wholeWordsAction && m_wholeWordsAction->isChecked())
        flags |= WholeWords;
    if (m_caseSensitiveAction && m_caseSensitiveAction->isChecked())
        flags |= CaseSensitive;
    // The button, and "Ctrl+F", repeat the last kind of search.
    m_findButton->setDefaultAction(action);
    // "Ctrl+F" moves between two actions and is taken from one before the other gets it: Qt treats
    // a shortcut held by two active actions as ambiguous and triggers neither. After Find All the
    // key goes to Find Next.
    if (action == m_findPreviousAction) {
        m_findNextAction->setShortcut(QKeySequence());
        m_findPreviousAction->setShortcut(QKeySequence(tr("Ctrl+F", "Find Previous")));
    } else {
        m_findPreviousAction->setShortcut(QKeySequence());
        m_findNextAction->setShortcut(QKeySequence(tr("Ctrl+F", "Find Next")));
    }
    // Without a text there is nothing to send, so the field gets the focus. The chosen kind is
    // already the default by now, and typing a text and pressing Return runs it.
    if (text.isEmpty())
        setFocus();
    else
        emit findClicked(text, flags);
}

void FinderToolBar::clear()
{
    if (m_findCombo) {
        // Empties this bar's list only. The shared texts stay in the singleton, and the next
        // change signalled there fills the list again.
        m_findCombo->clear();
        m_findCombo->clearEditText();
    }
    emit clearClicked();
}

void FinderToolBar::hideToolBar()
{
    // The visibility signal that follows lets FindManager show its command again and clear the
    // find in the view.
    hide();
}

void FinderToolBar::setFocus()
{
    // The click-only focus policy keeps the field out of the Tab order but does not stop a direct
    // call like this one.
    if (m_findCombo)
        m_findCombo->setFocus(Qt::OtherFocusReason);
}

void FinderToolBar::handleStringsChanged(const QStringList &strings)
{
    if (!m_findCombo)
        return;
    // clear() empties the edit field along with the list, so the text is saved first.
    const QString remembered = m_findCombo->currentText();
    m_findCombo->clear();
    m_findCombo->addItems(strings);
    // A text typed and not yet searched stays in the field; an empty field stays empty
    // rather than adding an empty entry.
    if (!remembered.isEmpty() && !strings.contains(remembered, Qt::CaseSensitive))
        m_findCombo->addItem(remembered);
    // With "cat" in the field and the new list "ant", "dog", "cat" has been appended as the third
    // entry and index 2 is selected. An empty field normally finds no entry, and the resulting -1
    // undoes the selection of the first item that addItems made.
    const int index = m_findCombo->findText(remembered, Qt::MatchExactly | Qt::MatchCaseSensitive);
    m_findCombo->setCurrentIndex(index);
    if (index < 0)
        m_findCombo->setEditText(remembered);
}

} // namespace FindLib
} // namespace Orvan
