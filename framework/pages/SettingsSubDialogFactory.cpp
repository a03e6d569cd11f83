#include "framework/pages/SettingsSubDialogFactory.h"

namespace Orvan {
namespace OrvanUtil {

namespace {

// Lives for the whole run, so a factory destroyed late still finds it. Slots of destroyed
// factories hold null and are handed to the next factory; the list never shrinks.
QVector<SettingsSubDialogFactory *> &settingsPageFactoryList()
{
    static auto *list = new QVector<SettingsSubDialogFactory *>();
    return *list;
}

} // namespace

SettingsSubDialogFactory::SettingsSubDialogFactory()
{
    QVector<SettingsSubDialogFactory *> &list = settingsPageFactoryList();
    const int freeSlot = list.indexOf(nullptr);
    if (freeSlot >= 0)
        list[freeSlot] = this;
    else
        list.append(this);
}

SettingsSubDialogFactory::~SettingsSubDialogFactory()
{
    QVector<SettingsSubDialogFactory *> &list = settingsPageFactoryList();
    for (SettingsSubDialogFactory *&slot : list) {
        if (slot == this)
            slot = nullptr;
    }
}

QVector<SettingsSubDialogFactory *> SettingsSubDialogFactory::factories(bool optionsPages)
{
    QVector<SettingsSubDialogFactory *> result;
    const QVector<SettingsSubDialogFactory *> &list = settingsPageFactoryList();
    for (SettingsSubDialogFactory *factory : list) {
        if (factory && factory->isOptionsPage() == optionsPages)
            result.append(factory);
    }
    return result;
}

} // namespace OrvanUtil
} // namespace Orvan
