#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace SpellOptionsUI {

// Contributes the "Spellchecker" page to the program options (page 9).
class SpellOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::SpellOptionsUI::SpellOptionsSubDialogFactory)
public:
    static SpellOptionsSubDialogFactory *instance();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~SpellOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 9;

private:
    SpellOptionsSubDialogFactory();

    static SpellOptionsSubDialogFactory *s_instance;
};

} // namespace SpellOptionsUI
} // namespace Orvan
