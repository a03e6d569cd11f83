#include "framework/options/ZoteroOptionsContainer.h"

namespace Orvan {
namespace ZoteroOptionsUI {

ZoteroOptionsContainer::ZoteroOptionsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

ZoteroOptionsContainer::~ZoteroOptionsContainer() = default;

void ZoteroOptionsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace ZoteroOptionsUI
} // namespace Orvan
