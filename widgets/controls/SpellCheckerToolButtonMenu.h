#pragma once

#include "widgets/controls/ToolButtonMenu.h"

#include <QPointer>

namespace Orvan {
namespace OrvanWidgets {

class Action;

// Spell checking, continuous checking ("&Underline") and, when asked for, the spell-checker
// options.
class SpellCheckerToolButtonMenu : public UIUtil::ToolButtonMenu
{
    Q_OBJECT
public:
    SpellCheckerToolButtonMenu(QWidget *parent, bool withOptions);
    ~SpellCheckerToolButtonMenu() override;

    void setSpellCheckToolTip(const QString &toolTip);
    // The button, the check entry and the continuous entry; the options stay available.
    void setEnabled(bool enabled);

    QAction *checkEntry() const;
    QAction *continuousEntry() const;
    QAction *optionsEntry() const;

signals:
    void spellCheckerTriggered();
    void continuousSpellCheckerEnabledToggled(bool enabled);
    void spellCheckerOptionsTriggered();

public slots:
    void setEnableSpellChecker(bool enabled);
    // Shows the state without announcing it.
    void setEnableContinousSpellChecker(bool enabled);
    void handleSpellCheckerTriggered();
    void handleContinousSpellCheckerEnabledToggled(bool enabled);

private:
    QPointer<Action> m_check;
    QPointer<Action> m_continuous;
    QPointer<Action> m_options;
};

} // namespace OrvanWidgets
} // namespace Orvan
