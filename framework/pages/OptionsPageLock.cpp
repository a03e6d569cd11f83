/*
 * Decides whether a locked page or dialog may open, asking for the password only when no earlier
 * condition already grants access.
 */
#include "framework/pages/OptionsPageLock.h"

#include "framework/dialogs/PasswordDialog.h"
#include "framework/options/OptionsSettingsContainer.h"

namespace Orvan {
namespace OrvanUtil {

bool OptionsPageLock::checkAccessPassword(OptionsUI::OptionsSettingsContainer &options, QWidget *parent)
{
    if (!options.hasPassword())
        return true;
    // The lambda holds options by reference, so the container has to live until the prompt
    // returns.
    return UIUtil::PasswordDialog::askPassword(
        [&options](const QString &entered) { return options.checkPassword(entered); }, 3, parent);
}

bool OptionsPageLock::canShowGeneralPage(OptionsUI::OptionsSettingsContainer &options, bool dialogUnlocked,
                                         QWidget *parent)
{
    // With protection on but no password set, the call below still returns true.
    if (!options.protectToolsOptionsGeneral() || dialogUnlocked)
        return true;
    return checkAccessPassword(options, parent);
}

} // namespace OrvanUtil
} // namespace Orvan
