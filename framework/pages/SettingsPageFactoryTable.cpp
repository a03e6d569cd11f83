#include "framework/pages/SettingsPageFactoryTable.h"

#include <map>

namespace Orvan {
namespace OrvanUtil {

namespace {

// Ordered by kind, which is the order of creation.
std::map<SettingsPageKind, SettingsPageFactoryTable::Creator> &settingsPageCreators()
{
    static std::map<SettingsPageKind, SettingsPageFactoryTable::Creator> table;
    return table;
}

} // namespace

void SettingsPageFactoryTable::registerKind(SettingsPageKind kind, Creator creator)
{
    if (creator)
        settingsPageCreators()[kind] = std::move(creator);
}

void SettingsPageFactoryTable::unregisterKind(SettingsPageKind kind)
{
    settingsPageCreators().erase(kind);
}

bool SettingsPageFactoryTable::isRegistered(SettingsPageKind kind)
{
    return settingsPageCreators().count(kind) > 0;
}

void SettingsPageFactoryTable::createFactories(OrvanBase::Container *container)
{
    // A copy: a creating function may register or drop kinds.
    const auto creators = settingsPageCreators();
    for (const auto &entry : creators)
        entry.second(container);
}

} // namespace OrvanUtil
} // namespace Orvan
