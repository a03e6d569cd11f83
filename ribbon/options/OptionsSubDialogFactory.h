#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

namespace Orvan {
namespace OptionsUI {

// The factory of the "General Program" page, page 0 of the Options dialog. One per process,
// made by its creating function.
class OptionsSubDialogFactory : public OrvanUtil::SettingsSubDialogFactory
{
public:
    ~OptionsSubDialogFactory() override;

    // Makes the factory on the first call; later calls do nothing.
    static void createSubDialogFactory();
    // The factory, or null before it was made or once it is gone.
    static OptionsSubDialogFactory *instance();
    // Lets the settings commands create the factory.
    static void registerKind();

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                             QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

private:
    OptionsSubDialogFactory();

    static OptionsSubDialogFactory *s_instance;
};

} // namespace OptionsUI
} // namespace Orvan
