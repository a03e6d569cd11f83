#pragma once

class QWidget;

namespace Orvan {
namespace OptionsUI {
class OptionsSettingsContainer;
}

namespace OrvanUtil {

// The access lock of the general program-options page.
class OptionsPageLock
{
public:
    // True at once unless "protecttoolsoptionsgeneral" is on and "protecttoolsoptions"
    // is off (with it on, the whole dialog was guarded when it opened); otherwise the
    // answer of the password prompt with three attempts. An empty stored password
    // passes without asking.
    static bool canShowGeneralPage(Orvan::OptionsUI::OptionsSettingsContainer &options, QWidget *parent);
};

} // namespace OrvanUtil
} // namespace Orvan
