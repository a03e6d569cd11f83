/*
 * Works out button size and button set from the feature switches and creates the databases with
 * them. createAll does not register the compiled-in pictures itself. Where they need registering,
 * initResources has to run first, because the pixmap and marker databases load their pictures
 * while being constructed.
 */
#include "framework/icons/IconDatabases.h"

#include "framework/settings/FeatureIds.h"
#include "framework/settings/FeatureManager.h"
#include "framework/icons/MarkerDatabaseImpl.h"
#include "framework/icons/PixmapDatabaseImpl.h"
#include "framework/icons/SVGIconDatabase.h"

#include <QtGlobal>

// Q_INIT_RESOURCE must be used outside any namespace.
static void initIconDatabaseResources()
{
    Q_INIT_RESOURCE(icondb);
}

namespace Orvan {
namespace IconDB {

void IconDatabases::initResources()
{
    initIconDatabaseResources();
}

int IconDatabases::buttonSizeIndex(int iconSizeOption)
{
    using FeatureMan::FeatureManager;
    static const int fixedSizes[] = {FeatureMan::ButtonSize16Only, FeatureMan::ButtonSize24Only,
                                     FeatureMan::ButtonSize32Only, FeatureMan::ButtonSize48Only,
                                     FeatureMan::ButtonSize64Only};
    int index = iconSizeOption;
    // There is no early exit, so a later switch overrides an earlier one: with the 16 and 48 pixel
    // switches both on, index becomes 0 and then 3.
    for (int i = 0; i < 5; ++i) {
        if (FeatureManager::isEnabled(fixedSizes[i]))
            index = i;
    }
    return index;
}

int IconDatabases::buttonSet()
{
    return FeatureMan::FeatureManager::isEnabled(FeatureMan::ButtonsSVG) ? SVGButtonSet : 0;
}

void IconDatabases::createAll(int iconSizeOption)
{
    const int set = buttonSet();
    createPixmapDatabase();
    createSVGIconDatabase(buttonSizeIndex(iconSizeOption), set);
    createMarkerDatabase();
}

} // namespace IconDB
} // namespace Orvan
