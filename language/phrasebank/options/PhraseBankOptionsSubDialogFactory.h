#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace PhraseBankOptionsUI {

// Contributes the "Phrase Bank" page to the program options (page 20).
class PhraseBankOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::PhraseBankOptionsUI::PhraseBankOptionsSubDialogFactory)
public:
    static PhraseBankOptionsSubDialogFactory *instance();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~PhraseBankOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 20;

private:
    PhraseBankOptionsSubDialogFactory();

    static PhraseBankOptionsSubDialogFactory *s_instance;
};

} // namespace PhraseBankOptionsUI
} // namespace Orvan
