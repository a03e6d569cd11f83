#pragma once

#include "framework/pages/SettingsSubDialogFactory.h"

#include <QCoreApplication>

namespace Orvan {
namespace TextEditOptionsUI {

// Contributes the "Text Editor" page to the program options (page 18).
class TextEditOptionsSubDialogFactory : public Orvan::OrvanUtil::SettingsSubDialogFactory
{
    Q_DECLARE_TR_FUNCTIONS(Orvan::TextEditOptionsUI::TextEditOptionsSubDialogFactory)
public:
    // Made on the first call; lives until the process-wide services are torn down.
    static TextEditOptionsSubDialogFactory *instance();
    // Offers the page to the settings dialogs; the program calls it once at start-up.
    static void registerKind();
    ~TextEditOptionsSubDialogFactory() override;

    QString title() override;
    QPixmap icon() override;
    bool isEnabled() override;
    Orvan::OrvanUtil::SettingsSubDialog *createPage(Orvan::UIUtil::SettingsContainer *container, QObject *document,
                                                    QWidget *parent) override;
    Orvan::UIUtil::SettingsContainer *createSettingsContainer(Orvan::Util::VariableContainer *store,
                                                              Orvan::UIUtil::VariableTable *table) override;
    int pageNumber() override;
    bool isOptionsPage() override;

    static const int PageNumber = 18;

private:
    TextEditOptionsSubDialogFactory();

    static TextEditOptionsSubDialogFactory *s_instance;
};

} // namespace TextEditOptionsUI
} // namespace Orvan
