#include "framework/pages/OptionsPageLock.h"

#include "framework/dialogs/PasswordDialog.h"
#include "framework/options/OptionsSettingsContainer.h"

namespace Orvan {
namespace OrvanUtil {

bool OptionsPageLock::canShowGeneralPage(OptionsUI::OptionsSettingsContainer &options, QWidget *parent)
{
    if (!options.protectToolsOptionsGeneral() || options.protectToolsOptions())
        return true;
    return UIUtil::PasswordDialog::checkPassword(options.password(), 3, parent);
}

} // namespace OrvanUtil
} // namespace Orvan
