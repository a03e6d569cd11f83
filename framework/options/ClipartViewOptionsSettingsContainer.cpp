#include "framework/options/ClipartViewOptionsSettingsContainer.h"

#include "core/VariableContainer.h"
#include "core/VariableDefs.h"

#include <QVariant>

namespace Orvan {
namespace ClipartViewOptionsUI {

ClipartViewOptionsSettingsContainer::ClipartViewOptionsSettingsContainer(Orvan::Util::VariableContainer *store, Orvan::UIUtil::VariableTable *table)
    : SettingsContainer(store, table)
{
}

ClipartViewOptionsSettingsContainer::~ClipartViewOptionsSettingsContainer() = default;

void ClipartViewOptionsSettingsContainer::initVariables(bool tableRegistered)
{
    Q_UNUSED(tableRegistered)
}

bool ClipartViewOptionsSettingsContainer::adoptProgramLanguage(const QString &code)
{
    const QString language = code.left(2);
    const Util::VariableDef &definition = Util::VariableDefs::ClipartViewOptions::clipartviewlanguage;
    if (store() && store()->value(definition).toString() != language)
        store()->setVariable(definition, language);
    return true;
}

} // namespace ClipartViewOptionsUI
} // namespace Orvan
