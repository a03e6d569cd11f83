/*
 * Builds a button whose menu offers list styles from a fixed table, and reports the style the user
 * picks. The table, the handler array and m_entries share one index, which ties an entry's text
 * and icon to its style and slot. A click goes from the action's triggered signal through its slot
 * to report, which emits styleActivated. In the other direction, setStyle brings the check marks
 * and the button in line with a given style without reporting it back.
 */
#include "widgets/controls/ListStyleToolButtonMenu.h"

#include "widgets/IconLookup.h"
#include "widgets/controls/Action.h"

#include <QMenu>

namespace Orvan {
namespace OrvanWidgets {

namespace {

struct ListStyleEntry
{
    const char *iconName;
    const char *menuText;
    // Needed where the menu text has an & marking its shortcut key, which should not appear in the
    // help text.
    const char *whatsThis; // null: the menu text
    QTextListFormat::Style style;
    QChar bullet;           // put into "Bullets (%1)" after translation
};

// The order is the menu order and must match the handlers in the constructor. There must be
// EntryCount rows, as the loops read that many. The disc comes first because the button starts
// with entry 0 and returns to it for style 0. The translation context must be this class's full
// name for tr() to find the texts.
const ListStyleEntry kListStyleEntries[] = {
    {"listbulletdisc", QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "Bullets (%1)"), nullptr,
     QTextListFormat::ListDisc, QChar(0x25CF)},
    {"listbulletsquare", QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "Bullets (%1)"), nullptr,
     QTextListFormat::ListSquare, QChar(0x25A0)},
    {"listbulletcircle", QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "Bullets (%1)"), nullptr,
     QTextListFormat::ListCircle, QChar(0x25CB)},
    {"listdecimal", QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (&1,2,3)"),
     QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (1,2,3)"), QTextListFormat::ListDecimal,
     QChar()},
    {"listalphalower", QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (&a,b,c)"),
     QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (a,b,c)"),
     QTextListFormat::ListLowerAlpha, QChar()},
    {"listalphaupper", QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (A,&B,C)"),
     QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (A,B,C)"),
     QTextListFormat::ListUpperAlpha, QChar()},
    {"listromanlower", QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (&i,ii,iii)"),
     QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (i,ii,iii)"),
     QTextListFormat::ListLowerRoman, QChar()},
    {"listromanupper", QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "Lis&t (I,II,III)"),
     QT_TRANSLATE_NOOP("Orvan::OrvanWidgets::ListStyleToolButtonMenu", "List (I,II,III)"),
     QTextListFormat::ListUpperRoman, QChar()},
};

} // namespace

ListStyleToolButtonMenu::ListStyleToolButtonMenu(QWidget *parent)
    : UIUtil::ToolButtonMenu(parent)
{
    menu()->setTitle(tr("List Style"));
    using Handler = void (ListStyleToolButtonMenu::*)(bool);
    const Handler handlers[EntryCount] = {
        &ListStyleToolButtonMenu::handleBulletDiscActivated,  &ListStyleToolButtonMenu::handleBulletSquareActivated,
        &ListStyleToolButtonMenu::handleBulletCircleActivated, &ListStyleToolButtonMenu::handleDecimalActivated,
        &ListStyleToolButtonMenu::handleAlphaLowerActivated,  &ListStyleToolButtonMenu::handleAlphaUpperActivated,
        &ListStyleToolButtonMenu::handleRomanLowerActivated,  &ListStyleToolButtonMenu::handleRomanUpperActivated,
    };
    // The entries belong to the widget the menu serves; without one, to the button.
    QObject *owner = parent ? static_cast<QObject *>(parent) : this;
    for (int i = 0; i < EntryCount; ++i) {
        const ListStyleEntry &entry = kListStyleEntries[i];
        QString text = tr(entry.menuText);
        // The bullet goes in after translation, so the three bullet entries share one text to
        // translate: "Bullets (%1)" becomes "Bullets (●)" for the disc.
        if (!entry.bullet.isNull())
            text = text.arg(entry.bullet);
        auto *action = new Action(databaseIcon(QString::fromLatin1(entry.iconName)), text, owner);
        action->setWhatsThis(entry.whatsThis ? tr(entry.whatsThis) : text);
        action->setToolTip(tr("List Style"));
        // No action group makes the entries exclusive, since a group would normally not let the
        // user uncheck the current style. setStyle does it by checking one entry and unchecking
        // the others.
        action->setCheckable(true);
        menu()->addAction(action);
        // triggered carries the state after the click and, unlike toggled, is not emitted when
        // code changes the check mark.
        connect(action, &QAction::triggered, this, handlers[i]);
        m_entries[i] = action;
    }
    setDefaultAction(m_entries[0].data());
}

ListStyleToolButtonMenu::~ListStyleToolButtonMenu() = default;

QList<QAction *> ListStyleToolButtonMenu::entries() const
{
    // Destroyed entries are kept as null, so a position in the list still matches the table.
    QList<QAction *> result;
    for (const QPointer<Action> &entry : m_entries)
        result.append(entry.data());
    return result;
}

void ListStyleToolButtonMenu::setEnabled(bool enabled)
{
    // QWidget's setEnabled is not virtual: a call through a base class pointer reaches only the
    // button and leaves the entries as they are.
    QToolButton::setEnabled(enabled);
    for (const QPointer<Action> &entry : m_entries) {
        if (entry)
            entry->setEnabled(enabled);
    }
}

void ListStyleToolButtonMenu::setStyle(int style)
{
    // Stays -1 for style 0, which has no row in the table. ListSquare gives 1, so only the second
    // entry is checked and shown. With 0 no index equals -1, so all are unchecked and entry 0 is
    // shown; an unknown value returns before anything changes.
    int found = -1;
    for (int i = 0; i < EntryCount; ++i) {
        if (kListStyleEntries[i].style == style)
            found = i;
    }
    if (found < 0 && style != 0)
        return;
    for (int i = 0; i < EntryCount; ++i)
        setActionCheckedSilently(m_entries[i].data(), i == found);
    // If the entry has been destroyed, the button keeps the action it had.
    if (Action *shown = m_entries[found < 0 ? 0 : found].data())
        setDefaultAction(shown);
}

void ListStyleToolButtonMenu::report(QTextListFormat::Style style, bool on)
{
    // Clicking the checked decimal entry unchecks it, so on is false and style 0 goes out.
    emit styleActivated(on ? style : QTextListFormat::Style(0));
}

void ListStyleToolButtonMenu::handleBulletDiscActivated(bool on)
{
    report(QTextListFormat::ListDisc, on);
}

void ListStyleToolButtonMenu::handleBulletSquareActivated(bool on)
{
    report(QTextListFormat::ListSquare, on);
}

void ListStyleToolButtonMenu::handleBulletCircleActivated(bool on)
{
    report(QTextListFormat::ListCircle, on);
}

void ListStyleToolButtonMenu::handleDecimalActivated(bool on)
{
    report(QTextListFormat::ListDecimal, on);
}

void ListStyleToolButtonMenu::handleAlphaLowerActivated(bool on)
{
    report(QTextListFormat::ListLowerAlpha, on);
}

void ListStyleToolButtonMenu::handleAlphaUpperActivated(bool on)
{
    report(QTextListFormat::ListUpperAlpha, on);
}

void ListStyleToolButtonMenu::handleRomanLowerActivated(bool on)
{
    report(QTextListFormat::ListLowerRoman, on);
}

// Serves the last entry, index EntryCount - 1. A further style needs a slot like this one, a table
// row, a place in the handler array and a larger EntryCount.
void ListStyleToolButtonMenu::handleRomanUpperActivated(bool on)
{
    report(QTextListFormat::ListUpperRoman, on);
}

} // namespace OrvanWidgets
} // namespace Orvan
