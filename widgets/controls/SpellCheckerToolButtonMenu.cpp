/*
 * Builds a tool button whose menu holds a spell check entry, a checkable entry for continuous
 * checking and optionally one for the options, and turns their activation into signals of the
 * button. No checking happens here: listeners connect to the button's signals and do the work. The
 * check entry is the default action, so it supplies the button's look and is what a click on the
 * button triggers. Entries are held by guarded pointers because their owner may be the parent
 * widget, whose lifetime differs from the button's.
 */
#include "widgets/controls/SpellCheckerToolButtonMenu.h"

#include "widgets/IconLookup.h"
#include "widgets/controls/Action.h"

#include <QMenu>

namespace Orvan {
namespace OrvanWidgets {

SpellCheckerToolButtonMenu::SpellCheckerToolButtonMenu(QWidget *parent, bool withOptions)
    : UIUtil::ToolButtonMenu(parent)
{
    const QString title = tr("Spell Checking");
    menu()->setTitle(title);
    // The entries belong to the widget the menu serves; without one, to the button.
    QObject *owner = parent ? static_cast<QObject *>(parent) : this;

    m_check = new Action(databaseIcon(QStringLiteral("spellcheck")), tr("Sp&ell Check"), owner);
    m_check->setWhatsThis(tr("Check Spelling"));
    m_check->setToolTip(title);
    menu()->addAction(m_check.data());
    connect(m_check.data(), &QAction::triggered, this, &SpellCheckerToolButtonMenu::spellCheckerTriggered);
    connect(m_check.data(), &QAction::triggered, this, &SpellCheckerToolButtonMenu::handleSpellCheckerTriggered);

    m_continuous = new Action(databaseIcon(QStringLiteral("spellcheckcontinuous")), tr("&Underline"), owner);
    m_continuous->setWhatsThis(tr("When enabled, the program will underline any misspelled words."));
    m_continuous->setToolTip(title);
    m_continuous->setCheckable(true);
    // Set before the connections below are made, so the initial state is not announced as a
    // change.
    m_continuous->setChecked(true);
    menu()->addAction(m_continuous.data());
    // The signal is connected ahead of the button's own slot, and Qt calls connections in the
    // order they were made, so listeners hear of a change before that slot runs.
    connect(m_continuous.data(), &QAction::toggled, this,
            &SpellCheckerToolButtonMenu::continuousSpellCheckerEnabledToggled);
    connect(m_continuous.data(), &QAction::toggled, this,
            &SpellCheckerToolButtonMenu::handleContinousSpellCheckerEnabledToggled);

    if (withOptions) {
        m_options = new Action(databaseIcon(QStringLiteral("optionswrench")), tr("Spell Checker &Options"), owner);
        m_options->setWhatsThis(tr("Opens the spell checker options."));
        menu()->addAction(m_options.data());
        connect(m_options.data(), &QAction::triggered, this,
                &SpellCheckerToolButtonMenu::spellCheckerOptionsTriggered);
    }
    // From here on the button copies icon, tool tip and enabled state from the check entry, and
    // follows later changes to it.
    setDefaultAction(m_check.data());
}

SpellCheckerToolButtonMenu::~SpellCheckerToolButtonMenu() = default;

// Null once the entry's owner has destroyed it, which can happen before the button itself goes.
QAction *SpellCheckerToolButtonMenu::checkEntry() const
{
    return m_check.data();
}

QAction *SpellCheckerToolButtonMenu::continuousEntry() const
{
    return m_continuous.data();
}

// Null when the button was built without options, so callers must check it.
QAction *SpellCheckerToolButtonMenu::optionsEntry() const
{
    return m_options.data();
}

// The check entry is the default action, so the new text becomes the button's tool tip as well as
// the entry's.
void SpellCheckerToolButtonMenu::setSpellCheckToolTip(const QString &toolTip)
{
    if (m_check)
        m_check->setToolTip(toolTip);
}

// Hides the non-virtual QWidget::setEnabled(), so a call through a base pointer leaves the
// continuous entry as it was.
void SpellCheckerToolButtonMenu::setEnabled(bool enabled)
{
    QToolButton::setEnabled(enabled);
    for (Action *entry : {m_check.data(), m_continuous.data()}) {
        if (entry)
            entry->setEnabled(enabled);
    }
}

void SpellCheckerToolButtonMenu::setEnableSpellChecker(bool enabled)
{
    setActionCheckedSilently(m_check.data(), enabled);
}

// A plain setChecked() would emit toggled on a change, which the constructor forwards to
// listeners; code that sets the state in answer to that signal would then hear its own change.
void SpellCheckerToolButtonMenu::setEnableContinousSpellChecker(bool enabled)
{
    setActionCheckedSilently(m_continuous.data(), enabled);
}

void SpellCheckerToolButtonMenu::handleSpellCheckerTriggered()
{
}

void SpellCheckerToolButtonMenu::handleContinousSpellCheckerEnabledToggled(bool)
{
}

} // namespace OrvanWidgets
} // namespace Orvan
