#include "framework/options/DocumentOptionsContainer.h"

namespace Orvan {
namespace Document {

namespace {

// The document options' default texts; the owning area adds its rows here.
const Orvan::UIUtil::SettingDefault defaultTable[] = {
    {nullptr, nullptr},
};

} // namespace

DocumentOptionsContainer::DocumentOptionsContainer(Orvan::Util::VariableContainer *store,
                                                   Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
    initVariables(0);
}

DocumentOptionsContainer::~DocumentOptionsContainer() = default;

void DocumentOptionsContainer::initVariables(int phase)
{
    if (phase == 0)
        addVariables(defaultTable);
}

} // namespace Document
} // namespace Orvan
