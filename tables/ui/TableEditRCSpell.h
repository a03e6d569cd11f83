#pragma once

#include "tables/ui/TableEditRC.h"

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
}
namespace TableEditUI {

class TableSpellCheckJob;

// The rich table editor whose value line is spell-checked with the given checker, once the
// language tools provide one; without a checker it is the rich table editor as it is. Its
// cells' texts form a spell-check job that a window's spell check runs.
class TableEditRCSpell : public TableEditRC
{
    Q_OBJECT
public:
    TableEditRCSpell(Orvan::SpellCheckerLib::SpellChecker *spellChecker, QWidget *parent,
                     Orvan::UIUtil::ResourceContainer *resources, bool showCellNameBar, bool tableFollows = false);
    ~TableEditRCSpell() override;

    // The editor's own job, started afresh by every run.
    TableSpellCheckJob *spellCheckJob() const { return m_spellCheckJob; }

private:
    TableSpellCheckJob *m_spellCheckJob;
};

} // namespace TableEditUI
} // namespace Orvan
