#include "tables/ui/TableEditRCSpell.h"

namespace Orvan {
namespace TableEditUI {

TableEditRCSpell::TableEditRCSpell(Orvan::SpellCheckerLib::SpellChecker *, QWidget *parent,
                                   Orvan::UIUtil::ResourceContainer *resources, bool showCellNameBar)
    : TableEditRC(parent, resources, showCellNameBar)
{
}

TableEditRCSpell::~TableEditRCSpell() = default;

} // namespace TableEditUI
} // namespace Orvan
