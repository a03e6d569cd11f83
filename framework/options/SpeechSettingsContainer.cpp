#include "framework/options/SpeechSettingsContainer.h"

namespace Orvan {
namespace SpeechOptionsUI {

SpeechSettingsContainer::SpeechSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

SpeechSettingsContainer::~SpeechSettingsContainer() = default;

void SpeechSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

bool SpeechSettingsContainer::setSpeechLanguageFromLocale(const QString &code)
{
    Q_UNUSED(code)
    return true;
}

} // namespace SpeechOptionsUI
} // namespace Orvan
