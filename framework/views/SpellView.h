#pragma once

#include "framework/views/ManagerWatchedView.h"
#include "framework/views/SpellCheckJob.h"

class QMenu;

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
}

namespace SpellMan {

// Mix-in of the views whose texts the spelling manager checks while they have focus: the
// view is the spell-check job a run walks.
class SpellView : public OrvanBase::ManagerWatchedView<OrvanBase::ManagerKind::Spelling>,
                  public SpellCheckerLib::SpellCheckJob
{
public:
    explicit SpellView(QObject *container);
    ~SpellView() override;

    // True when the view has selected items.
    virtual bool hasSelection() const = 0;

    // These reach the window's spelling manager and do nothing without it.
    void addSpellMenuActions(QMenu *menu, bool editBlocked);
    bool isSpellCheckerRunning() const;
    SpellCheckerLib::SpellChecker *spellChecker() const;
};

} // namespace SpellMan
} // namespace Orvan
