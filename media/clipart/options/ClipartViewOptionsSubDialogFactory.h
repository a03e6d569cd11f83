#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace ClipartViewOptionsUI {

// Contributes the "Clipart Viewer" page to the program options (page 13).
class ClipartViewOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::ClipartViewOptionsUI::ClipartViewOptionsSubDialogFactory)
public:
    static ClipartViewOptionsSubDialogFactory *instance();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~ClipartViewOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 13;

private:
    ClipartViewOptionsSubDialogFactory();

    static ClipartViewOptionsSubDialogFactory *s_instance;
};

} // namespace ClipartViewOptionsUI
} // namespace Orvan
