/*
 * Ties the "imageref" page id to the AddImages feature and page number 21 in the factory base, and
 * builds a new ImageStyleSettingsDialog on every createPage call, with the container argument left
 * unused.
 */
#include "textview/settings/ImageStyleSettingsSubDialogFactory.h"

#include "framework/settings/FeatureIds.h"
#include "textview/settings/ImageStyleSettingsDialog.h"

namespace Orvan {
namespace ImageStyleSettingsUI {

ImageStyleSettingsSubDialogFactory::ImageStyleSettingsSubDialogFactory()
    : DocumentPageFactoryOf(QStringLiteral("imageref"), FeatureMan::AddImages, PageNumber)
{
}

QString ImageStyleSettingsSubDialogFactory::title()
{
    return tr("Image Refs");
}

OrvanUtil::SettingsSubDialog *ImageStyleSettingsSubDialogFactory::createPage(UIUtil::SettingsContainer *, QObject *document, QWidget *parent)
{
    return new ImageStyleSettingsDialog(document, parent);
}

} // namespace ImageStyleSettingsUI
} // namespace Orvan
