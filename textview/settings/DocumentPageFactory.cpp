/*
 * Supplies the answers that document settings pages have in common when the settings dialog asks
 * their factory about them. Icon name, feature and page number are fixed at construction, while
 * the icon and the state of the feature are looked up on each call, so a feature switched later is
 * noticed at the next isEnabled().
 */
#include "textview/settings/DocumentPageFactory.h"

#include "framework/icons/SVGIconDatabase.h"
#include "framework/settings/FeatureManager.h"

namespace Orvan {
namespace TViewSettingsUI {

namespace {

// The side of the settings dialog's page icons, so that it need not scale them.
const int PageIconSide = 48;

} // namespace

DocumentPageFactory::DocumentPageFactory(const QString &iconName, int feature, int pageNumber)
    : m_iconName(iconName)
    , m_feature(feature)
    , m_pageNumber(pageNumber)
{
}

DocumentPageFactory::~DocumentPageFactory() = default;

QPixmap DocumentPageFactory::icon()
{
    IconDB::SVGIconDatabase *icons = IconDB::SVGIconDatabase::instance();
    // Without an icon database the page gets a null pixmap.
    return icons ? icons->pixmap(m_iconName, PageIconSide) : QPixmap();
}

bool DocumentPageFactory::isEnabled()
{
    return FeatureMan::FeatureManager::isEnabled(m_feature);
}

UIUtil::SettingsContainer *DocumentPageFactory::createSettingsContainer(Util::VariableContainer *,
                                                                        UIUtil::VariableTable *)
{
    // There is no options container to make, as these pages work on the document's own styles;
    // both arguments go unused.
    return nullptr;
}

int DocumentPageFactory::pageNumber()
{
    return m_pageNumber;
}

bool DocumentPageFactory::isOptionsPage()
{
    return false;
}

} // namespace TViewSettingsUI
} // namespace Orvan
