/*
 * Forwards a view's spelling requests to the spelling manager found through the container the view
 * watches. The manager is looked up again on every call rather than kept, so no pointer to it has
 * to be maintained here. Each caller tests the lookup for null before using it.
 */
#include "framework/views/SpellView.h"

#include "framework/managers/ManagerLookup.h"
#include "framework/views/SpellManagerIF.h"

namespace Orvan {
namespace SpellMan {

namespace {

SpellManagerIF *spellManagerOf(const QObject *container)
{
    return OrvanBase::managerInterface<SpellManagerIF>(container, OrvanBase::ManagerKind::Spelling);
}

} // namespace

SpellCheckerLib::SpellChecker *spellCheckerOf(const QObject *container)
{
    SpellManagerIF *manager = spellManagerOf(container);
    return manager ? manager->spellChecker() : nullptr;
}

SpellView::SpellView(QObject *container)
    : ManagerWatchedView(container)
{
}

SpellView::~SpellView() = default;

void SpellView::addSpellMenuActions(QMenu *menu, bool editBlocked)
{
    if (SpellManagerIF *manager = spellManagerOf(watchedContainer()))
        manager->addSpellMenuActions(this, menu, editBlocked);
}

bool SpellView::isSpellCheckerRunning() const
{
    SpellManagerIF *manager = spellManagerOf(watchedContainer());
    // Without a manager this is false, the same answer as for a checker that isn't running.
    return manager && manager->isSpellCheckerRunning();
}

SpellCheckerLib::SpellChecker *SpellView::spellChecker() const
{
    return spellCheckerOf(watchedContainer());
}

} // namespace SpellMan
} // namespace Orvan
