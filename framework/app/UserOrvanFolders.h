#pragma once

#include <QString>

namespace Orvan {
namespace OrvanUtil {

// Per-user folders of the running version, with native separators. With create a folder
// is made when missing; the four with update are then filled from the installation, and
// later brought up to date with files that are new or newer there.
QString userTemplatesFolder(bool create, bool update);
QString userStylesFolder(bool create, bool update);
QString userPhraseBanksFolder(bool create, bool update);
QString userExamplesFolder(bool create, bool update);
QString userDictionariesFolder(bool create);
QString userProfilesFolder(bool create);
// "My Icons" (translated) in the user's pictures folder.
QString userIconsFolder(bool create);

// Prepares the folders whose flags are set.
void createUserFolders(bool templates, bool profiles, bool icons, bool dictionaries, bool styles,
                       bool phraseBanks);

} // namespace OrvanUtil
} // namespace Orvan
