#pragma once

#include "tables/ui/TableEditRC.h"

namespace Orvan {
namespace SpellCheckerLib {
class SpellChecker;
}
namespace TableEditUI {

// The rich table editor whose value line is spell-checked with the given checker, once the
// language tools provide one; without a checker it is the rich table editor as it is.
class TableEditRCSpell : public TableEditRC
{
    Q_OBJECT
public:
    TableEditRCSpell(Orvan::SpellCheckerLib::SpellChecker *spellChecker, QWidget *parent,
                     Orvan::UIUtil::ResourceContainer *resources, bool showCellNameBar);
    ~TableEditRCSpell() override;
};

} // namespace TableEditUI
} // namespace Orvan
