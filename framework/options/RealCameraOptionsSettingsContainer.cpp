/*
 * Hands the store and table to the SettingsContainer base and keeps initVariables as an empty
 * phase, so calling it with either flag value changes nothing.
 */
#include "framework/options/RealCameraOptionsSettingsContainer.h"

namespace Orvan {
namespace RealCameraOptionsUI {

RealCameraOptionsSettingsContainer::RealCameraOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

RealCameraOptionsSettingsContainer::~RealCameraOptionsSettingsContainer() = default;

void RealCameraOptionsSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

} // namespace RealCameraOptionsUI
} // namespace Orvan
