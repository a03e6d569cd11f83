#include "tables/ui/TableEditRCSpell.h"

#include "framework/views/SpellLineEditIF.h"
#include "tables/ui/TableSpellCheckJob.h"

namespace Orvan {
namespace TableEditUI {

TableEditRCSpell::TableEditRCSpell(Orvan::SpellCheckerLib::SpellChecker *spellChecker, QWidget *parent,
                                   Orvan::UIUtil::ResourceContainer *resources, bool showCellNameBar,
                                   bool tableFollows)
    : TableEditRC(parent, resources, showCellNameBar, tableFollows)
    , m_spellCheckJob(new TableSpellCheckJob(this))
{
    // The adapter lives beside the editor, under the same parent (the editor's own without
    // one); nothing here keeps it.
    if (spellChecker)
        SpellCheckerLib::SpellLineEditIF::create(valueLine(), spellChecker, parent ? static_cast<QObject *>(parent) : this);
}

TableEditRCSpell::~TableEditRCSpell() = default;

} // namespace TableEditUI
} // namespace Orvan
