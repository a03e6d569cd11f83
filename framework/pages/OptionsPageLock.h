#pragma once

class QWidget;

namespace Orvan {
namespace OptionsUI {
class OptionsSettingsContainer;
}

namespace OrvanUtil {

// The access locks of the settings dialogs and of the general program-options page.
class OptionsPageLock
{
public:
    // The access password prompt with three attempts; true at once when no password is set.
    // The entry is compared with the stored hash, and a password still stored in clear is
    // replaced by its hash on the first match.
    static bool checkAccessPassword(Orvan::OptionsUI::OptionsSettingsContainer &options, QWidget *parent);

    // True at once unless "protecttoolsoptionsgeneral" is on and the dialog showing the page
    // was not unlocked by the password when it opened; otherwise the password prompt.
    static bool canShowGeneralPage(Orvan::OptionsUI::OptionsSettingsContainer &options, bool dialogUnlocked,
                                   QWidget *parent);
};

} // namespace OrvanUtil
} // namespace Orvan
