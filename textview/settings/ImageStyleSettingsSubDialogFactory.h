#pragma once

#include "textview/settings/DocumentPageFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace ImageStyleSettingsUI {

// Contributes the "Image Refs" page, which edits how the document's images are numbered and
// referred to, to the document settings.
class ImageStyleSettingsSubDialogFactory : public Orvan::TViewSettingsUI::DocumentPageFactoryOf<ImageStyleSettingsSubDialogFactory>
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::ImageStyleSettingsUI::ImageStyleSettingsSubDialogFactory)
public:
    static const int PageNumber = 21;

    QString title() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;

private:
    friend class Orvan::TViewSettingsUI::DocumentPageFactoryOf<ImageStyleSettingsSubDialogFactory>;
    ImageStyleSettingsSubDialogFactory();
};

} // namespace ImageStyleSettingsUI
} // namespace Orvan
