#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace PresentationSettingsUI {

// Contributes the "Presenter" page to the document settings (page 5).
class PresentationSettingsSubDialogFactory : public OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::PresentationSettingsUI::PresentationSettingsSubDialogFactory)
public:
    // Made on the first call; lives until the process-wide services are torn down.
    static PresentationSettingsSubDialogFactory *createSubDialogFactory();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~PresentationSettingsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    OrvanUtil::SettingsSubDialog *createPage(UIUtil::SettingsContainer *container, QObject *document,
                                             QWidget *parent) override;
    UIUtil::SettingsContainer *createSettingsContainer(Util::VariableContainer *store,
                                                       UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 5;

private:
    PresentationSettingsSubDialogFactory();

    static PresentationSettingsSubDialogFactory *s_instance;
};

} // namespace PresentationSettingsUI
} // namespace Orvan
