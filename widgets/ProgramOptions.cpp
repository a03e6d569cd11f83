/*
 * Gives widgets the application environment as their option store, together with the signaller
 * through which that store reports changed options.
 */
#include "widgets/ProgramOptions.h"

#include "framework/app/AppEnv.h"
#include "framework/options/OptionsSettingsContainer.h"

namespace Orvan {
namespace OrvanWidgets {

OptionsUI::OptionsSettingsContainer *programOptions()
{
    return OrvanBase::AppEnv::instance();
}

OptionsUI::OptionsSignaller *programOptionsSignaller()
{
    return programOptions()->signaller();
}

} // namespace OrvanWidgets
} // namespace Orvan
